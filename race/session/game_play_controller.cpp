/*
 * Carries one game from start to end by driving the game logic, the tracks, the camera rig and the
 * replay recorder. For a race, InitializeGameplay starts WaitForIntro, which checks
 * IsStartAnimationsDone frame by frame and only then starts the race and its recording.
 * PlayerCompletedLevel later stops the recording and hands the logic its final score before asking
 * for the result, while a failed tutorial goes to RestartTutorial instead. Object references are
 * fetched and tested where they are used, because their objects can be gone after a wait.
 */
#include "race/session/game_play_controller.h"

#include <algorithm>
#include <charconv>

#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/services/analytics.h"
#include "menus/home/single_player_end_screen.h"
#include "menus/home/single_player_score.h"
#include "menus/profile/player_profile.h"
#include "race/bots/bot_manager.h"
#include "race/data/letters.h"
#include "race/replay/duel_replay_system.h"
#include "race/replay/game_replay_system.h"
#include "race/session/game_play.h"
#include "race/session/timer.h"
#include "race/tutorial/common_tutorial_pop_up.h"
#include "race/world/camera_controller.h"
#include "race/world/player_controller.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/manager/loading_screen.h"
#include "shell/services/ad_mediation_helper.h"
#include "shell/tourney/tourney_manager.h"

using Tessil::Tourney::Connector::UserDataContainer;

namespace {
// The shortest text that reads back as the same float ("180", "1.5").
std::string FloatText(float value) {
  // The shortest form of a float takes well under 32 characters, so the conversion cannot run out
  // of room and its error code is not read.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

void GamePlayController::OnEnable() {
  if (!gameplay) gameplay = GetComponent<GamePlay>();
}

void GamePlayController::InitializeGameplay(GameMode _gameMode, LevelData& levelData, const std::string& LBID,
                                            bool _IsTutorial) {
  // This trims the caller's own level, so the letter count below, the game logic and the copy held
  // by WaitForIntro all see the same answers.
  for (WordData& word : levelData.word_list) word.correct = engine::text::Trim(word.correct);
  const bool race = _gameMode == GameMode::multiplayer;
  IsTutorial = _IsTutorial;
  if (!gameplay) gameplay = GetComponent<GamePlay>();
  GamePlay* logic = gameplay.get();
  if (!logic) {
    DebugLog::LogError("No game logic beside the game-play controller: the game is not started");
    gameMode = _gameMode;
    return;
  }

  if (race) {
    // Each call adds a different index, so four calls pick four distinct models out of the eight.
    for (int i = 0; i < 4; ++i) CreateRandomCharacterList(kRunnerModels);
    // The tracks are sized by the letters of all words together: words of 3 and 5 letters give 8.
    int total = 0;
    for (const WordData& word : levelData.word_list) total += static_cast<int>(letters::Count(word.correct));
    TracksManager::Instance()->InitializeTracks(4, total);
    // The routine takes the level by value, since the caller's reference may no longer be valid
    // when the intro ends.
    StartRoutine(WaitForIntro(levelData));
  } else if (!PlayerProfile::Instance()->torvelinTutorialCompleted) {
    engine::GameObject* popup = engine::Instantiate(kTorvelinTutorial, transform());
    if (auto* pages = popup ? popup->GetComponent<CommonTutorialPopUp>() : nullptr)
      pages->SetUI([] { PlayerProfile::Instance()->TorvelinTutorialCompleted(); });
    else
      DebugLog::LogError(std::string("No tutorial pop-up in \"") + kTorvelinTutorial + "\"");
  }

  const Configurations* config = Configurations::Instance();
  // The user level is asked for only in a race outside the tutorial. The limit is inclusive: with
  // DuelBotLevels at 5, level 5 still meets bots and level 6 does not.
  const bool useBots =
      race && !IsTutorial && UserDataContainer::Instance()->CheckLevelForBotGame() <= config->DuelBotLevels;
  // Set before the game logic starts: the board and the tracks read it.
  gameMode = _gameMode;
  // When the logic refuses the level, the waiting intro routine must be stopped too, or it would
  // later call GameStarted on a game that was not set up.
  if (!logic->InitializeGameplay(_gameMode, levelData, LBID, IsTutorial, useBots)) StopAllRoutines();
}

void GamePlayController::CreateRandomCharacterList(int length) {
  // Drawing from a list of the unused indices needs a single random number and cannot hit a
  // duplicate. With 2 and 5 drawn out of 8, the list is 0, 1, 3, 4, 6, 7, and position 4 gives
  // model 6.
  std::vector<int> free;
  for (int i = 0; i < length; ++i) {
    bool drawn = false;
    for (const RandomCharacter& c : usedCharacters) drawn = drawn || c.index == i;
    if (!drawn) free.push_back(i);
  }
  if (free.empty()) {
    DebugLog::LogError("Every runner model is drawn already");
    return;
  }
  const int pick = free[static_cast<std::size_t>(engine::RandomOf(world()).Range(0, static_cast<int>(free.size())))];
  usedCharacters.push_back({pick, false});
}

void GamePlayController::SetReference(PlayerController* _player, CameraController* _cam) {
  // A null rig also clears gameCam, so no camera of an earlier rig is kept.
  myPlayer = _player;
  camController = _cam;
  gameCam = _cam ? _cam->GetComponentInChildren<engine::render::Camera>(true) : nullptr;
}

void GamePlayController::SkipIntroAnimation() {
  // With a rig, the flag is not set here: WaitForIntro goes on waiting until StartAnimationsDone
  // is called.
  if (CameraController* rig = camController.get())
    rig->SkipStartAnimation();
  else
    StartAnimationsDone();  // no camera rig: there is no intro to skip
}

engine::Routine GamePlayController::WaitForIntro(LevelData level) {
  IsStartAnimationsDone = false;
  // The rig must have been handed over through SetReference before this check runs. Setting the
  // flag lets the loop below fall through at once.
  if (!camController) {
    DebugLog::LogError("No race camera: the race starts without an intro");
    IsStartAnimationsDone = true;
  }
  while (!IsStartAnimationsDone) co_await engine::NextFrame{};
  // Fetched after the wait, because the logic may have been destroyed during the intro.
  GamePlay* logic = gameplay.get();
  if (!logic) co_return;
  logic->GameStarted();
  // A tutorial race is not recorded, which is why PlayerCompletedLevel does not stop a recording
  // for it.
  if (IsTutorial) co_return;
  GameReplaySystem::Instance()->StartRecordingReplay({{"level", std::to_string(level.level)},
                                                      {"GlobalLevelTime", FloatText(level.global_level_time)},
                                                      {"WordCount", std::to_string(level.word_list.size())},
                                                      {"time_type", "true"}});
  TourneyManager::Instance()->InitReplay();
}

void GamePlayController::PlayerCompletedLevel(bool _completed, GameFailedReason failedReason) {
  if (levelEnded_) {
    DebugLog::Log("PlayerCompletedLevel : the level has already ended");
    return;
  }
  // Set before any other call, so that a nested call from one of them stops at the check above.
  // Nothing in this class clears it again.
  levelEnded_ = true;
  AdMediationHelper::Instance()->LevelComplete();
  if (CameraController* rig = camController.get()) rig->MoveToEndPosition(_completed);
  GamePlay* logic = gameplay.get();
  if (logic) logic->ShowContent(false, _completed);
  if (_completed) PlayerProfile::Instance()->ChangeEnvironment();
  // These steps run for a failed race as well as a completed one. The overlay shown here is hidden
  // again by GamePlay::ScoreSubmittedRoutine. A completed tutorial skips both this block and the
  // restart, and goes straight to its result.
  if (!IsTutorial) {
    GameReplaySystem::Instance()->StopRecordingReplay();
    UserDataContainer::Instance()->IncAndSaveUserlevel();
    UpdateLoadingDialogue(true);
  } else if (!_completed) {
    // A failed tutorial race is neither scored nor shown: it starts again.
    StartRoutine(RestartTutorial());
    return;
  }
  if (!logic) return;
  // A completed race's clock may have run out after its last word was judged: held to the level time.
  if (const Timer* clock = logic->timer.get())
    logic->_score = _completed ? std::min(clock->ElapsedTime(), clock->_totalTime) : clock->_totalTime;
  logic->ShowResult(failedReason);
}

engine::Routine GamePlayController::RestartTutorial() {
  co_await engine::Seconds{4.f};
  TracksManager::Instance()->ResetTracks();
  GameManager* gm = GameManager::Existing();
  if (!gm) co_return;
  // Copied: the game manager outlives this object, which the next call destroys.
  const std::string tutorialLevel = gm->tutorialData;
  // No member may be touched from here on; the next line needs only the manager and the copied
  // text.
  gm->DeactivateGameplay();
  gm->LoadGame(tutorialLevel, "", true);
}

void GamePlayController::GameFailed(GameFailedReason reason) {
  if (GamePlay* logic = gameplay.get()) logic->GameFailed(reason);
}

void GamePlayController::SinglePlayerGameEnded() {
  GamePlay* logic = gameplay.get();
  // A missing score counts as 0 points, and the analytics event is sent even when there is no end
  // screen.
  const SinglePlayerScore* score = logic ? logic->singlePlayerScore.get() : nullptr;
  const int points = score ? score->score : 0;
  if (SinglePlayerEndScreen* screen = singlePlayerEndScreen.get()) {
    screen->gameObject()->SetActive(true);
    screen->SetUI(points, logic ? logic->wordData.correct : "");
  }
  const GameManager* gm = GameManager::Existing();
  engine::services::Get<engine::services::IAnalytics>().LogEvent(
      "game_end", {{"gameID", gm ? gm->currentGameID : 0}, {"mode", "torvelin"}, {"words_completed", points}});
  UserDataContainer::Instance()->SendTorvelinEvent();
}

void GamePlayController::StopGameplay() {
  DuelReplaySystem* replays = DuelReplaySystem::Instance();
  replays->DestroyDuelReplayWidget();
  replays->StopReplayPlaying();
  TracksManager::Instance()->ResetTracks();
  const GamePlay* logic = gameplay.get();
  // The bot manager is reached only for a game that was started with bots.
  if (logic && logic->useBots) BotManager::Instance()->StopBots();
}

void GamePlayController::RestartGame() {
  // Must come before the deactivation, since it still reads the game logic. No new game is loaded
  // here.
  StopGameplay();
  if (GameManager* gm = GameManager::Existing()) gm->DeactivateGameplay();
}

void GamePlayController::OnShopBtnClicked(bool showCoins) {
  // Coins are offered only in the endless mode, so a race passes false even when showCoins is
  // true.
  if (GameManager* gm = GameManager::Existing())
    gm->ShowShop(true, false, showCoins && gameMode == GameMode::singleplayer);
}

void GamePlayController::UpdateLoadingDialogue(bool status) {
  LoadingScreen* loader = Loader.get();
  if (loader && loader->gameObject()->activeInHierarchy() != status) loader->gameObject()->SetActive(status);
}
