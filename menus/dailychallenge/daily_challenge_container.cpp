/*
 * Fills the container with cells once at start, and stops at the first cell that cannot be made.
 */
#include "menus/dailychallenge/daily_challenge_container.h"

#include "engine/ui/rect_transform.h"

void DailyChallengeContainer::Start() {
  const int count = gridSize > 0 ? gridSize * gridSize : 0;
  for (int k = 0; k < count; ++k) {
    engine::GameObject* cell = engine::Instantiate(letterOption, transform());
    if (!cell) return;
    // With cellSize 100, cell 7 is column 2 of row 1 and sits at (200, -100).
    const engine::Vector2 at{static_cast<float>((k % kPerRow) * cellSize), static_cast<float>(-(k / kPerRow) * cellSize)};
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(cell->transform()))
      rect->SetAnchoredPosition(at);
    else
      cell->transform()->SetLocalPosition(at);
  }
}
