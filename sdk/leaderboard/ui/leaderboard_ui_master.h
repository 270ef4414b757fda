#pragma once
// LeaderboardUIMaster: the leaderboard screen. Three tabs, "Global", "Country" (read under the
// player's country code) and "League", each showing its board as the service holds it: the rows
// sorted by rank, the player's own row pinned above the list, the coin balance, and the time
// until the board resets ("ENDS IN : 2D") from the catalogue. It opens on the League tab; its back
// button (and Escape) closes it.
//
// While a board is read the tabs take no taps and the game's loading overlay is up. Each read
// replaces that board's cached rows (a player's downloaded avatar is carried over by player id);
// a reply that comes after the screen closed or after another tab was chosen is dropped. Any
// failure of the read (offline, the service's error, a reply that does not read) takes the overlay
// down, gives the tabs back and shows the no-data message, as an empty board does; the failed tab
// may be pressed again. A stored league end ("leaguetime") that has passed empties the League
// rows before they are read again; one that is missing or not a date is only logged.
//
// A board reward won and not yet claimed (the game hands over its summary when it opens the
// screen) shows in the LeagueReward pop-up; its claim button sends one claim at a time, and the
// claim's reply goes to OnRewardClaimed once, whatever became of the screen meanwhile. A failed
// claim leaves the reward to claim again; the pop-up's close button leaves it for later.
//
// Closing the screen lets go of the rows' pictures (the cached rows forget them), so opening it
// again and again holds no more than one opening does.
//
// What it needs of the game goes through the two events below, which the game connects.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/leaderboard/controller/leaderboard_data_contain.h"
#include "sdk/leaderboard/server/leaderboard_records.h"
#include "sdk/tourney/connector/panel_records.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace TSL::Leaderboard::UI {

class LeaderbordItemSingle;
class LeaderScrollMaster;
class LeagueReward;

class LeaderboardUIMaster : public engine::Component {
 public:
  enum class Board { Global, Country, League };

  // ---- set in the scene
  engine::Ref<engine::ui::Text> endTimeText;  // optional
  engine::Ref<engine::ui::Text> NoDataMessage;
  engine::Ref<LeaderbordItemSingle> MyData;
  // Each has an image and, as its second child, a text.
  engine::Ref<engine::ui::Button> GlobalBtn;
  engine::Ref<engine::ui::Button> CountryBtn;
  engine::Ref<engine::ui::Button> LeagueBtn;
  std::string selectedTabSprite;
  std::string normalTabSprite;
  engine::Color selectedTabFontColor;
  engine::Color normalTabFontColor;
  engine::Ref<LeaderScrollMaster> ScrollMaster;
  engine::Ref<engine::ui::Text> coinsText;
  engine::Ref<engine::Transform> coinsTarget;  // where claimed coins fly to
  engine::Ref<LeagueReward> rewardPopUp;

  // ---- set by the game as it opens the screen
  std::string localAvatar;  // the player's own picture, for the own row without a signed-in one
  std::optional<::RewardDataSaver> pendingReward;  // the board rewards to claim; none: nothing

  // ---- state
  std::optional<std::vector<Controller::LeaderBoardData>> GloballeaderboardList;
  std::optional<std::vector<Controller::LeaderBoardData>> LeagueleaderboardList;
  std::optional<std::vector<Controller::LeaderBoardData>> CountryleaderboardList;
  std::string CountryID = "IN";

  static constexpr const char* kEndsIn = "ENDS IN : ";
  static constexpr const char* kLeagueTimeKey = "leaguetime";

  // The game's loading overlay: up (true) or down.
  static engine::Event<bool> OnLoading;
  // A claim went through: the game credits the rewards the reply lists; the coins may fly from
  // `from` to `to` (both null when the screen is gone).
  static engine::Event<const Data::IClaimReward&, engine::Transform*, engine::Transform*> OnRewardClaimed;

  // Takes the country code and starts hearing the service's failures.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnGlobal();
  void OnCountry();
  void OnLeague();
  // Removes the rows, takes the loading overlay down and closes the screen.
  void OnBackBtn();
  // A board read's reply.
  void OnLeaderboardDetailsRcvd(const std::string& lbid, const std::string& PartititonKey,
                                const Data::IApiLeaderRecordList& dataNew);
  // Every tab looks normal, then `button` (when given) selected.
  void TabSelected(engine::ui::Button* button);
  // Removes the rows and hides the no-data message and the own row.
  void DestroyAll();
  // A downloaded avatar: each cached list's first row of that player keeps it.
  void CheckAndUpdateImage(const std::string& playerId, const std::string& sprite);
  // Shows the pending reward in the pop-up when one was won.
  void ShowPendingReward();
  // The pop-up's claim button: claims the pending reward (once while a claim is under way).
  void ClaimPendingReward();

  // The time left: "2D" from two days on, "1D 4H", "1D ", "3H 20M", "3H ", "45M", else "0M".
  static std::string EndTimeInFormat(std::int64_t totalSeconds);

  bool loading() const { return loading_; }
  bool claiming() const { return claiming_; }
  // The cached rows of a board; none before its first read.
  const std::optional<std::vector<Controller::LeaderBoardData>>& Rows(Board board) const;

 private:
  void OpenTab(Board board);
  engine::ui::Button* TabButton(Board board) const;
  std::optional<std::vector<Controller::LeaderBoardData>>* ListFor(const std::string& lbid);
  void SetTabsInteractable(bool on);
  void ShowCountdown(const std::string& lbid);
  void EmptyEndedLeague();
  void EndLoading();
  void OnServerError(const std::map<std::string, std::string>& errors);
  void ShowCoins(int coins);

  int request_ = 0;  // the latest board read; a reply to any other is dropped
  bool loading_ = false;
  bool failed_ = false;  // the selected tab's read failed: it may be pressed again
  bool claiming_ = false;
  engine::EventToken imageSubscription_ = 0;
  engine::EventToken coinsSubscription_ = 0;
};

}  // namespace TSL::Leaderboard::UI
