#pragma once
// MainScreen: the home screen, shown between plays. It shows the player's name and avatar, the
// endless-mode best score and today's date on the daily-challenge button, orders, labels and
// shows the three mode buttons from the configuration ("homebuttonsorder", "torvelin"), and
// starts every mode: the race (the tutorial race on first use), the endless mode and the daily
// challenge; it also opens the shop, the settings and the profile editor.
#include <cstdint>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/ui/tweenable_screen.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// One mode button in "homebuttonsorder": `type` indexes `homeButtons` (0 race, 1 endless mode,
// 2 daily challenge).
struct HomeButtonClass {
  std::int32_t type = 0;
  std::string text;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("type", self.type);
    io.Field("text", self.text);
  }
};

// The mode buttons in display order, first shown first.
struct HomeButtonsInfo {
  std::vector<HomeButtonClass> home_buttons;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("home_buttons", self.home_buttons);
  }
};

class MainScreen : public TweenableScreen {
 public:
  enum ButtonType { kRace = 0, kEndless = 1, kDailyChallenge = 2 };

  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> RaceBtnText;
  engine::Ref<engine::ui::Image> playerImage;
  engine::Ref<engine::ui::Text> rankText;     // the league rank; nothing posts to the league board
  engine::Ref<engine::ui::Text> endTimeText;  // optional: time left of the league board
  engine::RoutineHandle LBCo;                 // the board posting of the latest showing
  engine::Ref<engine::ui::Text> singlePlayerBestScoreText;
  engine::Ref<engine::ui::Text> challengeMonthText;
  engine::Ref<engine::ui::Text> challengeDateText;
  // Indexed by button type; element i of homeButtonTexts labels element i of homeButtons. Each
  // button carries a TweenPosition (itself or a child) and a child "ButtonEffects".
  std::vector<engine::Ref<engine::GameObject>> homeButtons;
  std::vector<engine::Ref<engine::ui::Text>> homeButtonTexts;

  static constexpr const char* kNoInternetMessage = "No Internet Connection";
  static constexpr int kDuelPolls = 20;             // once a second
  static constexpr float kButtonDelayStep = 0.1f;  // seconds per place in the order

  // Shows name and avatar and follows the profile's changes for the screen's life.
  void Awake() override;
  // Captions, best score, today's date and the button order, each time the screen is shown.
  void OnEnable() override;
  void OnDisable() override;

  // Applies "homebuttonsorder"; a text that does not read keeps the buttons as they are.
  virtual void UpdateButtonsConfig();
  void OnNameChanged(const std::string& name, int avatarId);

  // The race button: the tutorial race first; then, online, matchmaking for a cached duel or a
  // new tournament list and up to 20 s of waiting for its duels.
  virtual void OnDuelBtnClicked();
  void OnSinglePlayerBtnClicked();
  void OnDailyChallengeButtonClicked();
  void OnShopBtnClicked();
  void OnSettingsBtnClicked();
  void OnProfileClicked();

  // Polls the cached duels once a second, `Wtime` times, behind the loading overlay; ends at once,
  // without the overlay, when an error dialogue shows (the list or the sign-in failed).
  engine::Routine WaitAndCheck(float Wtime);
  // Keeps the loading overlay up until the race environment is the active scene.
  engine::Routine WaitForEnvironmentOnTutorial();

  // Board posting, started at every showing with the best race score and the player's country:
  // once a session has a token, the best goes to the global board (partition "global") and the
  // country board (partition PartitionKey) unless that board already took a score as high
  // (stored per board once it answers) or is still answering; a failure is logged and the best is
  // posted again at the next showing. Then, once the catalogue is in, the league board's time
  // left goes to endTimeText and its reset time is stored as "leaguetime".
  engine::Routine CheckAndPostLB(std::uint64_t BestScore, std::string PartitionKey);
  // The best race score stored as text under "scoreclassic" (an integer stored there is first
  // turned into text).
  static std::uint64_t GetBestScore();
  // Time left of a league board: "1W 3D", "2D 5H", "2D ", "3H 20M", "3H ", "45M", "0M".
  static std::string EndTimeInFormat(std::int64_t totalSeconds);
  // "MMM" upper-cased and "dd" of a local date: "JAN", "05".
  static std::string MonthText(const std::tm& date);
  static std::string DayText(const std::tm& date);

 private:
  void ShowPlayer(const std::string& name, const std::string& avatar);
  void PostBestScore(const char* board, const char* postedKey, const std::string& partition, std::uint64_t best);
  std::set<std::string> postingInFlight_;  // boards whose posting has not answered yet
  engine::RoutineHandle duelWait_;
  engine::RoutineHandle tutorialWait_;
};
