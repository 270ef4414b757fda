#pragma once
// What the shop's tests share: the store, the dialogues, taps through the UI pointer and the
// analytics and attribution journals in a readable form.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/store.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "menus/shop/purchase_dialogue.h"

namespace shoptest {

inline engine::services::LocalStore& Store() {
  return static_cast<engine::services::LocalStore&>(engine::services::Get<engine::services::IStore>());
}

// Each event of that name as "key=value,...".
inline std::vector<std::string> Events(const std::string& name) {
  auto& analytics = static_cast<engine::services::LocalAnalytics&>(engine::services::Get<engine::services::IAnalytics>());
  std::vector<std::string> out;
  for (const auto& e : analytics.EventsNamed(name)) {
    std::string s;
    for (const auto& p : e.parameters) {
      s += (s.empty() ? "" : ",") + p.name + "=";
      if (auto* text = std::get_if<std::string>(&p.value))
        s += *text;
      else if (auto* n = std::get_if<std::int64_t>(&p.value))
        s += std::to_string(*n);
      else
        s += std::to_string(std::get<double>(p.value));
    }
    out.push_back(s);
  }
  return out;
}

inline std::string LastUserProperty(const std::string& name) {
  auto& analytics = static_cast<engine::services::LocalAnalytics&>(engine::services::Get<engine::services::IAnalytics>());
  std::string value;
  for (const auto& p : analytics.userProperties())
    if (p.name == name) value = p.value;
  return value;
}

inline std::vector<std::string> Tokens() {
  return static_cast<engine::services::LocalAttribution&>(engine::services::Get<engine::services::IAttribution>())
      .eventTokens();
}

inline engine::Vector2 Centre(engine::GameObject* go) {
  auto* rt = static_cast<engine::ui::RectTransform*>(go->transform());
  const auto corners = rt->GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Taps the middle of `go` as a player would: it must be what the pointer hits there (or hold it).
inline void Tap(engine::GameObject* go) {
  ASSERT_NE(go, nullptr);
  const engine::Vector2 at = Centre(go);
  engine::GameObject* hit = engine::ui::Pointer::Raycast(at);
  bool onIt = false;
  for (engine::GameObject* g = hit; g && !onIt; g = g->parentObject()) onIt = g == go;
  ASSERT_TRUE(onIt) << go->name() << " is covered by " << (hit ? hit->name() : "nothing");
  engine::ui::Pointer::Tap(at);
}

// The purchase dialogue showing (the newest), or null.
inline PurchaseDialogue* Dialogue() {
  PurchaseDialogue* last = nullptr;
  for (PurchaseDialogue* d : engine::FindObjectsOfType<PurchaseDialogue>()) last = d;
  return last;
}
inline int DialogueCount() {
  return static_cast<int>(engine::FindObjectsOfType<PurchaseDialogue>().size() +
                          engine::FindObjectsOfType<PowerPurchaseDialogue>().size());
}

}  // namespace shoptest
