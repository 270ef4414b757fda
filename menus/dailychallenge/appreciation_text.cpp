/*
 * Runs the pop-up as a timed routine: SetUI clears the previous show, then PositiveShow or
 * NegativeShow picks a text, resets the rectangle, scales it in, waits, fades it and deactivates
 * the object. Their tweens go through Track, so runningTweens holds what the next SetUI has to
 * kill. The waits are separate numbers matched to the tween lengths, so change them together.
 */
#include "menus/dailychallenge/appreciation_text.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "race/world/ps_manager.h"

namespace {
engine::ui::CanvasGroup* Group(engine::ui::RectTransform* rect) {
  return rect ? rect->gameObject()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}
}  // namespace

void AppreciationText::SetUI(bool positive) {
  // This also ends TightenLetters, which runs as a routine of its own and would keep changing the
  // old text's spacing.
  StopAllRoutines();
  for (engine::tween::Tween& t : runningTweens)
    if (t.IsActive()) t.Kill();
  runningTweens.clear();
  StartRoutine(positive ? PositiveShow() : NegativeShow());
}

void AppreciationText::Track(engine::tween::Tween tween) {
  runningTweens.push_back(tween);
  tween.OnComplete([this, tween] {
    // Tweens can finish in another order than they started, so the entry is searched for by value
    // and may already be gone.
    auto at = std::find(runningTweens.begin(), runningTweens.end(), tween);
    if (at != runningTweens.end()) runningTweens.erase(at);
  });
}

// Returns null when there is no rectangle, no child at `index` or no Text on that child. An empty
// word list leaves the child's own text in place.
engine::ui::Text* AppreciationText::ShowOnly(int index, const std::vector<std::string>& words) {
  engine::ui::RectTransform* rect = textRect.get();
  if (!rect) return nullptr;
  engine::ui::Text* shown = nullptr;
  for (int i = 0; i < rect->childCount(); ++i) {
    engine::GameObject* child = rect->GetChild(i)->gameObject();
    child->SetActive(i == index);
    if (i == index) shown = child->GetComponent<engine::ui::Text>();
  }
  if (shown && !words.empty())
    shown->text = words[static_cast<std::size_t>(engine::RandomOf(world()).Range(0, static_cast<int>(words.size())))];
  return shown;
}

void AppreciationText::Restart(engine::Vector3 scale) {
  engine::ui::RectTransform* rect = textRect.get();
  if (!rect) return;
  if (engine::ui::CanvasGroup* group = Group(rect)) group->SetAlpha(1);
  rect->SetAnchoredPosition({0, 0});
  rect->SetLocalScale(scale);
}

engine::Routine AppreciationText::PositiveShow() {
  engine::ui::RectTransform* rect = textRect.get();
  // Four children give 3 styles and an index from 0 to 2, as Range excludes its end. The max below
  // keeps that range from being empty when there are fewer than two children.
  const int styles = rect ? rect->childCount() - 1 : 0;
  // Never the last child: that is the negative text.
  engine::ui::Text* text = ShowOnly(engine::RandomOf(world()).Range(0, std::max(1, styles)), randomPositiveWords);
  if (PSManager* particles = PSManager::Existing())
    particles->PlayParticle("Positive_" + std::to_string(engine::RandomOf(world()).Range(1, 5)), transform()->position());
  // Height starts at 0 and width at 1.5, so the text unfolds from a flat line while it narrows to
  // its normal size.
  Restart({1.5f, 0, 1});
  if (rect) Track(engine::tween::Scale(rect, 1.f, 0.65f).SetEase(ScaleInCurve));
  if (text) StartRoutine(TightenLetters(text));
  co_await engine::Seconds{1.2f};
  if (engine::ui::CanvasGroup* group = Group(textRect.get())) Track(engine::tween::Fade(group, 0, 0.25f));
  co_await engine::Seconds{0.25f};
  gameObject()->SetActive(false);
}

engine::Routine AppreciationText::NegativeShow() {
  engine::ui::RectTransform* rect = textRect.get();
  ShowOnly(rect ? rect->childCount() - 1 : 0, randomNegativeWords);
  if (PSManager* particles = PSManager::Existing()) particles->PlayParticle("Negative", transform()->position());
  Restart({0.5f, 0.5f, 0.5f});
  if (rect) Track(engine::tween::Scale(rect, 1.f, 0.25f).SetEase(engine::tween::Ease::OutBack));
  co_await engine::Seconds{1.2f};
  if (engine::ui::RectTransform* r = textRect.get()) {
    Track(engine::tween::Scale(r, 0.5f, 0.5f));
    // The 0.25 s delay plus the 0.25 s fade end together with the 0.5 s shrink, just as the object
    // is hidden.
    if (engine::ui::CanvasGroup* group = Group(r)) Track(engine::tween::Fade(group, 0, 0.25f).SetDelay(0.25f));
  }
  co_await engine::Seconds{0.5f};
  gameObject()->SetActive(false);
}

engine::Routine AppreciationText::TightenLetters(engine::Ref<engine::ui::Text> text) {
  float spacing = kStartSpacing;
  if (engine::ui::Text* t = text.get()) t->characterSpacing = spacing;
  while (spacing > kEndSpacing) {
    co_await engine::NextFrame{};
    // Each frame closes a share of the remaining gap: at 0.02 s a frame that is 20%, so 40 goes to
    // 31 first. The cap at 1 makes a frame of 0.1 s or longer land on the end value instead of
    // overshooting it.
    spacing += (kEndSpacing - spacing) * std::min(1.f, 10 * engine::Time::deltaTime());
    engine::ui::Text* t = text.get();
    if (!t) co_return;
    t->characterSpacing = spacing;
  }
}
