/*
 * Carries out the steps at which a race and an endless run part ways, on state that lives in the
 * GamePlay passed in. RulesFor picks the policy; Prepare and Begin set the game up, Started and
 * QuestionReady follow as questions appear, and a judged answer goes through JudgedRight or
 * JudgedWrong. RightAnswer then closes the loop by starting the game's LoadQuestionRoutine, which
 * a race leaves out after its last word. Failed ends the game in either mode. Scene objects are
 * looked up where they are used and skipped when absent, and looked up again after a wait.
 */
#include "race/session/session_rules.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/stored_settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "menus/home/single_player_score.h"
#include "menus/profile/player_profile.h"
#include "race/board/options_container.h"
#include "race/board/progress_bar_ui.h"
#include "race/data/letters.h"
#include "race/powerups/power_ups_ui.h"
#include "race/replay/game_replay_system.h"
#include "race/session/extra_life_offer.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/session/lives_container.h"
#include "race/session/session_log.h"
#include "race/session/timer.h"
#include "race/tutorial/tutorial_gameplay.h"
#include "race/world/blocks_generator.h"
#include "race/world/player_controller.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"
#include "shell/services/sound_manager.h"

using namespace session_log;

namespace {

constexpr const char* kCorrectWordToken = "f7hvxe";

void PlayMusic(const std::string& name) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayMusic(name);
}

void SetAnchoredY(engine::ui::RectTransform* rect, float y) {
  engine::Vector2 p = rect->anchoredPosition();
  p.y = y;
  rect->SetAnchoredPosition(p);
}

// The frame's wait lets EndlessRules::RightAnswer, which starts this routine and has no waits of
// its own, finish its bookkeeping and start the next question before the ad is asked for.
engine::Routine ShowInterstitialTorvelinInterval() {
  co_await engine::NextFrame{};
  AdMediationHelper::Instance()->ShowInterstitial("torvelin_interval");
}

// Both live as long as the program, so a reference from RulesFor can be kept without owning
// anything.
const RaceRules kRace;
const EndlessRules kEndless;

}  // namespace

const SessionRules& RulesFor(GameMode mode) {
  if (mode == GameMode::multiplayer) return kRace;
  return kEndless;
}

// ---------------------------------------------------------------- the race

void RaceRules::Prepare(GamePlay&) const {}

// Lays the race out but doesn't start it: unlike the endless Begin, it makes no call to
// GameStarted.
void RaceRules::Begin(GamePlay& game) const {
  PlayMusic("gameplay");
  if (ProgressBarUI* bar = game.progressBar.get()) bar->SetUI(game.WordCount(), false);
  // The question area and the progress bar stay out of view until the race starts.
  if (engine::ui::RectTransform* rect = game.contentRect.get()) {
    // The resting height has to be read before the move, or the hidden height would be kept as the
    // place to return to.
    game.orgContentYPos = rect->anchoredPosition().y;
    SetAnchoredY(rect, GamePlay::kContentHiddenY);
  }
  if (engine::ui::RectTransform* rect = game.progressRect.get()) {
    game.orgProgressYPos = rect->anchoredPosition().y;
    SetAnchoredY(rect, GamePlay::kProgressHiddenY);
  }
  // The tutorial never offers the skip. With 0 or 1 races played the button is shown; from 2 on it
  // stays hidden and its click handler runs at once, as though it had been pressed.
  engine::GameObject* skip = game.skipButton.get();
  if (game.IsTutorial) {
    if (skip) skip->SetActive(false);
  } else if (PlayerProfile::Instance()->racesPlayed >= 2) {
    if (skip) skip->SetActive(false);
    game.OnSkipButtonClicked();
  } else if (skip) {
    skip->SetActive(true);
  }
}

void RaceRules::Started(GamePlay& game) const {
  if (game.IsTutorial)
    if (TutorialGameplay* overlay = game.tutorial.get()) overlay->Initialize(&game);
  // SetTime loads the level's time without running the clock, so StartTimer has to follow it.
  if (Timer* clock = game.timer.get()) {
    clock->SetTime(game.levelData.global_level_time, false);
    clock->StartTimer();
  }
  if (engine::GameObject* skip = game.skipButton.get()) skip->SetActive(false);
}

void RaceRules::QuestionReady(GamePlay&) const {}

void RaceRules::Pause(GamePlay&) const {
  if (GameManager* gm = GameManager::Existing()) gm->ShowPauseMenu(GameMode::multiplayer, 0);
}

// Runs while wordIndex still points at the judged word, hence the + 1 for a word number that
// counts from one. With 5 words, the last has index 4, and 4 + 1 >= 5 marks the race finished.
void RaceRules::JudgedRight(GamePlay& game) const {
  const LivesContainer* row = game.lives.get();
  Analytics("word_completion", {{"gameID", CurrentGameId()},
                                {"word", game.wordData.correct},
                                {"korul_id", TourneyId()},
                                {"level_number", game.levelData.level},
                                {"race_no", PlayerProfile::Instance()->racesPlayed},
                                {"lives_lost", row ? row->reducedLivesCount : 0},
                                {"time_taken", WholeSeconds(game.timeTaken)},
                                {"bull_count", game.bullCount},
                                {"hint_count", game.hintCount},
                                {"word_no", game.wordIndex + 1}});
  Attribution(kCorrectWordToken);
  // The race is won the moment its last word is judged: a time-up from here on cannot fail it.
  // Its clock runs on until the runner sets off, as the opponents' clocks do.
  if (game.wordIndex + 1 >= game.WordCount()) game.finished_ = true;
}

void RaceRules::JudgedWrong(GamePlay& game) const {
  Analytics("incorrect_word", {{"mode", "duel"},
                               {"gameID", CurrentGameId()},
                               {"expected", game.wordData.correct},
                               {"submitted", game.answer},
                               {"letters_avaliable", game.wordData.letterAvailable},
                               {"korul_id", TourneyId()},
                               {"level_number", game.levelData.level},
                               {"race_no", PlayerProfile::Instance()->racesPlayed},
                               {"word_no", game.wordIndex + 1}});
}

// Takes the answer off the game, clears the board towards the player's track, waits, then moves
// the runner and brings in the next question. The answer is held by value because the routine
// still needs it after the wait, when a caller's string could be gone.
engine::Routine RaceRules::RightAnswer(GamePlay& game, std::string answer) const {
  const int letterCount = game.TakeRightAnswer(answer);
  // Without a track or its blocks generator these keep their defaults, and the board is still
  // cleared.
  engine::Vector3 blocksStart;
  float blockLength = 0;
  if (const Track* track = TracksManager::Instance()->GetPlayerTrack())
    if (const BlocksGenerator* blocks = track->blocksGenerator.get()) {
      blocksStart = blocks->BlocksStartPosition();
      blockLength = blocks->SingleBlockLength();
    }
  if (OptionsContainer* board = game.options.get()) board->ClearSelectedOptions(true, blocksStart, blockLength, 0);
  GamePlayController* controller = game.GetComponent<GamePlayController>();
  if (PlayerController* runner = controller ? controller->myPlayer.get() : nullptr) runner->PlayRandomVictory(false);
  co_await engine::Seconds{1.5f};
  // The clock hasn't been stopped here, so before the last word the time can run out during the
  // 1.5 s. The runner then stays put and no further question is loaded over the failure.
  if (game.failed_) co_return;
  // Compares wordIndex without the + 1 of JudgedRight, so it relies on the index having moved past
  // the answered word by now. With 5 words it is 5 after the last one.
  const bool lastWord = game.wordIndex >= game.WordCount();
  // Track 0 is the player's own; the opponents run on the others.
  TracksManager::Instance()->MovePlayerInTrack(0, answer, lastWord);
  // Tutorial races leave no data in the replay recorder.
  if (!game.IsTutorial) GameReplaySystem::Instance()->AddDataToReplayRecorder({answer, letterCount, game.wordIndex});
  if (lastWord)
    if (Timer* clock = game.timer.get()) clock->StopTimer();
  if (ProgressBarUI* bar = game.progressBar.get()) bar->NextQuestion(false, 0.5f, false);
  if (PowerUpsUI* bar = game.powerUps.get()) bar->ToggleAllPowerUps(true);
  // After the last word the input stays blocked: the race ends when the runner arrives.
  if (!lastWord) game.StartRoutine(game.LoadQuestionRoutine(letterCount > 5 ? 0.9f : 0.5f));
}

// StartTimer doesn't touch the time left, so the countdown goes on from where it stood instead of
// starting afresh.
void RaceRules::LifeBack(GamePlay& game) const {
  if (Timer* clock = game.timer.get()) clock->StartTimer();
}

// Blocks input, plays the defeat for 2 s and reports the lost level. For a time-up it then shows
// the banner for another 2 s and fades it out; any other reason ends the routine after the report.
engine::Routine RaceRules::Failed(GamePlay& game, GameFailedReason reason) const {
  game.ToggleInteractable(false);
  GamePlayController* controller = game.GetComponent<GamePlayController>();
  if (PlayerController* runner = controller ? controller->myPlayer.get() : nullptr) runner->PlayAnimation("defeat");
  co_await engine::Seconds{2.f};
  // The controller is fetched again because the one found before the wait may be gone by now.
  if ((controller = game.GetComponent<GamePlayController>())) controller->PlayerCompletedLevel(false, reason);
  engine::GameObject* banner = game.timeUpText.get();
  if (reason != GameFailedReason::TimeUp || !banner) co_return;
  // The fade at the end of this routine leaves the group at alpha 0, so it must be made opaque
  // again before the banner is shown.
  if (auto* group = banner->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1);
  banner->SetActive(true);
  co_await engine::Seconds{2.f};
  if (!(banner = game.timeUpText.get())) co_return;
  auto* group = banner->GetComponent<engine::ui::CanvasGroup>();
  if (!group) co_return;
  // The fade outlasts this routine, so its callback holds a Ref and checks it instead of trusting
  // a plain pointer to the banner.
  engine::Ref<engine::GameObject> hide = banner;
  engine::tween::Fade(group, 0, 0.35f).OnComplete([hide] {
    if (engine::GameObject* go = hide.get()) go->SetActive(false);
  });
}

// ---------------------------------------------------------------- the endless run

void EndlessRules::Prepare(GamePlay& game) const {
  // No lives in the stored settings, or no entry at all, means the last run is over and a new one
  // begins. The same flag goes to the score and to the extra-life offer, so that both start over
  // or both carry on.
  const bool newRun = engine::PlayerPrefs::GetInt(LivesContainer::kStoredLivesKey, 0) <= 0;
  if (SinglePlayerScore* score = game.singlePlayerScore.get()) {
    if (newRun)
      score->ResetPreviousScore();
    else
      score->SetScoreForSinglePlayer();
  }
  game.Offer()->KeepCountForTheRun(newRun);
}

// Picks the word to start from and starts the game in the same call. With 12 levels played it
// looks for the first word of level 13.
void EndlessRules::Begin(GamePlay& game) const {
  PlayMusic("torvelin");
  const auto& words = game.levelData.word_list;
  // Widened before the one is added, so the sum can't overflow a narrower counter.
  const std::int64_t next = static_cast<std::int64_t>(PlayerProfile::Instance()->singlePlayerLevelsPlayed) + 1;
  const auto first = std::find_if(words.begin(), words.end(), [&](const WordData& w) { return w.level == next; });
  if (first != words.end()) {
    game.wordIndex = static_cast<std::int32_t>(first - words.begin());
  } else {
    // With no word for that level, the run starts at a random place in the first half of the list:
    // index 0 to 19 of 40 words. Lists of up to 3 words give a bound of 0 or 1 and start at 0,
    // without asking for a random number.
    const int bound = game.WordCount() / 2;
    game.wordIndex = bound <= 1 ? 0 : engine::RandomOf(game.world()).Range(0, bound);
  }
  // Comes last, since the game has to start with wordIndex already set.
  game.GameStarted();
}

void EndlessRules::Started(GamePlay&) const {}

// Announces the ad one word ahead. With an interval of 5 the notice appears at 4, 9 and 14 right
// answers, and RightAnswer asks for the ad at 5, 10 and 15. An interval of 1 shows it at each
// question.
void EndlessRules::QuestionReady(GamePlay& game) const {
  const int interval = TorvelinBonusInterval();
  if (interval != 0 && game.correctAnswers % interval == interval - 1)
    if (engine::GameObject* notice = game.singlePlayerAdIntervalText.get()) notice->SetActive(true);
}

void EndlessRules::Pause(GamePlay& game) const {
  GameManager* gm = GameManager::Existing();
  if (!gm) return;
  const SinglePlayerScore* score = game.singlePlayerScore.get();
  // Without a score object the menu is given 0.
  gm->ShowPauseMenu(GameMode::singleplayer, score ? score->score : 0);
}

void EndlessRules::JudgedRight(GamePlay&) const {}

void EndlessRules::JudgedWrong(GamePlay& game) const {
  Analytics("incorrect_word", {{"mode", "torvelin"},
                               {"gameID", CurrentGameId()},
                               {"expected", game.wordData.correct},
                               {"submitted", game.answer}});
}

// Has no wait of its own, so the whole step runs through in one go. The pauses the player sees lie
// in the routines it starts and in the delay handed to the board.
engine::Routine EndlessRules::RightAnswer(GamePlay& game, std::string answer) const {
  const int letterCount = game.TakeRightAnswer(answer);
  if (SinglePlayerScore* score = game.singlePlayerScore.get()) {
    score->AddScore(1);
    score->IncreaseGamePlayed();
  }
  if (PowerUpsUI* bar = game.powerUps.get()) bar->ToggleAllPowerUps(true);
  const int interval = TorvelinBonusInterval();
  // The test for 0 turns the ads off and also keeps the remainder from dividing by zero.
  if (interval != 0 && game.correctAnswers % interval == 0) game.StartRoutine(ShowInterstitialTorvelinInterval());
  const LivesContainer* row = game.lives.get();
  Analytics("t_word_completion", {{"gameID", CurrentGameId()},
                                  {"word", answer},
                                  {"lives_lost", row ? row->reducedLivesCount : 0},
                                  {"time_taken", WholeSeconds(game.timeTaken)},
                                  {"bull_count", game.bullCount},
                                  {"hint_count", game.hintCount},
                                  {"word_no", game.wordIndex + 1},
                                  {"gameID", CurrentGameId()}});
  // Time for the tiles to leave, growing by 0.075 s a letter after the first: 5 letters give 4 *
  // 0.075 + 0.25 + 0.5 = 1.05 s. The board and the next question get the same figure; change it
  // for one alone and they fall out of step.
  const float leaving = static_cast<float>(letterCount - 1) * 0.075f + 0.25f + 0.5f;
  if (OptionsContainer* board = game.options.get()) board->ClearSelectedOptions(true, {}, 0, leaving);
  game.StartRoutine(game.LoadQuestionRoutine(leaving));
  // This count is what Begin reads to find the starting word, so a later run goes on one level
  // further.
  PlayerProfile::Instance()->IncSinglePlayerLevelsPlayed();
  co_return;
}

void EndlessRules::LifeBack(GamePlay&) const {}

// The reason plays no part here: whatever ended the run, input is blocked, the previous score is
// reset and the controller is told that the game is over.
engine::Routine EndlessRules::Failed(GamePlay& game, GameFailedReason) const {
  game.ToggleInteractable(false);
  if (SinglePlayerScore* score = game.singlePlayerScore.get()) score->ResetPreviousScore();
  if (GamePlayController* controller = game.GetComponent<GamePlayController>()) controller->SinglePlayerGameEnded();
  co_return;
}
