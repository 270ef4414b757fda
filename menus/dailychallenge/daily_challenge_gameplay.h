#pragma once
// DailyChallengeGameplay: the daily-challenge board, one per challenge played (the calendar makes
// it from its template, sets `currentIndex` and calls Initialize, and destroys it when the player
// leaves). The player traces words across neighbouring letter cells (diagonals too, no cell
// twice) with the pointer; each released word is judged against the dictionary, every new word
// counts towards three star thresholds on a progress bar, a countdown limits the play, one
// extension of it is offered (coins or a rewarded ad), and the hint reveals the cells of a word not
// found yet, one every 0.5 s.
//
// A board ends once: after its end (won, time up, left) no timer restart (an ad's answer, a hint,
// unpausing, the shop) and no later time-up does anything, and traces are no longer taken.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/pointer.h"
#include "menus/dailychallenge/daily_challenge_data.h"
#include "race/powerups/power_up_info.h"
#include "shell/core/singleton.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class AppreciationText;
class DailyChallengeOption;
class DailyChallengeResultScreen;
class ExtraTimerPopUp;
class FitInsideParent;
class PowerUpsUI;
class ProgressStar;
class ShopBuyOptions;
class Timer;

class DailyChallengeGameplay : public Singleton<DailyChallengeGameplay>,
                               public engine::ui::IPointerDownHandler,
                               public engine::ui::IDragHandler,
                               public engine::ui::IPointerUpHandler,
                               public engine::ui::IPointerClickHandler {
 public:
  // ---- the game rules' fields
  engine::Ref<engine::ui::Text> messageText;
  engine::Ref<engine::ui::Text> wordDisplayText;
  engine::Ref<Timer> timer;
  std::vector<std::string> enteredWords;  // upper case, in the order found
  std::int32_t score = 0;
  std::int32_t currentIndex = 0;  // in the game manager's level list; set by the calendar
  std::string dictionaryAsset;    // the word list's asset name
  std::int32_t totalWordCountForWin = 0;
  engine::Ref<engine::ui::Image> progressFill;
  engine::Ref<DailyChallengeResultScreen> endScreen;
  std::string progressStar;  // the threshold star's template
  engine::Ref<engine::ui::RectTransform> starsContainer;
  std::int32_t prevTarget = 0;
  std::int32_t currentTarget = 0;
  float prevFillValue = 0;
  float currentFillValue = 0;
  std::vector<engine::Ref<ProgressStar>> progressStarList;
  std::int32_t starCount = 0;
  std::string longestWord = "-";
  engine::Ref<ExtraTimerPopUp> extraTimePopup;
  bool extraTimeBought = false;
  engine::Ref<engine::ui::Text> wordsCount;
  std::string starGo;  // the star-fly effect's template
  engine::Ref<AppreciationText> appreciation;
  engine::Ref<ShopBuyOptions> buyPowerUps;
  engine::Ref<PowerUpsUI> powerUps;
  std::string gameplayDate;

  // ---- the grid and the trace
  std::string cellTemplate;
  std::int32_t cellSize = 150;
  engine::Ref<engine::ui::RectTransform> container;  // parent of the cells
  engine::Ref<FitInsideParent> containerFit;          // on the container's parent
  engine::Ref<engine::ui::RectTransform> line;        // the drag line; its first child is the bar
  engine::Ref<DailyChallengeOption> currentOption;
  engine::Ref<engine::ui::RectTransform> rectTransform;
  std::vector<engine::Ref<DailyChallengeOption>> linkedList;
  std::string connectedWord;
  std::vector<std::vector<engine::Ref<DailyChallengeOption>>> optionsList;  // [column][row]

  // Texts and timings the player meets.
  static constexpr const char* kTooShort = "Connect bigger word";
  static constexpr const char* kNotAWord = "Not a word";
  static constexpr const char* kAlreadyAdded = "Already added";
  static constexpr const char* kNotOpenedMessage = "The daily challenge could not be loaded";
  static constexpr const char* kTutorialTemplate = "Tutorial/Tutorial_DailyChallenge";
  static constexpr float kMessageSeconds = 2;
  static constexpr float kHintStepSeconds = 0.5f;
  static constexpr int kNotAWordVibrationMs = 150;

  void Start() override;

  // Sets the board up for the date text (year-month-day). False when the level at `currentIndex`
  // cannot be played: logged, the board is destroyed and the home screen shows a toast.
  bool Initialize(const std::string& date);
  // Virtual, as the other calls from outside the board, so tests can see them arrive.
  virtual void TimeUp();
  // A hint (from the power-up bar): the next word of the solver's list not found yet, its cells
  // shown one by one. Nothing when the board has ended or every listed word is found.
  virtual void HintPowerUp();
  // Whether a hint would reveal a word now (the bar spends one only then).
  bool HintAvailable();
  virtual void ShowBuyPowerUps(const PowerUpInfo& info);
  void startTimer();
  virtual void UnPauseGame();
  void ContinueTimer();
  void ShowEndScreen(bool levelComplete);
  void BackButton(bool ShowIS);
  void Restart();

  // ---- buttons
  void PauseButton();
  void OnShopBtnClicked();
  void OnExtraTimeBought();
  void RWExtraTimeBuy();
  void OnExtraTimeSkipped();
  void InterstitialComp();

  // ---- the grid and tracing
  bool CreateOptions();
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  // Taken so the press and the drag belong to the board; a tap itself does nothing more.
  void OnPointerClick(engine::ui::PointerEventData&) override {}
  void LinkToBlock(DailyChallengeOption* option);
  void UnlinkCurrentBlock();
  void UpdateCurrentOption(DailyChallengeOption* option);
  std::vector<DailyChallengeOption*> CheckPossibleConnections(DailyChallengeOption* option);
  void SetBlockObjects();
  void CLearAndUpdateOptions();
  DailyChallengeOption* GetOptionFromPos(int column, int row) const;

  // Whether the word is in the dictionary (looked up lower-cased).
  bool IsDictionaryWord(const std::string& word) const;
  void ShowMessage(const std::string& text, engine::Color color, const std::string& sound = "");

  bool ended() const { return ended_; }
  bool tutorialOpen() const { return !tutorialDone_; }
  bool extensionOffered() const { return offerOpen_; }
  // The three thresholds in use (the game manager's, or the built-in ones).
  const DCGameRewards& thresholds() const { return thresholds_; }

 private:
  void JudgeWord();
  void AddWord(const std::string& word);
  void CheckReward();
  void StoreResult();
  void GrantExtraTime(bool paidWithCoins);
  bool CanRun() const { return !ended_ && tutorialDone_ && !offerOpen_; }
  void Refuse(const std::string& why);
  void LogBoardEvent(const std::string& name);
  engine::Routine HideMessageLater();
  engine::Routine FoundWordFeedback();
  engine::Routine FillBar(float to);
  engine::Routine Hint_Co(std::string word);

  DCGameRewards thresholds_;
  bool ended_ = false;
  bool tutorialDone_ = false;
  bool offerOpen_ = false;
  bool adPending_ = false;
  engine::RoutineHandle messageRoutine_;
  engine::RoutineHandle hintRoutine_;
};
