/*
 * Runs one daily challenge board, from building its letter grid to showing its result. Initialize
 * comes first and needs currentIndex already set; it builds the cells, readies the countdown and
 * the stars, and hands the letters to the word finder. A pointer press starts a trace, dragging
 * extends or shortens it, and release passes the word through JudgeWord, AddWord and CheckReward.
 * linkedList, connectedWord and currentOption together describe the trace and have to change in
 * step. The flags ended_, offerOpen_ and adPending_ decide which late callbacks and button presses
 * still count.
 */
#include "menus/dailychallenge/daily_challenge_gameplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/json/json.h"
#include "engine/platform/vibration.h"
#include "engine/services/analytics.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "menus/dailychallenge/appreciation_text.h"
#include "menus/dailychallenge/correct_word_animation.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/dailychallenge/daily_challenge_option.h"
#include "menus/dailychallenge/daily_challenge_result_screen.h"
#include "menus/dailychallenge/find_words.h"
#include "menus/dailychallenge/progress_star.h"
#include "menus/play/extra_timer_pop_up.h"
#include "menus/profile/player_profile.h"
#include "menus/shop/shop_buy_options.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/timer.h"
#include "race/tutorial/common_tutorial_pop_up.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"
#include "shell/services/sound_manager.h"
#include "shell/ui/layout_components.h"

using engine::services::AnalyticsParameter;
namespace ui = engine::ui;

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
// The bar's share for one star. The stars stand at equal thirds although their word counts are
// unevenly spaced.
constexpr float kStarSegment = 0.33333334f;
constexpr const char* kMode = "search";

SoundManager* Sound() { return SoundManager::instance.get(); }

// Reports 0 when there is no game manager, so events can still be logged.
std::int32_t GameId() {
  const GameManager* gm = GameManager::Existing();
  return gm ? gm->currentGameID : 0;
}

void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  engine::services::Get<engine::services::IAnalytics>().LogEvent(name, parameters);
}

// Changes a to z only and leaves other bytes alone, independent of locale. The argument is a copy,
// so the caller's text stays as it was.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The game manager's stars, or the built-in ones when those are not of the shape the board needs.
DCGameRewards ThresholdsInUse() {
  std::string why;
  if (const GameManager* gm = GameManager::Existing())
    if (dailychallenge::CheckShape(gm->dcGameRewards, why)) return gm->dcGameRewards;
  // The built-in text has to parse and pass the same shape check before it is used.
  DCGameRewards builtIn;
  std::string error;
  if (engine::json::TryParse(Configurations::Instance()->DefaultText("dc_game_rewardsNew"), builtIn, error) &&
      dailychallenge::CheckShape(builtIn, why))
    return builtIn;
  // Last resort, itself of the required shape: 4 < 10 < 25, with an ad after the first two stars
  // and none after the win.
  return DCGameRewards{{{4, "true"}, {10, "true"}, {25, "false"}}};
}

}  // namespace

// ---------------------------------------------------------------- set-up

void DailyChallengeGameplay::Start() {
  rectTransform = dynamic_cast<ui::RectTransform*>(transform());
  // Read once for the process; later boards find it ready.
  dailychallenge::SharedDictionary(dictionaryAsset);
}

// False means Refuse has already put the home screen back and destroyed this board, so the caller
// must not go on with it.
bool DailyChallengeGameplay::Initialize(const std::string& date) {
  rectTransform = dynamic_cast<ui::RectTransform*>(transform());
  gameplayDate = date;
  ended_ = false;
  thresholds_ = ThresholdsInUse();
  if (PowerUpsUI* bar = powerUps.get()) bar->Initialize(nullptr, GameMode::DailyChallenge);
  // Comes before the countdown and the tutorial, so a refused board starts neither.
  if (!CreateOptions()) return false;

  Configurations* c = Configurations::Instance();
  if (Timer* t = timer.get()) t->SetTime(static_cast<float>(c->DailyChallengeTime), true);
  PlayerProfile* profile = PlayerProfile::Instance();
  tutorialDone_ = profile->dailyChallengeTutorialCompleted;
  // With the tutorial still to do, the countdown is set but starts only from the tutorial's
  // callback.
  if (tutorialDone_) {
    startTimer();
  } else {
    engine::GameObject* go = engine::Instantiate(kTutorialTemplate, transform());
    CommonTutorialPopUp* tutorial = go ? go->GetComponent<CommonTutorialPopUp>() : nullptr;
    if (tutorial) {
      // The callback may outlive the board, so it holds a Ref and checks it. The profile is marked
      // as done even if the board has gone by then.
      engine::Ref<DailyChallengeGameplay> self = this;
      tutorial->SetUI([self] {
        PlayerProfile::Instance()->DailyChallengeTutorialCompleted();
        if (DailyChallengeGameplay* board = self.get()) {
          board->tutorialDone_ = true;
          board->startTimer();
        }
      });
    } else {
      DebugLog::LogError(std::string("No tutorial pop-up in \"") + kTutorialTemplate + "\"");
      if (go) engine::Destroy(go);
      // Only this board counts the tutorial as done. The profile stays unmarked, so the next board
      // tries to show it again.
      tutorialDone_ = true;
      startTimer();
    }
  }

  const auto& stars = thresholds_.rewards;
  // Index 2 exists because ThresholdsInUse returns exactly three stars on every path.
  totalWordCountForWin = stars[2].no;
  // prevTarget and currentTarget enclose the stretch of the bar being filled, first from 0 to the
  // first star. CheckReward moves both on.
  prevTarget = 0;
  currentTarget = stars[0].no;
  prevFillValue = currentFillValue = 0;
  if (ui::Image* fill = progressFill.get()) fill->SetFillAmount(0);
  progressStarList.clear();
  if (ui::RectTransform* holder = starsContainer.get()) {
    const float w = holder->rect().width;
    for (std::size_t i = 0; i < stars.size(); ++i) {
      engine::GameObject* go = engine::Instantiate(progressStar, holder);
      ProgressStar* star = go ? go->GetComponent<ProgressStar>() : nullptr;
      if (!star) {
        DebugLog::LogError("No threshold star in \"" + progressStar + "\"");
        if (go) engine::Destroy(go);
        continue;
      }
      // Places the stars at one, two and three thirds of the width: 100, 200 and 300 for a holder
      // 300 wide. This matches kStarSegment, so the fill reaches a star just as its count is met.
      if (auto* r = dynamic_cast<ui::RectTransform*>(go->transform()))
        r->SetAnchoredPosition({w * static_cast<float>(i + 1) / 3.f, r->anchoredPosition().y});
      star->SetStarText(std::to_string(stars[i].no));
      progressStarList.emplace_back(star);
    }
  }

  if (SoundManager* sound = Sound()) sound->PlayMusic("dailychallenge");
  if (ui::Text* counter = wordsCount.get()) {
    char text[32];
    // The count is padded to two digits and the goal is not: 4 words of 25 read "04/25".
    std::snprintf(text, sizeof text, "%02d/%d", score, totalWordCountForWin);
    counter->text = text;
  }
  // Neither the manager nor the index is checked again, because CreateOptions has returned false
  // for a missing manager or an index outside the list.
  const leveldata& level = GameManager::Existing()->levelData.leveldata[static_cast<std::size_t>(currentIndex)];
  FindWords::Initialize(level.alphabets, dailychallenge::SharedDictionary(dictionaryAsset), engine::RandomOf(world()));
  return true;
}

// Makes all checks on the manager, level and container before creating a cell. Each failure goes
// through Refuse, so the caller only has to return.
bool DailyChallengeGameplay::CreateOptions() {
  GameManager* gm = GameManager::Existing();
  if (!gm) {
    Refuse("there is no game manager");
    return false;
  }
  const auto& levels = gm->levelData.leveldata;
  if (currentIndex < 0 || currentIndex >= static_cast<std::int32_t>(levels.size())) {
    Refuse("there is no level " + std::to_string(currentIndex) + " (" + std::to_string(levels.size()) + " levels)");
    return false;
  }
  const leveldata& level = levels[static_cast<std::size_t>(currentIndex)];
  std::array<std::string, dailychallenge::kGridCells> letters;
  std::string why;
  if (!dailychallenge::LevelLetters(level, letters, why)) {
    Refuse("level \"" + level.Level + "\": " + why);
    return false;
  }
  ui::RectTransform* holder = container.get();
  if (!holder) {
    Refuse("the board has no cell container");
    return false;
  }
  // rows counts the cells in a line, so it is the width, and col is the height. LevelLetters has
  // already made sure both are 4.
  const int W = level.size.rows;
  const int H = level.size.col;
  holder->SetSizeDelta({static_cast<float>(W * cellSize), static_cast<float>(H * cellSize)});
  if (FitInsideParent* fit = containerFit.get()) fit->UpdateAll();
  // Indexed by column first, then row. GetOptionFromPos relies on that order.
  optionsList.assign(static_cast<std::size_t>(W), std::vector<engine::Ref<DailyChallengeOption>>(static_cast<std::size_t>(H)));
  for (int k = 0; k < W * H; ++k) {
    // The letters run row by row, so k = 6 on a board 4 wide is column 2 of row 1.
    const int c = k % W;
    const int r = k / W;
    engine::GameObject* go = engine::Instantiate(cellTemplate, holder);
    DailyChallengeOption* option = go ? go->GetComponent<DailyChallengeOption>() : nullptr;
    if (!option) {
      if (go) engine::Destroy(go);
      Refuse("no letter cell in \"" + cellTemplate + "\"");
      return false;
    }
    option->SetText(Upper(letters[static_cast<std::size_t>(k)]));
    // Centres the grid on the container's middle. With a cellSize of 100 the columns sit at -150,
    // -50, 50 and 150, and the rows go down from 150 to -150.
    const int x = -(W * cellSize / 2) + cellSize / 2 + c * cellSize;
    const int y = H * cellSize / 2 - cellSize / 2 - r * cellSize;
    if (auto* rt = dynamic_cast<ui::RectTransform*>(go->transform()))
      rt->SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
    option->x = c;
    // y is kept as the negative row, since rows go downwards. CheckPossibleConnections negates it
    // again.
    option->y = -r;
    optionsList[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = option;
  }
  return true;
}

// Ends the board before play: logs the reason, returns the player to the home screen with a
// message, and destroys the board.
void DailyChallengeGameplay::Refuse(const std::string& why) {
  DebugLog::LogError("Daily challenge not opened: " + why);
  // Set before anything else, so handlers that test ended_ do nothing from here on.
  ended_ = true;
  if (GameManager* gm = GameManager::Existing()) {
    if (DailyChallengeMainScreen* calendar = gm->dailyChallengeScreen.get()) calendar->gameObject()->SetActive(false);
    gm->UpdateHomeScreen(true, true, true);
    gm->ShowFailedToLoadAd(kNotOpenedMessage);
  }
  engine::Destroy(gameObject());
}

// ---------------------------------------------------------------- the countdown and its ends

void DailyChallengeGameplay::startTimer() {
  // Each start of the board's countdown in this code passes through here, so CanRun is the one
  // place that can hold it back after a pause, an ad, a hint or the tutorial.
  if (!CanRun()) return;
  if (Timer* t = timer.get()) t->StartTimer();
}

void DailyChallengeGameplay::UnPauseGame() { startTimer(); }
void DailyChallengeGameplay::InterstitialComp() { startTimer(); }

// Resumes the offer's own countdown, not the board's. It does nothing while a rewarded ad is
// pending, because RWExtraTimeBuy stopped that countdown on purpose.
void DailyChallengeGameplay::ContinueTimer() {
  if (ended_ || !offerOpen_ || adPending_) return;
  if (ExtraTimerPopUp* offer = extraTimePopup.get()) offer->StartTimer();
}

void DailyChallengeGameplay::PauseButton() {
  if (ended_) return;
  if (Timer* t = timer.get()) t->StopTimer();
  GameManager::Instance()->ShowPauseMenu(GameMode::DailyChallenge, 0);
}

void DailyChallengeGameplay::OnShopBtnClicked() {
  if (ended_) return;
  GameManager::Instance()->ShowShop(false, true, false);
}

void DailyChallengeGameplay::ShowBuyPowerUps(const PowerUpInfo& info) {
  if (ended_) return;
  // Looked up before the timer is stopped, so a board without the panel keeps counting instead of
  // standing still.
  ShopBuyOptions* panel = buyPowerUps.get();
  if (!panel) {
    DebugLog::LogWarning("ShowBuyPowerUps : no buy panel on the board");
    return;
  }
  if (Timer* t = timer.get()) t->StopTimer();
  panel->gameObject()->SetActive(true);
  panel->UpdateUI(info, ShopLocation::InGameplay, GameMode::DailyChallenge, false, PowerUpType::none);
}

// Can run twice for one board, at the first time-up and again after the extra time. The second
// result is never lower, since starCount only grows during play.
void DailyChallengeGameplay::StoreResult() {
  const CompletedChallenge result(gameplayDate, starCount);
  if (DailyChallengeMainScreen* calendar = DailyChallengeMainScreen::Existing())
    calendar->AddToCompletedChallenges(result);
  else
    DailyChallengeMainScreen::StoreBest(result);
}

void DailyChallengeGameplay::TimeUp() {
  // A repeated time-up while the offer is open would store the result again and restart the offer.
  if (ended_ || offerOpen_) return;
  // Stored before the offer opens, so the stars earned so far are kept even if the player leaves
  // from there.
  StoreResult();
  // Extra time is given once per board, so the second time-up goes straight to the end screen.
  if (extraTimeBought) {
    ShowEndScreen(false);
    return;
  }
  ExtraTimerPopUp* offer = extraTimePopup.get();
  if (!offer) {
    ShowEndScreen(false);
    return;
  }
  offerOpen_ = true;
  offer->gameObject()->SetActive(true);
  offer->StartTimer();
}

void DailyChallengeGameplay::OnExtraTimeBought() {
  if (ended_ || !offerOpen_ || adPending_) return;
  const int cost = Configurations::Instance()->ExtraTimeCost;
  CurrencyManager* wallet = CurrencyManager::Instance();
  // Having exactly the cost is enough. With fewer coins the shop opens and the offer stays up with
  // its countdown stopped, until ContinueTimer resumes it.
  if (wallet->coins < cost) {
    GameManager::Instance()->ShowShop(false, true, false);
    if (ExtraTimerPopUp* offer = extraTimePopup.get()) offer->StopTimer();
    return;
  }
  wallet->ReduceCoins(cost, true);
  GrantExtraTime(true);
}

void DailyChallengeGameplay::RWExtraTimeBuy() {
  if (ended_ || !offerOpen_ || adPending_) return;
  // The offer waits for the ad's answer: a watched ad must not find the board already failed.
  adPending_ = true;
  if (ExtraTimerPopUp* offer = extraTimePopup.get()) offer->StopTimer();
  engine::Ref<DailyChallengeGameplay> self = this;
  AdMediationHelper::Instance()->CheckRewarded("ExtraTime_DailyChallenge", [self](bool watched) {
    DailyChallengeGameplay* board = self.get();
    if (!board) return;
    // Cleared before the checks, so the flag is reset whatever follows. If the offer was skipped
    // during the ad, the board has already ended and the answer is dropped.
    board->adPending_ = false;
    if (board->ended_ || !board->offerOpen_) return;
    // An ad not watched to the end counts as declining the offer, and the board is lost.
    if (watched)
      board->GrantExtraTime(false);
    else
      board->ShowEndScreen(false);
  });
}

void DailyChallengeGameplay::OnExtraTimeSkipped() {
  if (ended_) return;
  ShowEndScreen(false);
}

// Shared end of both ways to get more time. extraTimeBought makes the next time-up final, and the
// bonus time is set before the countdown starts again.
void DailyChallengeGameplay::GrantExtraTime(bool paidWithCoins) {
  const Configurations* c = Configurations::Instance();
  extraTimeBought = true;
  offerOpen_ = false;
  if (ExtraTimerPopUp* offer = extraTimePopup.get()) offer->gameObject()->SetActive(false);
  if (Timer* t = timer.get()) t->SetTime(static_cast<float>(c->DailyChallengeBonusTime), true);
  startTimer();
  // The cost is logged as the number of coins, or as the text "RewardedVideo" when an ad paid for
  // it.
  if (paidWithCoins)
    LogEvent("life_purchased", {{"mode", kMode}, {"gameID", GameId()}, {"cost", c->ExtraTimeCost}});
  else
    LogEvent("life_purchased", {{"mode", kMode}, {"gameID", GameId()}, {"cost", "RewardedVideo"}});
}

// Takes effect once per board: the first caller sets ended_ and later ones return.
void DailyChallengeGameplay::ShowEndScreen(bool levelComplete) {
  if (ended_) return;
  ended_ = true;
  if (Timer* t = timer.get()) t->StopTimer();
  // Otherwise a hint in progress would go on marking cells behind the end screen.
  if (hintRoutine_) StopRoutine(hintRoutine_);
  if (!linkedList.empty()) CLearAndUpdateOptions();
  currentOption = nullptr;
  if (ui::RectTransform* l = line.get()) l->gameObject()->SetActive(false);
  // A win cannot happen with the offer open, since OnPointerUp judges no word then. Only a lost
  // board has an offer to close.
  if (!levelComplete) {
    offerOpen_ = false;
    if (ExtraTimerPopUp* offer = extraTimePopup.get()) offer->gameObject()->SetActive(false);
  }
  FindWords::Reset();
  if (DailyChallengeResultScreen* screen = endScreen.get()) {
    screen->gameObject()->SetActive(true);
    screen->SetUI(levelComplete, longestWord, score, totalWordCountForWin, starCount);
  }
}

// Leaves without the end screen. ShowIS is only logged. ended_ is set first so a rewarded ad's
// late answer changes nothing.
void DailyChallengeGameplay::BackButton(bool ShowIS) {
  DebugLog::Log(std::string("DailyChallengeGameplay BackButton : ShowIS : ") + (ShowIS ? "True" : "False"));
  ended_ = true;
  if (Timer* t = timer.get()) t->StopTimer();
  FindWords::Reset();
  engine::Destroy(gameObject());
  GameManager::Instance()->ShowDailyChallenges(true, false);
  if (SoundManager* sound = Sound()) sound->PlayMusic("mainmenu");
}

void DailyChallengeGameplay::Restart() { GameManager::Instance()->ShowDailyChallenges(true, true); }

// ---------------------------------------------------------------- the hint

bool DailyChallengeGameplay::HintAvailable() {
  // ended_ is tested first because the word finder is reset once the board ends. An empty word
  // means there is nothing left to hint at.
  return !ended_ && !FindWords::GetWordFromCorrectWordList(enteredWords).empty();
}

void DailyChallengeGameplay::HintPowerUp() {
  if (!HintAvailable()) return;
  // Using a hint also resumes a countdown that was stopped, for example by the buy panel.
  startTimer();
  const std::string word = FindWords::GetWordFromCorrectWordList(enteredWords);
  LogEvent("powerup_used", {{"mode", kMode}, {"name", "hint"}, {"gameID", GameId()}, {"word", word}});
  // A new hint replaces one still running, so the cells of two words are not marked at the same
  // time.
  if (hintRoutine_) StopRoutine(hintRoutine_);
  hintRoutine_ = StartRoutine(Hint_Co(word));
}

// The word is taken by value because the routine outlives the call, and a reference could dangle
// after the first wait. The wait comes before each cell, the first one included.
engine::Routine DailyChallengeGameplay::Hint_Co(std::string word) {
  const std::vector<std::string> cells = FindWords::GetWordPositions(word);
  for (const std::string& cell : cells) {
    co_await engine::Seconds{kHintStepSeconds};
    // "[row, column]"
    if (cell.size() < 6) continue;
    // In "[1, 2]" the row digit is at index 1 and the column digit at index 4. One digit each is
    // enough on a 4 by 4 grid. GetOptionFromPos takes the column first.
    const int row = cell[1] - '0';
    const int column = cell[4] - '0';
    if (DailyChallengeOption* option = GetOptionFromPos(column, row)) option->HintUsed();
  }
}

// ---------------------------------------------------------------- tracing

void DailyChallengeGameplay::OnPointerDown(ui::PointerEventData& e) {
  if (ended_) return;
  engine::GameObject* hit = e.pointerCurrentRaycast.get();
  if (!hit) return;
  if (ui::Text* message = messageText.get()) {
    message->text = "";
    message->color = kWhite;
    message->gameObject()->SetActive(false);
  }
  // Its message is already hidden; left running, it could wake later and hide a newer one.
  if (messageRoutine_) StopRoutine(messageRoutine_);
  // A trace left over from an earlier press is dropped here, so the new word starts empty.
  if (!linkedList.empty()) CLearAndUpdateOptions();
  DailyChallengeOption* option = hit->GetComponent<DailyChallengeOption>();
  if (!option) return;
  if (ui::RectTransform* l = line.get()) l->gameObject()->SetActive(true);
  if (ui::Text* display = wordDisplayText.get()) display->color = kWhite;
  LinkToBlock(option);
}

void DailyChallengeGameplay::OnDrag(ui::PointerEventData& e) {
  DailyChallengeOption* current = currentOption.get();
  if (ended_ || !current) return;
  ui::RectTransform* board = rectTransform.get();
  ui::RectTransform* l = line.get();
  if (board && l) {
    // Both ends are measured in the board's own space, so the length fits the bar whatever the
    // screen scale.
    const engine::Vector3 from3 = board->InverseTransformPoint(l->position());
    const engine::Vector2 from{from3.x, from3.y};
    const engine::Vector2 to = ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(board, e.position);
    const engine::Vector2 towards = to - from;
    if (l->childCount() > 0)
      if (auto* bar = dynamic_cast<ui::RectTransform*>(l->GetChild(0)))
        bar->SetSizeDelta({towards.magnitude(), bar->sizeDelta().y});
    // The angle is measured from straight up, while the bar lies along x when unrotated. A pointer
    // directly above therefore needs 90 degrees.
    l->SetLocalEulerAngles({0, 0, dailychallenge::AngleFromUp(towards) + 90});
  }
  engine::GameObject* hit = e.pointerCurrentRaycast.get();
  DailyChallengeOption* option = hit ? hit->GetComponent<DailyChallengeOption>() : nullptr;
  if (!option || option == current) return;
  // A cell can be used once in a word, so entering a linked cell never adds it again.
  if (option->isLinked) {
    // Going back onto the cell before is the only way to shorten a trace.
    if (option == current->prevOption.get()) {
      UnlinkCurrentBlock();
      SetBlockObjects();
    }
    return;
  }
  // The pointer may skip cells in a fast drag. A cell that does not touch the current one,
  // sideways or diagonally, is ignored.
  const std::vector<DailyChallengeOption*> near = CheckPossibleConnections(current);
  if (std::find(near.begin(), near.end(), option) == near.end()) return;
  LinkToBlock(option);
  SetBlockObjects();
}

void DailyChallengeGameplay::OnPointerUp(ui::PointerEventData&) {
  // After the time ran out a trace still held is dropped unjudged.
  if (!ended_ && !offerOpen_) JudgeWord();
  // Comes after judging, which reads connectedWord. If that word won the board, ShowEndScreen has
  // already emptied the trace.
  if (!linkedList.empty()) CLearAndUpdateOptions();
  currentOption = nullptr;
  if (ui::RectTransform* l = line.get()) l->gameObject()->SetActive(false);
}

void DailyChallengeGameplay::LinkToBlock(DailyChallengeOption* option) {
  // Must come before the cell is appended and made current: the size is then this cell's index and
  // currentOption its predecessor. The first cell gets index 0 and no predecessor.
  option->EnableLink(static_cast<int>(linkedList.size()), currentOption.get());
  linkedList.emplace_back(option);
  connectedWord += option->value;
  if (ui::Text* display = wordDisplayText.get()) display->text = connectedWord;
  UpdateCurrentOption(option);
  if (SoundManager* sound = Sound()) sound->PlayLinkSound();
}

void DailyChallengeGameplay::UnlinkCurrentBlock() {
  DailyChallengeOption* current = currentOption.get();
  if (!current || linkedList.empty()) return;
  current->ClearLink();
  linkedList.pop_back();
  // Takes the cell's own letters off the end: "CAT" without "T" is "CA". The min keeps the
  // unsigned subtraction from wrapping round.
  connectedWord.resize(connectedWord.size() - std::min(connectedWord.size(), current->value.size()));
  if (ui::Text* display = wordDisplayText.get()) display->text = connectedWord;
  if (linkedList.empty()) {
    currentOption = nullptr;
    return;
  }
  UpdateCurrentOption(linkedList.back().get());
}

// Moves the line's origin to the cell and shrinks the bar to nothing; the next drag stretches it
// again.
void DailyChallengeGameplay::UpdateCurrentOption(DailyChallengeOption* option) {
  currentOption = option;
  ui::RectTransform* l = line.get();
  if (!option || !l) return;
  engine::Vector3 at = option->transform()->position();
  at.z = 0;
  l->SetPosition(at);
  if (l->childCount() > 0)
    if (auto* bar = dynamic_cast<ui::RectTransform*>(l->GetChild(0))) bar->SetSizeDelta({0, bar->sizeDelta().y});
}

std::vector<DailyChallengeOption*> DailyChallengeGameplay::CheckPossibleConnections(DailyChallengeOption* option) {
  std::vector<DailyChallengeOption*> near;
  if (!option) return near;
  const int column = option->x;
  const int row = -option->y;
  // Scans the 3 by 3 block around the cell, the cell itself included: 4 results in a corner, 9 in
  // the middle. OnDrag has already ruled out the current cell and linked ones.
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      if (DailyChallengeOption* o = GetOptionFromPos(column + i, row + j)) near.push_back(o);
  return near;
}

void DailyChallengeGameplay::SetBlockObjects() {
  // Blocks the whole trace, then frees the current cell and the one before it, the only one a drag
  // can go back to. In a trace of four cells, the first two stay blocked.
  for (auto& linked : linkedList)
    if (DailyChallengeOption* o = linked.get()) o->ActivateBlocker();
  if (DailyChallengeOption* current = currentOption.get()) {
    current->DeactivateBlocker();
    if (DailyChallengeOption* before = current->prevOption.get()) before->DeactivateBlocker();
  }
}

// Leaves currentOption and the displayed word alone. ShowEndScreen and OnPointerUp reset
// currentOption themselves, and the judged word stays visible in its colour.
void DailyChallengeGameplay::CLearAndUpdateOptions() {
  for (auto& linked : linkedList)
    if (DailyChallengeOption* o = linked.get()) {
      o->ClearLink();
      o->DeactivateBlocker();
    }
  connectedWord.clear();
  linkedList.clear();
}

// Returns null for a position off the board, so callers can ask for neighbours without checking
// the edges.
DailyChallengeOption* DailyChallengeGameplay::GetOptionFromPos(int column, int row) const {
  if (column < 0 || row < 0 || column >= static_cast<int>(optionsList.size())) return nullptr;
  const auto& cells = optionsList[static_cast<std::size_t>(column)];
  if (row >= static_cast<int>(cells.size())) return nullptr;
  return cells[static_cast<std::size_t>(row)].get();
}

// ---------------------------------------------------------------- judging

bool DailyChallengeGameplay::IsDictionaryWord(const std::string& word) const {
  // Traced words are upper case, as CreateOptions sets the cells, so they are lowered for the
  // lookup.
  return dailychallenge::SharedDictionary(dictionaryAsset).Contains(Lower(word));
}

void DailyChallengeGameplay::JudgeWord() {
  // A copy, because a winning word ends the board inside AddWord, and that clears connectedWord.
  const std::string word = connectedWord;
  if (word.size() < WordDictionary::kMinLetters) {
    ShowMessage(kTooShort, kRed);
    return;
  }
  if (!IsDictionaryWord(word)) {
    if (ui::Text* display = wordDisplayText.get()) display->color = kRed;
    ShowMessage(kNotAWord, kRed, "error");
    engine::ExtensionOf<engine::Vibration>(world()).Vibrate(kNotAWordVibrationMs);
    return;
  }
  const double timeLeft = timer ? static_cast<double>(timer->getTime()) : 0.0;
  // Logged before the check for repeats, so a word found twice is logged twice.
  LogEvent("s_word_completion",
           {{"word", word}, {"time_taken", timeLeft}, {"gameID", GameId()}, {"board_date", gameplayDate}});
  if (std::find(enteredWords.begin(), enteredWords.end(), word) != enteredWords.end()) {
    ShowMessage(kAlreadyAdded, kWhite);
    return;
  }
  AddWord(word);
}

void DailyChallengeGameplay::AddWord(const std::string& word) {
  // Praises words of four letters or more and any new longest word. The first three-letter word is
  // praised, a second one is not. This has to run before longestWord is updated.
  if (word.size() > 3 || word.size() > longestWord.size())
    if (AppreciationText* praise = appreciation.get()) {
      praise->gameObject()->SetActive(true);
      praise->SetUI(true);
    }
  ++score;
  enteredWords.push_back(word);
  if (word.size() > longestWord.size()) longestWord = word;
  if (ui::Text* counter = wordsCount.get()) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%d", score, totalWordCountForWin);
    counter->text = text;
  }
  if (ui::Text* display = wordDisplayText.get()) display->color = kGreen;
  StartRoutine(FoundWordFeedback());
  const int found = static_cast<int>(enteredWords.size());
  // Fills the current third in proportion. With stars at 4, 10 and 25, the second word gives 2/4
  // of a third, about 0.17, and the seventh gives 0.33 + 3/6 of a third, or 0.5. Equal targets
  // would divide by zero.
  if (currentTarget != prevTarget)
    currentFillValue = prevFillValue + static_cast<float>(found - prevTarget) /
                                           static_cast<float>(currentTarget - prevTarget) * kStarSegment;
  StartRoutine(FillBar(currentFillValue));
  // Must follow the fill calculation, since it moves the targets: the fourth word has to complete
  // the first third before the next one begins. It must precede StoreResult, which needs the third
  // star counted.
  CheckReward();
  if (found == totalWordCountForWin) {
    StoreResult();
    LogBoardEvent("board_100pct_complete");
    if (Timer* t = timer.get()) t->StopTimer();
    ShowEndScreen(true);
  }
}

void DailyChallengeGameplay::LogBoardEvent(const std::string& name) {
  LogEvent(name, {{"word_count", totalWordCountForWin}, {"gameID", GameId()}, {"board_date", gameplayDate}});
}

void DailyChallengeGameplay::CheckReward() {
  const int found = static_cast<int>(enteredWords.size());
  const auto& stars = thresholds_.rewards;
  static constexpr const char* kEvents[] = {"board_25pct_complete", "board_50pct_complete", "board_75pct_complete"};
  int reached = -1;
  for (int i = 0; i < 3; ++i)
    if (found == stars[static_cast<std::size_t>(i)].no) {
      reached = i;
      break;
    }
  if (reached < 0) return;
  if (reached < static_cast<int>(progressStarList.size()))
    if (ProgressStar* star = progressStarList[static_cast<std::size_t>(reached)].get()) star->SetStarActive();
  starCount = reached + 1;
  LogBoardEvent(kEvents[reached]);
  // The third star has no next target, so the range stays where it is.
  if (reached < 2) {
    prevTarget = currentTarget;
    currentTarget = stars[static_cast<std::size_t>(reached + 1)].no;
    prevFillValue = currentFillValue;
  }
  if (dailychallenge::IsTrueText(stars[static_cast<std::size_t>(reached)].is_ad_enabled)) {
    if (Timer* t = timer.get()) t->StopTimer();
    engine::Ref<DailyChallengeGameplay> self = this;
    // The board's countdown stands still during the ad and is resumed whatever the ad reports. If
    // the player has left by then, the Ref is empty and nothing happens.
    AdMediationHelper::Instance()->ShowInterstitial("DC_Gameplay", [self](bool) {
      if (DailyChallengeGameplay* board = self.get()) board->InterstitialComp();
    });
  }
}

// ---------------------------------------------------------------- feedback

void DailyChallengeGameplay::ShowMessage(const std::string& text, engine::Color color, const std::string& sound) {
  if (ui::Text* message = messageText.get()) {
    message->text = text;
    message->color = color;
    message->gameObject()->SetActive(true);
  }
  if (!sound.empty())
    if (SoundManager* s = Sound()) s->PlaySound("error");
  // Restarts the wait, so a message replacing another is shown for its full time.
  if (messageRoutine_) StopRoutine(messageRoutine_);
  messageRoutine_ = StartRoutine(HideMessageLater());
}

engine::Routine DailyChallengeGameplay::HideMessageLater() {
  co_await engine::Seconds{kMessageSeconds};
  if (ui::Text* message = messageText.get()) {
    message->text = "";
    message->color = kWhite;
    message->gameObject()->SetActive(false);
  }
}

engine::Routine DailyChallengeGameplay::FoundWordFeedback() {
  co_await engine::Seconds{1};
  // A trace begun meanwhile keeps its letters on show.
  if (!currentOption)
    if (ui::Text* display = wordDisplayText.get()) display->text = "";
  // starCount is also the index of the next star to earn. It is read after the wait, so a star
  // earned by this very word already counts: with stars at 4 and 10, the fourth word's animation
  // flies to the second star. With every star earned there is no target left.
  if (starCount >= 3 || starCount >= static_cast<int>(progressStarList.size()) || starGo.empty()) co_return;
  ProgressStar* target = progressStarList[static_cast<std::size_t>(starCount)].get();
  ui::Text* display = wordDisplayText.get();
  if (!target || !display) co_return;
  engine::GameObject* go = engine::Instantiate(starGo, display->transform());
  if (CorrectWordAnimation* fly = go ? go->GetComponent<CorrectWordAnimation>() : nullptr)
    fly->StartAnim(target->transform()->position(), 0.5f);
}

// The goal is passed by value, so words found during the wait do not change it. The tween reads
// the bar's amount itself and runs for one second.
engine::Routine DailyChallengeGameplay::FillBar(float to) {
  co_await engine::Seconds{0.3f};
  ui::Image* fill = progressFill.get();
  if (!fill) co_return;
  engine::tween::Value(
      fill, [fill] { return fill->fillAmount(); }, [fill](float v) { fill->SetFillAmount(v); }, to, 1.f);
}
