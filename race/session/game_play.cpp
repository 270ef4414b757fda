#include "race/session/game_play.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <vector>

#include "engine/core/text.h"
#include "engine/platform/stored_settings.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "menus/home/single_player_score.h"
#include "menus/profile/player_profile.h"
#include "menus/shop/shop_buy_options.h"
#include "race/board/blank_space_container.h"
#include "race/board/option.h"
#include "race/board/options_container.h"
#include "race/board/progress_bar_ui.h"
#include "race/bots/bot_manager.h"
#include "race/data/letters.h"
#include "race/powerups/power_ups_ui.h"
#include "race/replay/game_replay_system.h"
#include "race/session/game_play_controller.h"
#include "race/session/lives_container.h"
#include "race/session/timer.h"
#include "race/tutorial/tutorial_gameplay.h"
#include "race/world/player_controller.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/bridge/tourney_manager.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"
#include "shell/services/cloud_services_helper.h"
#include "shell/services/sound_manager.h"

using engine::services::AnalyticsParameter;
namespace tween = engine::tween;

namespace {

// Where the question area and the progress bar wait out of view: past the bottom and the top edge
// of the tallest screen's canvas (2400 high).
constexpr float kContentHiddenY = -1700;
constexpr float kProgressHiddenY = 1400;

// How much smaller the answer row is drawn than the board (a long word's row is scaled to fit).
float RowScale(const BlankSpace& blank, const Option& tile) {
  const engine::Transform* board = tile.transform()->parent();
  const float boardScale = board ? board->lossyScale().x : 1.f;
  const float s = blank.transform()->lossyScale().x / boardScale;
  return s > 0 && std::isfinite(s) ? s : 1.f;
}

constexpr const char* kCorrectWordToken = "f7hvxe";
constexpr const char* kWrongWordToken = "u4nsgy";

void Analytics(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  engine::services::Get<engine::services::IAnalytics>().LogEvent(name, parameters);
}
void Attribution(const std::string& token) { engine::services::Get<engine::services::IAttribution>().TrackEvent(token); }

void PlayMusic(const std::string& name) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayMusic(name);
}

std::int32_t CurrentGameId() {
  const GameManager* gm = GameManager::Existing();
  return gm ? gm->currentGameID : 0;
}

std::string TourneyId() {
  const TourneyManager* bridge = TourneyManager::Existing();
  return bridge ? bridge->TourneyID : "";
}

// Words between two endless interstitials; a negative remote value counts as none (0), so the
// checks below never compute past the int range.
int TorvelinBonusInterval() { return std::max(Configurations::Instance()->torvelinBonusInterval, 0); }

// Whole seconds, cut toward zero (12.9 s is 12).
std::int64_t WholeSeconds(float seconds) { return static_cast<std::int64_t>(seconds); }

void SetAnchoredY(engine::ui::RectTransform* rect, float y) {
  engine::Vector2 p = rect->anchoredPosition();
  p.y = y;
  rect->SetAnchoredPosition(p);
}

void FadeGroupOf(engine::ui::RectTransform* rect, float alpha) {
  if (!rect) return;
  if (auto* group = rect->gameObject()->GetComponent<engine::ui::CanvasGroup>()) tween::Fade(group, alpha, 0.25f);
}

}  // namespace

// ---------------------------------------------------------------- set-up and question flow

bool GamePlay::InitializeGameplay(GameMode _gameMode, LevelData& data, const std::string& LBID, bool _IsTutorial,
                                  bool _useBots) {
  useBots = _useBots;
  gameMode = _gameMode;
  IsTutorial = _IsTutorial;
  if (TutorialGameplay* overlay = tutorial.get()) overlay->gameObject()->SetActive(IsTutorial);
  BlockInput(false);
  _score = 0;
  _LBID = LBID;
  const bool race = gameMode == GameMode::multiplayer;

  for (WordData& word : data.word_list) word.correct = engine::text::Trim(word.correct);
  // Endless words are asked in ascending level; the game manager's list is kept in that order too.
  if (!race)
    std::stable_sort(data.word_list.begin(), data.word_list.end(),
                     [](const WordData& a, const WordData& b) { return a.level < b.level; });
  levelData = data;
  // A word without letters could never be answered (and an empty row would submit itself).
  auto& words = levelData.word_list;
  const auto unplayable = [](const WordData& w) { return !HasLetters(w); };
  if (race && std::any_of(words.begin(), words.end(), unplayable)) {
    DebugLog::LogError("The race has a word without letters: it is not started");
    return false;
  }
  words.erase(std::remove_if(words.begin(), words.end(), unplayable), words.end());
  SkipWordsTooLong(words, "the level");
  if (words.empty()) {
    DebugLog::LogError("The level has no word to play: it is not started");
    return false;
  }

  int livesCount = levelData.lives == -1 ? Configurations::Instance()->LivesPerRace : levelData.lives;
  if (livesCount > kMaxLives) {
    DebugLog::LogError("The level asks for " + std::to_string(livesCount) + " lives; it plays with " +
                       std::to_string(kMaxLives));
    livesCount = kMaxLives;
  }
  livesCount = std::max(livesCount, 0);

  if (!race) {
    const bool newRun = engine::PlayerPrefs::GetInt(LivesContainer::kStoredLivesKey, 0) <= 0;
    if (SinglePlayerScore* score = singlePlayerScore.get()) {
      if (newRun)
        score->ResetPreviousScore();
      else
        score->SetScoreForSinglePlayer();
    }
    extraLifeUsed = EncryptedPrefs::GetInt(kExtraLivesKey, 0);
    // A run left while its offer was open never declined it: its price stays with that run.
    if (newRun && extraLifeUsed != 0) {
      extraLifeUsed = 0;
      EncryptedPrefs::SetInt(kExtraLivesKey, 0);
      EncryptedPrefs::Save();
    }
  }
  if (LivesContainer* row = lives.get()) row->CreateLives(livesCount, gameMode);
  if (engine::ui::RectTransform* box = timer_Lives_Container.get(); box && livesCount > 3) {
    engine::Vector2 size = box->sizeDelta();
    size.x += static_cast<float>(livesCount - 3) * 100.f;
    box->SetSizeDelta(size);
  }
  wordIndex = 0;
  if (PowerUpsUI* bar = powerUps.get()) bar->Initialize(this, gameMode);
  const bool goButton = Configurations::Instance()->GoButton;
  if (engine::ui::Button* submit = submitButton.get()) submit->gameObject()->SetActive(goButton);
  if (auto* row = buttonsContainer.get()) row->spacing = goButton ? 20.f : 50.f;
  if (LivesContainer* row = lives.get()) row->SetLivesInactive();

  if (race) {
    PlayMusic("gameplay");
    if (ProgressBarUI* bar = progressBar.get()) bar->SetUI(WordCount(), false);
    // The question area and the progress bar stay out of view until the race starts.
    if (engine::ui::RectTransform* rect = contentRect.get()) {
      orgContentYPos = rect->anchoredPosition().y;
      SetAnchoredY(rect, kContentHiddenY);
    }
    if (engine::ui::RectTransform* rect = progressRect.get()) {
      orgProgressYPos = rect->anchoredPosition().y;
      SetAnchoredY(rect, kProgressHiddenY);
    }
    engine::GameObject* skip = skipButton.get();
    if (IsTutorial) {
      if (skip) skip->SetActive(false);
    } else if (PlayerProfile::Instance()->racesPlayed >= 2) {
      if (skip) skip->SetActive(false);
      OnSkipButtonClicked();
    } else if (skip) {
      skip->SetActive(true);
    }
    return true;
  }

  PlayMusic("torvelin");
  const std::int64_t next = static_cast<std::int64_t>(PlayerProfile::Instance()->singlePlayerLevelsPlayed) + 1;
  const auto first = std::find_if(words.begin(), words.end(), [&](const WordData& w) { return w.level == next; });
  if (first != words.end()) {
    wordIndex = static_cast<std::int32_t>(first - words.begin());
  } else {
    const int bound = WordCount() / 2;
    wordIndex = bound <= 1 ? 0 : world().random().Range(0, bound);
  }
  GameStarted();
  return true;
}

void GamePlay::GameStarted() {
  LoadQuestion(wordIndex, optionsComingInDelay);
  ShowContent(true, false);
  StartWordTimer();
  if (gameMode == GameMode::multiplayer) {
    if (IsTutorial)
      if (TutorialGameplay* overlay = tutorial.get()) overlay->Initialize(this);
    if (Timer* clock = timer.get()) {
      clock->SetTime(levelData.global_level_time, false);
      clock->StartTimer();
    }
    if (engine::GameObject* skip = skipButton.get()) skip->SetActive(false);
  }
  if (useBots)
    BotManager::Instance()->Initialize(Tessil::Tourney::Connector::UserDataContainer::Instance()->CheckLevelForBotGame(),
                                       WordCount());
}

void GamePlay::LoadQuestion(int index, float optionsDelay) {
  if (index < 0) index = 0;
  if (index >= WordCount()) ExtendEndlessList();
  if (index >= WordCount()) {
    DebugLog::LogError("No question " + std::to_string(index) + " to show");
    return;
  }
  WordData& entry = levelData.word_list[static_cast<std::size_t>(index)];
  wordData = entry;
  if (engine::ui::Text* label = contextText.get()) label->text = wordData.context;
  if (BlankSpaceContainer* row = blankSpace.get()) row->UpdateUI(wordData);
  if (OptionsContainer* board = options.get()) board->UpdateUI(wordData, this, optionsDelay, true);
  entry.letterAvailable = wordData.letterAvailable;
  updateBullsEye(wordData.correct);
  CheckSubmitButton();
  if (IsTutorial)
    if (TutorialGameplay* overlay = tutorial.get()) overlay->OnLoadQuestion(optionsDelay);
}

void GamePlay::ExtendEndlessList() {
  GameManager* gm = GameManager::Existing();
  std::vector<WordData>* current = gm ? &gm->singlePlayerLevelData.word_list : nullptr;
  const auto byLevel = [](const WordData& a, const WordData& b) { return a.level < b.level; };
  if (current) std::stable_sort(current->begin(), current->end(), byLevel);

  // One word per level, each above the level of the session list's last word at that moment.
  const auto appendAbove = [this](const std::vector<WordData>& source, std::int64_t above) {
    bool appended = false;
    for (const WordData& candidate : source) {
      if (candidate.level <= above) continue;
      WordData word = candidate;
      if (!HasLetters(word) || !FitsBoard(word)) continue;
      word.correct = engine::text::Trim(word.correct);
      levelData.word_list.push_back(std::move(word));
      above = candidate.level;
      appended = true;
    }
    return appended;
  };
  const std::int64_t last = levelData.word_list.empty() ? INT64_MIN : levelData.word_list.back().level;
  if (current && appendAbove(*current, last)) return;

  // No newer words (none arrived, or the database started over below): the game goes on from
  // the lowest level of the list it has.
  std::vector<WordData> again = current && !current->empty() ? *current : levelData.word_list;
  std::stable_sort(again.begin(), again.end(), byLevel);
  if (appendAbove(again, INT64_MIN))
    DebugLog::Log("The endless list ran out: it goes on from level " + std::to_string(again.front().level));
}

void GamePlay::ShowContent(bool value, bool completed) {
  if (engine::ui::RectTransform* rect = contentRect.get()) {
    tween::AnchorPosY(rect, value ? orgContentYPos : kContentHiddenY, 0.5f)
        .SetEase(engine::tween::Ease::OutQuad)
        .SetLink(this)
        .OnComplete([this, value] {
          if (!value) return;
          if (OptionsContainer* board = options.get()) board->ForceStoreOriginalPositions();
        });
  }
  if (engine::ui::RectTransform* rect = progressRect.get())
    tween::AnchorPosY(rect, value ? orgProgressYPos : kProgressHiddenY, 0.5f).SetEase(engine::tween::Ease::OutQuad);
  if (IsTutorial && !value)
    if (TutorialGameplay* overlay = tutorial.get()) overlay->OnLevelComplete(completed);
}

void GamePlay::StartWordTimer() {
  if (wordTimer_) StopRoutine(wordTimer_);
  wordTimer_ = StartRoutine(WordCompletionTimeTaken());
}

engine::Routine GamePlay::WordCompletionTimeTaken() {
  starttimeTakenTimer = true;
  float elapsed = 0;
  while (starttimeTakenTimer) {
    elapsed += engine::Time::deltaTime();
    timeTaken = elapsed;
    co_await engine::NextFrame{};
  }
}

engine::Routine GamePlay::LoadQuestionRoutine(float delay) {
  co_await engine::Seconds{delay};
  if (failed_) co_return;
  if (engine::GameObject* notice = singlePlayerAdIntervalText.get(); notice && notice->activeSelf())
    notice->SetActive(false);
  LoadQuestion(wordIndex, optionsComingInDelay);
  // The time the tiles need to come in.
  const float letterCount = static_cast<float>(letters::Count(wordData.letterAvailable));
  co_await engine::Seconds{optionsComingInDelay + (letterCount - 1) * 0.05f + 0.25f};
  if (failed_) co_return;
  BlockInput(false);
  StartWordTimer();
  if (gameMode == GameMode::multiplayer) co_return;
  const int interval = TorvelinBonusInterval();
  if (interval != 0 && correctAnswers % interval == interval - 1)
    if (engine::GameObject* notice = singlePlayerAdIntervalText.get()) notice->SetActive(true);
}

engine::Routine GamePlay::ShowInterstitialTorvelinInterval() {
  co_await engine::NextFrame{};
  AdMediationHelper::Instance()->ShowInterstitial("torvelin_interval");
}

void GamePlay::OnSkipButtonClicked() {
  CloudServicesHelper::Instance()->SendEvent("skipIntro");
  if (GamePlayController* controller = GetComponent<GamePlayController>()) controller->SkipIntroAnimation();
}

void GamePlay::OnPauseButtonClicked() {
  GameManager* gm = GameManager::Existing();
  if (!gm) return;
  if (gameMode == GameMode::singleplayer) {
    const SinglePlayerScore* score = singlePlayerScore.get();
    gm->ShowPauseMenu(GameMode::singleplayer, score ? score->score : 0);
  } else if (gameMode == GameMode::multiplayer) {
    gm->ShowPauseMenu(GameMode::multiplayer, 0);
  }
}

void GamePlay::BlockInput(bool blocked) {
  engine::GameObject* blocker = inputBlocker.get();
  if (!blocker) return;
  // Once the game has ended, input stays blocked.
  if (!blocked && gameEnded()) return;
  blocker->SetActive(blocked);
}

// ---------------------------------------------------------------- answer input and check

void GamePlay::SelectedOption(Option* option, bool usingHint) {
  if (!option) return;
  answer += option->letter;
  BlankSpace* blank = blankSpace ? blankSpace->GetNextBlankSpace() : nullptr;
  if (blank && blank->fillPosition)
    option->MoveToBlankSpace(blank->fillPosition->position(), usingHint, RowScale(*blank, *option));
  CheckSubmitButton();
}

void GamePlay::DeselectedOption(int index, int) {
  if (BlankSpaceContainer* row = blankSpace.get()) row->spaceBuffer = std::max(index, 0);
  answer = index <= 0 ? "" : letters::Prefix(answer, static_cast<std::size_t>(index));
  CheckSubmitButton();
}

void GamePlay::CheckSubmitButton() {
  engine::ui::Button* submit = submitButton.get();
  if (letters::Count(answer) >= letters::Count(wordData.correct)) {
    if (!Configurations::Instance()->GoButton) {
      if (!submitRoutine_ && !gameEnded()) submitRoutine_ = StartRoutine(SubmitScoreRoutine());
      return;
    }
    if (submit) submit->interactable = !gameEnded();
    return;
  }
  if (submit) submit->interactable = false;
}

engine::Routine GamePlay::SubmitScoreRoutine() {
  BlockInput(true);
  co_await engine::Seconds{0.25f};
  OnSubmitClicked();
}

void GamePlay::OnSubmitClicked() {
  if (gameEnded()) return;
  // With the submit button input stays open while a wrong answer is judged: a second answer
  // then would cost a second life and open a second offer.
  if (wrongAnswer_) {
    DebugLog::Log("OnSubmitClicked : the last answer is still being judged");
    return;
  }
  if (engine::ui::Button* submit = submitButton.get()) submit->interactable = false;
  const bool race = gameMode == GameMode::multiplayer;
  if (letters::EqualsIgnoreCase(answer, wordData.correct)) {
    if (IsTutorial)
      if (TutorialGameplay* overlay = tutorial.get()) overlay->OnCorrectAnswer();
    if (race) {
      const LivesContainer* row = lives.get();
      Analytics("word_completion", {{"gameID", CurrentGameId()},
                                    {"word", wordData.correct},
                                    {"korul_id", TourneyId()},
                                    {"level_number", levelData.level},
                                    {"race_no", PlayerProfile::Instance()->racesPlayed},
                                    {"lives_lost", row ? row->reducedLivesCount : 0},
                                    {"time_taken", WholeSeconds(timeTaken)},
                                    {"bull_count", bullCount},
                                    {"hint_count", hintCount},
                                    {"word_no", wordIndex + 1}});
      Attribution(kCorrectWordToken);
    }
    if (useBots) BotManager::Instance()->PlayerCompletedWord(timeTaken);
    // The race is won the moment its last word is judged: a time-up from here on cannot fail it.
    // Its clock runs on until the runner sets off, as the opponents' clocks do.
    if (race && wordIndex + 1 >= WordCount()) finished_ = true;
    StartRoutine(CorrectAnswerRoutine(answer));
    answer.clear();
    bullCount = 0;
    hintCount = 0;
    timeTaken = 0;
    starttimeTakenTimer = false;
    if (BlankSpaceContainer* row = blankSpace.get()) row->ClearAll(true);
    return;
  }
  if (IsTutorial)
    if (TutorialGameplay* overlay = tutorial.get()) overlay->OnWrongAnswer();
  if (race) {
    Analytics("incorrect_word", {{"mode", "duel"},
                                 {"gameID", CurrentGameId()},
                                 {"expected", wordData.correct},
                                 {"submitted", answer},
                                 {"letters_avaliable", wordData.letterAvailable},
                                 {"korul_id", TourneyId()},
                                 {"level_number", levelData.level},
                                 {"race_no", PlayerProfile::Instance()->racesPlayed},
                                 {"word_no", wordIndex + 1}});
  } else {
    Analytics("incorrect_word",
              {{"mode", "torvelin"}, {"gameID", CurrentGameId()}, {"expected", wordData.correct}, {"submitted", answer}});
  }
  Attribution(kWrongWordToken);
  wrongAnswer_ = StartRoutine(WrongAnswerRoutine());
}

engine::Routine GamePlay::CorrectAnswerRoutine(std::string _Answer) {
  BlockInput(true);
  if (wordIndex >= 0 && wordIndex < WordCount()) wordData = levelData.word_list[static_cast<std::size_t>(wordIndex)];
  ++wordIndex;
  ++correctAnswers;
  const int letterCount = static_cast<int>(letters::Count(_Answer));
  GamePlayController* controller = GetComponent<GamePlayController>();

  if (gameMode == GameMode::multiplayer) {
    engine::Vector3 blocksStart;
    float blockLength = 0;
    if (const Track* track = TracksManager::Instance()->GetPlayerTrack())
      if (const BlocksGenerator* blocks = track->blocksGenerator.get()) {
        blocksStart = blocks->BlocksStartPosition();
        blockLength = blocks->SingleBlockLength();
      }
    if (OptionsContainer* board = options.get()) board->ClearSelectedOptions(true, blocksStart, blockLength, 0);
    if (PlayerController* runner = controller ? controller->myPlayer.get() : nullptr) runner->PlayRandomVictory(false);
    co_await engine::Seconds{1.5f};
    if (failed_) co_return;
    const bool lastWord = wordIndex >= WordCount();
    TracksManager::Instance()->MovePlayerInTrack(0, _Answer, lastWord);
    if (!IsTutorial) GameReplaySystem::Instance()->AddDataToReplayRecorder({_Answer, letterCount, wordIndex});
    if (lastWord)
      if (Timer* clock = timer.get()) clock->StopTimer();
    if (ProgressBarUI* bar = progressBar.get()) bar->NextQuestion(false, 0.5f, false);
    if (PowerUpsUI* bar = powerUps.get()) bar->ToggleAllPowerUps(true);
    // After the last word the input stays blocked: the race ends when the runner arrives.
    if (!lastWord) StartRoutine(LoadQuestionRoutine(letterCount > 5 ? 0.9f : 0.5f));
    co_return;
  }

  if (SinglePlayerScore* score = singlePlayerScore.get()) {
    score->AddScore(1);
    score->IncreaseGamePlayed();
  }
  if (PowerUpsUI* bar = powerUps.get()) bar->ToggleAllPowerUps(true);
  const int interval = TorvelinBonusInterval();
  if (interval != 0 && correctAnswers % interval == 0) StartRoutine(ShowInterstitialTorvelinInterval());
  const LivesContainer* row = lives.get();
  Analytics("t_word_completion", {{"gameID", CurrentGameId()},
                                  {"word", _Answer},
                                  {"lives_lost", row ? row->reducedLivesCount : 0},
                                  {"time_taken", WholeSeconds(timeTaken)},
                                  {"bull_count", bullCount},
                                  {"hint_count", hintCount},
                                  {"word_no", wordIndex + 1},
                                  {"gameID", CurrentGameId()}});
  const float leaving = static_cast<float>(letterCount - 1) * 0.075f + 0.25f + 0.5f;
  if (OptionsContainer* board = options.get()) board->ClearSelectedOptions(true, {}, 0, leaving);
  StartRoutine(LoadQuestionRoutine(leaving));
  PlayerProfile::Instance()->IncSinglePlayerLevelsPlayed();
}

engine::Routine GamePlay::WrongAnswerRoutine() {
  std::vector<int> right;
  if (OptionsContainer* board = options.get()) right = board->ClearSelectedOptions(false, {}, 0, 0);
  answer.clear();
  if (BlankSpaceContainer* row = blankSpace.get()) {
    row->CreateImprints(right, wordData);
    row->ClearAll(false);
  }
  co_await engine::Seconds{0.2f};
  if (failed_) co_return;

  LivesContainer* row = lives.get();
  if (!IsTutorial && row) {
    row->SetLivesActive();
    row->ReduceLife(gameMode);
    if (row->GetLives() == 0) {
      starttimeTakenTimer = false;
      timeTaken = 0;
      co_await engine::Seconds{1.2f};
      if (failed_) co_return;
      extraLifeBought = false;
      extraLifeSkipped = false;
      offerOpen_ = true;
      adPending_ = false;
      if (engine::GameObject* popup = extraLivesPopup.get()) popup->SetActive(true);
      for (;;) {
        if (failed_) co_return;  // a time-up ended the game and closed the offer
        if (extraLifeBought) {
          if ((row = lives.get())) row->IncreaseLife(gameMode);
          if (gameMode == GameMode::multiplayer)
            if (Timer* clock = timer.get()) clock->StartTimer();
          break;
        }
        if (extraLifeSkipped) {
          GamePlayController* controller = GetComponent<GamePlayController>();
          if (controller)
            controller->GameFailed(GameFailedReason::NoLives);
          else
            GameFailed(GameFailedReason::NoLives);
          co_return;
        }
        co_await engine::NextFrame{};
      }
      if (engine::GameObject* popup = extraLivesPopup.get()) popup->SetActive(false);
    }
  }
  if ((row = lives.get())) row->SetLivesInactive();
  BlockInput(false);
}

void GamePlay::MoveBot(int _trackIndex, int _wordIndex) { StartRoutine(MoveBotRoutine(_trackIndex, _wordIndex)); }

engine::Routine GamePlay::MoveBotRoutine(int _trackIndex, int _wordIndex) {
  co_await engine::Seconds{1.5f};
  if (_wordIndex < 0 || _wordIndex >= WordCount()) co_return;
  TracksManager::Instance()->MovePlayerInTrack(_trackIndex, levelData.word_list[static_cast<std::size_t>(_wordIndex)].correct,
                                               _wordIndex >= WordCount() - 1);
}

void GamePlay::ClearBoard() {
  if (BlankSpaceContainer* row = blankSpace.get()) row->ClearAll(false);
  answer.clear();
  if (OptionsContainer* board = options.get()) board->DeleteSelectedOption();
}

void GamePlay::ShuffleBoard() {
  if (OptionsContainer* board = options.get()) board->ShuffleOptions();
}

void GamePlay::OnRefreshButtonClick() {
  if (wordIndex < 0 || wordIndex >= WordCount()) return;
  wordData = levelData.word_list[static_cast<std::size_t>(wordIndex)];
  if (BlankSpaceContainer* row = blankSpace.get()) row->UpdateUI(wordData);
}

// ---------------------------------------------------------------- lives, extra life and failure

int GamePlay::GetExtraLifeCost() const {
  const Configurations* config = Configurations::Instance();
  const std::int64_t cost =
      static_cast<std::int64_t>(config->ExtraLifeCost) + static_cast<std::int64_t>(extraLifeUsed) * config->ExtraLifeDeltaCost;
  // A price is never negative (that would pay the player) and fits the wallet.
  return static_cast<int>(std::clamp<std::int64_t>(cost, 0, INT_MAX));
}

void GamePlay::OnExtraLifeBuyClicked() {
  if (!offerOpen_) return;
  const int price = GetExtraLifeCost();
  CurrencyManager* wallet = CurrencyManager::Instance();
  if (wallet->coins < price) {
    // The dialog and its countdown go on behind the shop.
    if (GameManager* gm = GameManager::Existing()) gm->ShowShop(true, false, false);
    return;
  }
  wallet->ReduceCoins(price, true);
  Analytics("life_purchased", {{"mode", "torvelin"}, {"cost", price}, {"gameID", CurrentGameId()}});
  ExtraLifeBought();
}

void GamePlay::OnExtraLifeRWClicked() {
  // One ad per offer: a second request would turn the first one's answer into a decline.
  if (!offerOpen_ || adPending_) return;
  adPending_ = true;
  engine::Ref<GamePlay> self = this;
  AdMediationHelper::Instance()->CheckRewarded(kRewardedLocation, [self](bool status) {
    if (GamePlay* session = self.get()) session->RewardedComplete(status);
  });
}

void GamePlay::RewardedComplete(bool Status) {
  adPending_ = false;
  if (!offerOpen_) return;  // the offer was answered or ended meanwhile
  if (!Status) {
    ExtraLifeSkipped();
    return;
  }
  Analytics("life_purchased", {{"mode", "torvelin"}, {"cost", "RewardedVideo"}, {"gameID", CurrentGameId()}});
  ExtraLifeBought();
}

void GamePlay::OnExtraLifeSkipClicked() { ExtraLifeSkipped(); }

void GamePlay::ExtraLifeBought() {
  if (!offerOpen_) return;
  offerOpen_ = false;
  extraLifeBought = true;
  ++extraLifeUsed;
  if (gameMode == GameMode::singleplayer) {
    EncryptedPrefs::SetInt(kExtraLivesKey, extraLifeUsed);
    EncryptedPrefs::Save();
  }
}

void GamePlay::ExtraLifeSkipped() {
  if (!offerOpen_) return;
  offerOpen_ = false;
  extraLifeSkipped = true;
  if (gameMode == GameMode::singleplayer) {
    EncryptedPrefs::SetInt(kExtraLivesKey, 0);
    EncryptedPrefs::Save();
  }
  if (GameManager* gm = GameManager::Existing())
    if (Shop* s = gm->shop.get(); s && s->gameObject()->activeInHierarchy()) s->OnCloseBtnClicked();
}

void GamePlay::GameFailed(GameFailedReason reason) {
  if (gameEnded()) {
    DebugLog::Log("GameFailed : " + ToString(reason) + " ignored: the game has already ended");
    return;
  }
  failed_ = true;
  BlockInput(true);
  starttimeTakenTimer = false;
  // The first failure closes the extra-life offer, whether it was declined or is still open.
  offerOpen_ = false;
  if (engine::GameObject* popup = extraLivesPopup.get(); popup && popup->activeSelf()) popup->SetActive(false);
  StartRoutine(GameFailedRoutine(reason));
}

engine::Routine GamePlay::GameFailedRoutine(GameFailedReason reason) {
  ToggleInteractable(false);
  GamePlayController* controller = GetComponent<GamePlayController>();
  if (gameMode != GameMode::multiplayer) {
    if (SinglePlayerScore* score = singlePlayerScore.get()) score->ResetPreviousScore();
    if (controller) controller->SinglePlayerGameEnded();
    co_return;
  }
  if (PlayerController* runner = controller ? controller->myPlayer.get() : nullptr) runner->PlayAnimation("defeat");
  co_await engine::Seconds{2.f};
  if ((controller = GetComponent<GamePlayController>())) controller->PlayerCompletedLevel(false, reason);
  engine::GameObject* banner = timeUpText.get();
  if (reason != GameFailedReason::TimeUp || !banner) co_return;
  if (auto* group = banner->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1);
  banner->SetActive(true);
  co_await engine::Seconds{2.f};
  if (!(banner = timeUpText.get())) co_return;
  auto* group = banner->GetComponent<engine::ui::CanvasGroup>();
  if (!group) co_return;
  engine::Ref<engine::GameObject> hide = banner;
  tween::Fade(group, 0, 0.35f).OnComplete([hide] {
    if (engine::GameObject* go = hide.get()) go->SetActive(false);
  });
}

void GamePlay::ToggleInteractable(bool value) {
  const float alpha = value ? 1.f : 0.6f;
  FadeGroupOf(progressRect.get(), alpha);
  FadeGroupOf(contentRect.get(), alpha);
}

// ---------------------------------------------------------------- power-ups and the end of a race

void GamePlay::LogPowerUp(const std::string& name) {
  Analytics("powerup_used", {{"mode", GameManager::GameModeName(gameMode)},
                             {"name", name},
                             {"word", wordData.correct},
                             {"gameID", CurrentGameId()},
                             {"korul_id", TourneyId()}});
  Attribution("k3pwqd");
}

void GamePlay::HintUsed() {
  LogPowerUp("hint");
  if (OptionsContainer* board = options.get()) board->HintImplement(wordData);
  ++hintCount;
}

void GamePlay::BullsEyeUsed() {
  LogPowerUp("bull");
  StartRoutine(BullsEyeRoutine());
  ++bullCount;
}

engine::Routine GamePlay::BullsEyeRoutine() {
  ClearBoard();
  co_await engine::Seconds{0.25f};
  if (OptionsContainer* board = options.get()) board->HighlightAllRightChar(wordData);
}

void GamePlay::ShowBuyPowerUps(const PowerUpInfo& info) {
  ShopBuyOptions* panel = buyPowerUps.get();
  if (!panel) {
    DebugLog::LogWarning("ShowBuyPowerUps : no buy panel on this game screen");
    return;
  }
  panel->gameObject()->SetActive(true);
  panel->UpdateUI(info, ShopLocation::InGameplay, gameMode, false, PowerUpType::none);
  if (LivesContainer* row = lives.get()) row->SetLivesInactive();
}

void GamePlay::updateBullsEye(const std::string& word) {
  if (gameMode != GameMode::singleplayer) return;
  const OptionsContainer* board = options.get();
  PowerUpsUI* bar = powerUps.get();
  if (board && bar && static_cast<int>(letters::Count(word)) == board->numberOfOptions()) bar->ToggleBullsEye(false);
}
