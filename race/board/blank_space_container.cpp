#include "race/board/blank_space_container.h"

#include "engine/ui/rect_transform.h"
#include "race/data/letters.h"

void BlankSpaceContainer::UpdateUI(const WordData& data) {
  for (auto& blank : blanks)
    if (BlankSpace* b = blank.get()) engine::Destroy(b->gameObject());
  blanks.clear();
  for (std::size_t i = 0; i < letters::Count(data.correct); ++i) {
    engine::GameObject* go = world().CreateObject<engine::ui::RectTransform>("Blank", transform());
    auto* blank = go->AddComponent<BlankSpace>();
    blank->fillPosition = world().CreateObject<engine::ui::RectTransform>("Fill", go->transform())->transform();
    blanks.emplace_back(blank);
  }
}

BlankSpace* BlankSpaceContainer::GetNextBlankSpace() {
  if (spaceBuffer < 0 || static_cast<std::size_t>(spaceBuffer) >= blanks.size()) return nullptr;
  return blanks[static_cast<std::size_t>(spaceBuffer++)].get();
}

void BlankSpaceContainer::CreateImprints(const std::vector<int>& correctLetters, const WordData& wordData) {
  const std::vector<std::string> word = letters::Split(wordData.correct);
  for (int k : correctLetters) {
    if (k < 0 || static_cast<std::size_t>(k) >= blanks.size() || static_cast<std::size_t>(k) >= word.size()) continue;
    BlankSpace* b = blanks[static_cast<std::size_t>(k)].get();
    if (!b || b->IsImprinted) continue;
    b->IsImprinted = true;
    b->imprint = letters::ToUpper(word[static_cast<std::size_t>(k)]);
  }
}

void BlankSpaceContainer::ClearAll(bool clearImprints) {
  spaceBuffer = 0;
  if (!clearImprints) return;
  for (auto& blank : blanks)
    if (BlankSpace* b = blank.get()) {
      b->IsImprinted = false;
      b->imprint.clear();
    }
}
