#include "race/board/blank_space_container.h"

#include "race/board/trail_toggle.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "race/data/letters.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"

namespace tween = engine::tween;

// ---------------------------------------------------------------- one blank

void BlankSpace::SetLetter(const std::string& letter, bool animate, engine::Transform* fromTransform) {
  if (IsImprinted) return;
  IsImprinted = true;
  engine::GameObject* imprint = imprintBG.get();
  if (imprint) imprint->SetActive(true);
  if (engine::ui::Text* label = letterText.get()) label->text = letters::ToUpper(letter);
  if (!animate || !imprint) {
    if (engine::GameObject* dashed = dashedBG.get()) dashed->SetActive(false);
    return;
  }
  engine::Transform* t = imprint->transform();
  const engine::Vector3 end = t->position();
  if (fromTransform) {
    const engine::Transform* from = fromTransform->childCount() > 0 ? fromTransform->GetChild(0) : fromTransform;
    t->SetPosition(from->position());
  }
  t->SetLocalScale(engine::Vector3::one() * 1.35f);
  if (engine::ui::CanvasGroup* group = imprintCanvasGroup.get()) group->SetAlpha(1);
  ToggleTrailEffect(true);
  tween::Move(t, end, 0.25f);
  if (engine::ui::CanvasGroup* group = imprintCanvasGroup.get()) tween::Fade(group, 0.5f, 0.15f).SetDelay(0.1f);
  tween::Scale(t, 1.f, 0.25f).OnComplete([this] {
    if (engine::GameObject* dashed = dashedBG.get()) dashed->SetActive(false);
    ToggleTrailEffect(false);
  });
}

void BlankSpace::ClearImprint() {
  if (!IsImprinted) return;
  IsImprinted = false;
  if (engine::GameObject* dashed = dashedBG.get()) dashed->SetActive(true);
  if (engine::GameObject* imprint = imprintBG.get()) imprint->SetActive(false);
}

std::string BlankSpace::imprint() const {
  const engine::ui::Text* label = letterText.get();
  return IsImprinted && label ? std::string(label->text) : std::string();
}

void BlankSpace::ToggleTrailEffect(bool value) { ToggleDelayedTrail(*this, trailPS, trailDisableRoutine, value); }

// ---------------------------------------------------------------- the row

void BlankSpaceContainer::UpdateUI(const WordData& data) {
  for (auto& blank : blanks)
    if (BlankSpace* b = blank.get()) engine::Destroy(b->gameObject());
  blanks.clear();
  // A second rebuild replaces the first: one row, never two.
  if (rebuild_) StopRoutine(rebuild_);
  rebuild_ = StartRoutine(UpdateBlankSpace(data));
}

engine::Routine BlankSpaceContainer::UpdateBlankSpace(WordData data) {
  co_await engine::Seconds{kRebuildDelay};
  blanks.clear();
  for (std::size_t i = 0; i < letters::Count(data.correct); ++i) {
    engine::GameObject* go = engine::Instantiate(blankTemplate, transform());
    BlankSpace* blank = go ? go->GetComponent<BlankSpace>() : nullptr;
    if (blank) blanks.emplace_back(blank);
  }
  FitRow();
  rebuild_.reset();
}

void BlankSpaceContainer::FitRow() {
  auto* row = dynamic_cast<engine::ui::RectTransform*>(transform());
  if (!row) return;
  float needed = 0;
  for (const auto& blank : blanks)
    if (const auto* rt = blank ? dynamic_cast<const engine::ui::RectTransform*>(blank->transform()) : nullptr)
      needed += rt->rect().width;
  if (auto* layout = GetComponent<engine::ui::HorizontalLayoutGroup>(); layout && blanks.size() > 1)
    needed += layout->spacing * static_cast<float>(blanks.size() - 1);
  // The row keeps the room it was built with; a longer word widens it to its blanks and shrinks it
  // back into that room, centred.
  if (fitWidth_ <= 0) fitWidth_ = row->rect().width;
  const bool shrink = needed > fitWidth_ && fitWidth_ > 0;
  row->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, shrink ? needed : fitWidth_);
  const float s = shrink ? fitWidth_ / needed : 1.f;
  row->SetLocalScale({s, s, 1});
}

BlankSpace* BlankSpaceContainer::GetNextBlankSpace() {
  if (rebuilding() || spaceBuffer < 0 || static_cast<std::size_t>(spaceBuffer) >= blanks.size()) return nullptr;
  BlankSpace* blank = blanks[static_cast<std::size_t>(spaceBuffer)].get();
  if (blank) ++spaceBuffer;
  return blank;
}

void BlankSpaceContainer::Imprint(std::size_t k, const std::vector<std::string>& word, bool animate,
                                  engine::Transform* from) {
  if (k >= blanks.size() || k >= word.size()) return;
  if (BlankSpace* b = blanks[k].get()) b->SetLetter(word[k], animate, from);
}

void BlankSpaceContainer::CreateImprints(const std::vector<int>& correctLetters, const WordData& wordData) {
  const std::vector<std::string> word = letters::Split(wordData.correct);
  for (int k : correctLetters)
    if (k >= 0) Imprint(static_cast<std::size_t>(k), word, false, nullptr);
  CheckIfAllAreImprinted();
}

void BlankSpaceContainer::CreateImprints(int index, const WordData& wordData) {
  if (index >= 0) Imprint(static_cast<std::size_t>(index), letters::Split(wordData.correct), false, nullptr);
  CheckIfAllAreImprinted();
}

void BlankSpaceContainer::CheckIfAllAreImprinted() {
  if (blanks.empty()) return;
  for (const auto& blank : blanks) {
    const BlankSpace* b = blank.get();
    if (!b || !b->IsImprinted) return;
  }
  const GamePlayController* controller = GamePlayController::Existing();
  const GamePlay* game = controller ? controller->gameplay.get() : nullptr;
  if (PowerUpsUI* bar = game ? game->powerUps.get() : nullptr) bar->ToggleHintPower(false);
}

void BlankSpaceContainer::SetNextImprint(const WordData& wordData, engine::Transform* fromTransform) {
  for (std::size_t k = 0; k < blanks.size(); ++k) {
    const BlankSpace* b = blanks[k].get();
    if (b && !b->IsImprinted) {
      Imprint(k, letters::Split(wordData.correct), true, fromTransform);
      break;
    }
  }
  CheckIfAllAreImprinted();
}

std::string BlankSpaceContainer::GetNextImprintLetter(const WordData& word) const {
  const std::vector<std::string> split = letters::Split(word.correct);
  for (std::size_t k = 0; k < blanks.size(); ++k) {
    const BlankSpace* b = blanks[k].get();
    if (b && !b->IsImprinted) return k < split.size() ? split[k] : std::string();
  }
  return {};
}

void BlankSpaceContainer::ClearAll(bool clearImprints) {
  spaceBuffer = 0;
  if (!clearImprints) return;
  for (auto& blank : blanks)
    if (BlankSpace* b = blank.get()) b->ClearImprint();
}
