#pragma once
// DailyBonus: the daily login bonus. One reward per claim from a cycle of days (the remote
// "daily_bonus" table), claimable a configured delay after the previous claim, plainly or doubled
// by a rewarded ad; after the cycle's last day it starts again at its first. The panel shows one
// card per day, the reward of the day, the claim buttons and a countdown to the next reward.
//
// Its object must stay active while the game runs: the reward check is a routine of this
// component, started once. The claim state is kept in the plain stored settings and written to
// disk at each claim; the claim time is whole seconds since the epoch, so a change of the
// device's language or time zone does not touch it.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "menus/dailybonus/bonus_reward_timer.h"
#include "menus/dailybonus/daily_bonus_data.h"
#include "menus/dailybonus/daily_bonus_item.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// A reward row of the panel.
struct BonusItmeUIData {
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> amountText;
};

class DailyBonus : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> claimRewardButton;
  engine::Ref<engine::ui::Button> doubleClaimRewardButton;  // carries a TweenBlinkScale
  DailyBonusData bonusData;
  int nextRewardIndex = 0;
  bool isRewardReady = false;
  double currentElapsedTime = 0;  // seconds since the last claim
  bool firstTimeClaimed = false;
  double nextRewardDelay = 0;       // seconds between claims
  float checkForRewardDelay = 1;    // seconds between two passes of the reward check
  engine::Ref<engine::GameObject> rewardNotificationOpen;    // shown while a reward is ready
  engine::Ref<engine::GameObject> rewardNotificationClosed;  // shown while waiting
  std::vector<engine::Ref<DailyBonusItem>> dailyBonusItemsList;  // the day cards, in day order
  BonusItmeUIData todaysReward;
  std::vector<BonusItmeUIData> weeklyReward;  // one row per slot of the weekly card
  engine::Ref<engine::GameObject> todaysRewardGo;
  engine::Ref<engine::GameObject> weeklyRewardGo;
  engine::Ref<engine::GameObject> dailyBonusGO;  // the panel
  engine::Ref<engine::Transform> coinsTarget;
  engine::Ref<engine::Transform> coinsSrc;
  engine::Ref<engine::Transform> coins2xSrc;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::GameObject> timerGo;
  engine::Ref<BonusRewardTimer> timer;

  // Stored settings (plain).
  static constexpr const char* kFirstTimeClaimedKey = "First_Time_Claimed";
  static constexpr const char* kNextRewardIndexKey = "Next_Reward_Index";
  static constexpr const char* kClaimDateTimeKey = "Reward_Claim_DateTime";
  static constexpr const char* kRewardClaimedKey = "Reward_Claimed";
  static constexpr const char* kRemoteKey = "daily_bonus";
  static constexpr const char* kAdLocation = "dailybonus_2xClaim";
  static constexpr const char* kReadyCaption = "Today you won";
  static constexpr const char* kWaitingCaption = "Next Reward";
  // Longest table taken; a longer one is a configuration error like an unreadable one.
  static constexpr std::size_t kMaxDays = 366;

  // Reports the panel's view with whether a reward is ready.
  void OnEnable() override;
  // Reads the table and the stored state, fills the cards and starts the reward check.
  void Start() override;

  void ShowDailyBonus();
  void OnCloseButtonClicked();
  void OnClaimButtonClicked();
  void OnClickDoubleReward();

  // Every `checkForRewardDelay` seconds while the object is active; the first pass at once.
  engine::Routine CheckForReward();

 private:
  // The remote table; the built-in one when the remote one does not read, is empty or too long.
  void LoadBonusData();
  // Leaves out what the panel cannot show or the power-up manager does not know (logged).
  void FitTableToScene();
  void FillCards();
  void ActivateReward();
  void DeactivateReward();
  void ShowDayReward(int index);
  // Coins (with the coin effect from `coinSource`) and power-ups of the day, `times` over.
  void Grant(int times, engine::Transform* coinSource);
  // The claim's end: the card marked, the cycle moved on, the state stored, the countdown started.
  void FinishClaim();
  void SetClaimButtonsInteractable(bool on);
  // Seconds from the stored claim time to now (negative while the claim time is ahead of the
  // clock: waiting); a stored time that does not read counts as elapsed.
  double SecondsSinceClaim() const;
  DailyBonusItem* Card(int index) const;
  void SendClaimedEvent(bool doubled) const;

  bool claiming_ = false;  // a claim has been tapped and is not finished (the ad may be showing)
};
