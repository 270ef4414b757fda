/*
 * Redraws a power-up button from two sources: the manager's shared entry, which holds the count,
 * and the button's own cooldown timer. OnEnable finds the entry through SetUI, then Normalize
 * picks the regime and shows or hides the parts. In the cooldown regime a use starts the timer,
 * Update runs it down, and the frame after it ends goes through Normalize again to close the
 * cooldown.
 */
#include "race/powerups/power_up_button.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "race/powerups/power_ups_manager.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* go = obj.get()) go->SetActive(on);
}
bool CooldownRegime() { return Configurations::Instance()->PowerUpCooldown; }
constexpr float kLongestCooldown = 86400;  // seconds
}  // namespace

void PowerUpButton::OnEnable() {
  if (!button) button = GetComponent<engine::ui::Button>();
  PowerUpInfo asked;
  asked.key = key();
  asked.powerUpType = powerUpType;
  SetUI(asked);
}

void PowerUpButton::SetUI(const PowerUpInfo& _powerInfo) {
  PowerUpsManager* manager = PowerUpsManager::Existing();
  PowerUpInfo* entry = manager ? manager->GetPowerUpInfo(_powerInfo.key) : nullptr;
  if (!entry) {
    DebugLog::LogWarning("No power-up entry \"" + _powerInfo.key + "\" for its button");
    return;
  }
  // This points into the manager's vector and is no copy, so a count changed there shows at the
  // next Normalize.
  powerInfo = entry;
  Normalize(false);
  if (engine::ui::Text* label = priceText.get()) {
    const GameManager* gm = GameManager::Existing();
    label->text = std::to_string(gm ? gm->GetPowerUpPrice(entry->key) : 0);
  }
}

// `powerUsed` matters only in the cooldown regime. The count regime reads the shared count afresh,
// so a use must be spent before this call.
void PowerUpButton::Normalize(bool powerUsed) {
  if (CooldownRegime()) {
    Show(priceObj, false);
    Show(countContainer, false);
    // The timer is set before the next line tests it. A configured length of 0 leaves it at 0, so
    // no cooldown opens.
    if (powerUsed) SetCooldownTimer();
    ToggleCooldown(cooldownTimer > 0);
    return;
  }
  Show(cooldownContainer, false);
  const int count = powerInfo ? powerInfo->currentCount : 0;
  if (engine::ui::Text* label = countText.get()) label->text = std::to_string(count);
  if (count > 0) {
    Show(priceObj, false);
    Show(countContainer, true);
  } else {
    Show(priceObj, true);
    // True enables the button: with none owned, a tap must still get through to offer the
    // purchase.
    ToggleDisabled(true);
  }
}

void PowerUpButton::ToggleCooldown(bool value) {
  // Only a change of state acts, so repeated Normalize calls neither refill the overlay nor replay
  // the end effect.
  if (value && !IsCoolingDown) {
    IsCoolingDown = true;
    Show(cooldownContainer, true);
    Show(cooldownOverlay, true);
    if (engine::ui::Image* fill = cooldownFill.get()) fill->SetFillAmount(1);
  } else if (!value && IsCoolingDown) {
    IsCoolingDown = false;
    Show(cooldownContainer, false);
    Show(cooldownOverlay, false);
    Show(waveEffect, true);
    // Switching the effect off and on plays it again.
    Show(ps, false);
    Show(ps, true);
  }
}

void PowerUpButton::ToggleDisabled(bool value) {
  if (auto* group = GetComponent<engine::ui::CanvasGroup>()) {
    group->SetAlpha(value ? 1.f : 0.5f);
    group->interactable = value;
  }
  if (engine::ui::Button* b = button.get()) b->interactable = value;
}

void PowerUpButton::SetCooldownTimer() {
  const Configurations* config = Configurations::Instance();
  const std::string k = powerInfo ? powerInfo->key : key();
  // The freeze length serves every key other than the two tested below.
  float length = config->FreezeCooldownTime;
  if (k == "hintPower")
    length = config->HintCooldownTime;
  else if (k == "bullPower")
    length = config->BullseyeCooldownTime;
  // The remote lengths held to 0 to a day: the countdown is shown as an int of whole seconds.
  cooldownTimer = totalCooldownTime = std::isnan(length) ? 0.f : std::clamp(length, 0.f, kLongestCooldown);
}

void PowerUpButton::SkipCooldown() {
  // Cleared before Normalize, which would otherwise see a cooldown still running and keep it open.
  cooldownTimer = 0;
  Normalize(false);
}

void PowerUpButton::Update() {
  if (cooldownTimer > 0) {
    cooldownTimer -= engine::Time::deltaTime();
    // Whole seconds are rounded down: 2.7 left shows "2s", and the last second shows "0s".
    if (engine::ui::Text* label = cooldownText.get())
      label->text = std::to_string(static_cast<int>(std::floor(std::max(cooldownTimer, 0.f)))) + "s";
    // The fill is the share still to wait: 3 seconds left of 12 gives 0.25.
    if (engine::ui::Image* fill = cooldownFill.get())
      fill->SetFillAmount(totalCooldownTime > 0 ? std::max(cooldownTimer, 0.f) / totalCooldownTime : 0.f);
  } else if (IsCoolingDown) {
    Normalize(false);
  }
}
