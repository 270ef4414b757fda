/*
 * Switches a card between its claimed and unclaimed looks, skipping parts that are not set, and
 * keeps the claimed flag in step.
 */
#include "menus/dailybonus/daily_bonus_item.h"

#include "engine/ui/graphic.h"
#include "shell/ui/ui_effects.h"

void DailyBonusItem::SetClaimed() {
  if (engine::GameObject* panel = claimedPanel.get()) panel->SetActive(true);
  if (engine::ui::Image* b = border.get()) b->gameObject()->SetActive(false);
  SetPulse(false);
  claimed = true;
}

// Border and pulse stay as they are, so undoing SetClaimed fully means switching them on
// separately.
void DailyBonusItem::SetUnClaimed() {
  if (engine::GameObject* panel = claimedPanel.get()) panel->SetActive(false);
  claimed = false;
}

void DailyBonusItem::SetPulse(bool on) {
  if (auto* pulse = GetComponent<TweenIdleScaleAnimation>()) pulse->SetEnabled(on);
}
