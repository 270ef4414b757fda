#pragma once
// DailyBonusItem: one day's card of the daily bonus panel (or one slot of the weekly card). It
// shows the day, the reward's icon, a border and an idle pulse while it is the day to claim, a
// lock until then and a claimed mark after.
#include <vector>

#include "engine/core/engine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class DailyBonusItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> rewardIcon;  // the coin icon unless a power-up replaces it
  engine::Ref<engine::ui::Text> dayText;
  engine::Ref<engine::ui::Text> frameText;
  engine::Ref<engine::GameObject> claimedPanel;
  bool claimed = false;
  engine::Ref<engine::ui::Image> border;
  bool weeklyBonusReward = false;  // the weekly card: its slots list the rewards of the cycle's last day
  std::vector<engine::Ref<DailyBonusItem>> bonusRewardList;  // the weekly card's slots, slot 0 for coins
  int amount = 0;
  engine::Ref<engine::GameObject> lockIcon;

  // Claimed mark on, border and idle pulse off.
  void SetClaimed();
  // Claimed mark off.
  void SetUnClaimed();
  // The card's idle pulse (a TweenIdleScaleAnimation on the card), when it has one.
  void SetPulse(bool on);
};
