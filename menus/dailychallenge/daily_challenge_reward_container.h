#pragma once
// DailyChallengeRewardContainer: the monthly reward panel of the calendar screen. It shows the
// first three monthly targets and their coins, and after each redraw of the calendar (and when it
// is shown) pays every target the shown month's stars reach that was not paid for that month
// yet: coins to the wallet with the coin-fly effect, one target every 0.75 s. Each payment is
// kept under "<month>-<year>-reward-<index>" (plain stored settings), written with the coins, so
// a month pays each target once whatever the wall clock does later.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace engine::ui {
class Text;
}
class DailyChallengeMainScreen;

class DailyChallengeRewardContainer : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _target1;
  engine::Ref<engine::ui::Text> _target2;
  engine::Ref<engine::ui::Text> _target3;
  engine::Ref<engine::ui::Text> _reward1;
  engine::Ref<engine::ui::Text> _reward2;
  engine::Ref<engine::ui::Text> _reward3;
  engine::Ref<engine::Transform> coinsTarget;
  engine::Ref<engine::Transform> coinsSrc;

  static constexpr float kSettleSeconds = 0.5f;  // the calendar's selection is set by then
  static constexpr float kPaySeconds = 0.75f;    // between two payments

  void OnEnable() override;
  void OnDisable() override;

  // The stored key of a month's target: "3-2024-reward-0".
  static std::string RewardKey(const std::string& activeMonth, int index);

 private:
  void CheckRewards();
  engine::Routine RewardCheck();
  DailyChallengeMainScreen* Screen() const;

  engine::EventToken monthChanged_ = 0;
  engine::Ref<DailyChallengeMainScreen> subscribed_;
  bool settling_ = false;
};
