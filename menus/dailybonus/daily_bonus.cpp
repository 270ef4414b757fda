#include "menus/dailybonus/daily_bonus.h"

void DailyBonus::ShowDailyBonus() {
  if (auto* panel = dailyBonusGO.get()) panel->SetActive(true);
}
