/*
 * Builds the race's two power-ups twice over: as a table of entries on a manager object, and as a
 * bar with a button for each. The shared type values and icon constants tie a table entry to its
 * button. A tap goes from the button to the PowerUpsUI on the bar, which also holds both
 * PowerUpButtons. The functions here create and wire objects and leave counts, prices and
 * cooldowns to those components.
 */
#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_manager.h"
#include "race/powerups/power_ups_ui.h"

namespace app {

using builders::Box;
using builders::FullRect;
using builders::ImageButton;
using builders::Label;
namespace ui = engine::ui;

PowerUpsManager* BuildPowerUpsManager(engine::World& w) {
  auto* manager = w.CreateObject("PowerUpsManager")->AddComponent<PowerUpsManager>();
  // Entries are filled by position, so a field added to or moved within the entry type shifts
  // these values without any names to show it.
  manager->powerUps = {
      {"hintPower", "Hint", PowerUpType::hintPower, kHintIcon, 0, true, true},
      {"bullPower", "Bulls Eye", PowerUpType::bullPower, kBullsEyeIcon, 0, true, true},
  };
  return manager;
}

namespace {

// One button: its icon, the count badge, the price, and the cooldown with its overlay and fill.
PowerUpButton* BuildPowerUpButton(engine::World& w, const std::string& name, engine::Transform* parent,
                                  engine::Vector2 pos, PowerUpType type, const char* icon) {
  // The click is left unwired here, because the action differs by power-up; BuildPowerUpBar
  // connects it.
  ui::Button* b = ImageButton(w, name, parent, pos, {140, 140}, icon);
  engine::GameObject* go = b->gameObject();
  go->AddComponent<ui::CanvasGroup>();
  auto* power = go->AddComponent<PowerUpButton>();
  power->powerUpType = type;
  power->button = b;
  engine::Transform* t = go->transform();
  engine::GameObject* count = Box(w, "Count", t, {50, 50}, {60, 60});
  power->countContainer = count;
  power->countText = Label(w, "Text", count->transform(), "0", {}, {60, 60}, 36);
  engine::GameObject* price = Box(w, "Price", t, {0, -60}, {120, 50});
  power->priceObj = price;
  power->priceText = Label(w, "Text", price->transform(), "0", {}, {120, 50}, 32);
  // A new button shows its count and hides its price.
  price->SetActive(false);
  engine::GameObject* overlay = FullRect(w, "CooldownOverlay", t);
  auto* shade = overlay->AddComponent<ui::Image>();
  shade->color = {0, 0, 0, 0.5f};
  // Neither the shade nor the fill catches taps, so they reach the button during a cooldown as
  // well.
  shade->raycastTarget = false;
  overlay->SetActive(false);
  power->cooldownOverlay = overlay;
  // The fill is a child of the overlay, so switching the overlay off hides both.
  auto* fill = FullRect(w, "CooldownFill", overlay->transform())->AddComponent<ui::Image>();
  fill->type = ui::Image::Type::Filled;
  fill->fillMethod = ui::Image::FillMethod::Vertical;
  fill->color = {1, 1, 1, 0.4f};
  fill->raycastTarget = false;
  power->cooldownFill = fill;
  // A sibling made after the overlay, so the text draws above the shade and has to be switched on
  // and off separately.
  engine::GameObject* cooldown = Box(w, "Cooldown", t, {}, {140, 60});
  power->cooldownText = Label(w, "Text", cooldown->transform(), "", {}, {140, 60}, 40);
  cooldown->SetActive(false);
  power->cooldownContainer = cooldown;
  engine::GameObject* wave = FullRect(w, "Wave", t);
  wave->SetActive(false);
  power->waveEffect = wave;
  engine::GameObject* ps = FullRect(w, "Sparkle", t);
  ps->SetActive(false);
  power->ps = ps;
  return power;
}

}  // namespace

PowerUpsUI* BuildPowerUpBar(engine::World& w, engine::Transform* parent, engine::Vector2 pos) {
  engine::GameObject* barObject = Box(w, "PowerUps", parent, pos, {600, 160});
  auto* bar = barObject->AddComponent<PowerUpsUI>();
  engine::Transform* t = barObject->transform();
  // Centres at -100 and 100 leave 60 units between the two 140 wide buttons.
  PowerUpButton* hint = BuildPowerUpButton(w, "Hint", t, {-100, 0}, PowerUpType::hintPower, kHintIcon);
  hint->button->onClick.Add(bar, [bar] { bar->HintUsed(); });
  bar->hintPower = hint;
  PowerUpButton* bull = BuildPowerUpButton(w, "BullsEye", t, {100, 0}, PowerUpType::bullPower, kBullsEyeIcon);
  bull->button->onClick.Add(bar, [bar] { bar->BullsEyeUsed(); });
  bar->bullsEyePower = bull;
  return bar;
}

}  // namespace app
