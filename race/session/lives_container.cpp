/*
 * Keeps the row as two lists: allLives has every icon, and currentLives is its front part, the
 * lives still held. A loss pops the back, and a gain takes the icon at the held count. This holds
 * as long as CreateLives runs while no life is lost.
 */
#include "race/session/lives_container.h"

#include "engine/platform/stored_settings.h"
#include "engine/ui/canvas.h"
#include "race/session/life.h"
#include "shell/core/debug_log.h"

void LivesContainer::CreateLives(int count, GameMode _mode) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::Instantiate(liveTemplate, transform());
    Life* life = go ? go->GetComponent<Life>() : nullptr;
    if (!life) {
      DebugLog::LogError("No life icon in \"" + liveTemplate + "\"");
      if (go) engine::Destroy(go);
      // The row stays shorter than asked when an icon cannot be made.
      break;
    }
    life->LifeActive();
    currentLives.emplace_back(life);
    allLives.emplace_back(life);
  }
  if (_mode == GameMode::singleplayer) UpdateFinalLifeForSP();
}

bool LivesContainer::UpdateFinalLifeForSP() {
  const int stored = engine::PlayerPrefs::GetInt(kStoredLivesKey, 0);
  if (stored <= 0) {
    StoreHeld(GameMode::singleplayer);
    return true;
  }
  // With 5 icons and 3 stored, two icons take the lost look without a pulse. A stored count above
  // the row's length changes nothing.
  while (GetLives() > stored) {
    if (Life* life = currentLives.back().get()) life->UpdateLifeLostOnStart();
    currentLives.pop_back();
    ++reducedLivesCount;
  }
  return false;
}

bool LivesContainer::ReduceLife(GameMode _mode) {
  // Losing the last life still returns false; only the next call, on an empty row, returns true.
  // The stored 0 makes the next endless game start a new run.
  if (currentLives.empty()) {
    if (_mode == GameMode::singleplayer) {
      engine::PlayerPrefs::SetInt(kStoredLivesKey, 0);
      engine::PlayerPrefs::Save();
    }
    return true;
  }
  if (Life* life = currentLives.back().get()) life->LifeLost();
  currentLives.pop_back();
  ++reducedLivesCount;
  StoreHeld(_mode);
  return false;
}

void LivesContainer::IncreaseLife(GameMode _mode) {
  if (currentLives.size() >= allLives.size()) return;  // no life is lost
  // With 5 icons and 3 held, this is index 3, the icon lost last.
  Life* life = allLives[currentLives.size()].get();
  if (!life) return;
  life->LifeActive();
  currentLives.emplace_back(life);
  StoreHeld(_mode);
}

void LivesContainer::SetLivesActive() {
  for (auto& held : currentLives)
    if (Life* life = held.get())
      if (engine::ui::Canvas* layer = life->canvas.get()) layer->overrideSorting = true;
}

void LivesContainer::SetLivesInactive() {
  for (auto& held : currentLives) {
    Life* life = held.get();
    if (!life) continue;
    if (engine::ui::Canvas* layer = life->canvas.get()) layer->overrideSorting = false;
    engine::Vector3 p = life->transform()->localPosition();
    p.z = 100;
    life->transform()->SetLocalPosition(p);
  }
}

void LivesContainer::StoreHeld(GameMode mode) const {
  if (mode != GameMode::singleplayer) return;
  engine::PlayerPrefs::SetInt(kStoredLivesKey, GetLives());
  engine::PlayerPrefs::Save();
}
