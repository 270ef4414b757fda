/*
 * Switches a star between its lit and unlit objects and keeps lit_ in step even when those are
 * gone; SetStarText also unlights the star, so it has to come before SetStarActive.
 */
#include "menus/dailychallenge/progress_star.h"

#include "engine/ui/graphic.h"

void ProgressStar::SetStarText(const std::string& number) {
  lit_ = false;
  if (engine::GameObject* on = starActive.get()) on->SetActive(false);
  if (engine::GameObject* off = starInactive.get()) off->SetActive(true);
  if (engine::ui::Text* label = starText.get()) {
    label->color = inactiveTextColor;
    label->text = number;
  }
}

void ProgressStar::SetStarActive() {
  lit_ = true;
  if (engine::GameObject* on = starActive.get()) on->SetActive(true);
  if (engine::GameObject* off = starInactive.get()) off->SetActive(false);
  if (engine::ui::Text* label = starText.get()) label->color = activeTextColor;
}
