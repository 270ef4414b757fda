#pragma once
// DailyBonus: the daily login bonus panel. Only its opening exists so far; the reward days, the
// claims and the countdown come with the daily bonus.
#include "engine/core/engine.h"

class DailyBonus : public engine::Component {
 public:
  engine::Ref<engine::GameObject> dailyBonusGO;  // the panel object

  // Activates the panel.
  void ShowDailyBonus();
};
