/*
 * Builds the shared pieces of the UI by stacking small builders: FullRect and Box make the bare
 * rectangles, Picture, Label and ImageButton put a graphic on a Box, and the larger builders
 * combine those. Each call creates its objects in the given world under the given parent and
 * returns a raw pointer, so a caller can go on to adjust what it got. Nothing is kept between
 * calls. Children are created after their parent, because its transform has to be passed in.
 */
#include "app/ui_builders.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "race/tutorial/common_tutorial_pop_up.h"
#include "shell/ui/screen_tweens.h"
#include "shell/ui/ui_effects.h"

namespace app::builders {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::World;
namespace ui = engine::ui;

namespace {
// Every object made here has a rectangle.
ui::RectTransform* Rect(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }
}  // namespace

GameObject* FullRect(World& w, const std::string& name, Transform* parent) {
  // The object is created with a RectTransform as its transform, which is what makes the
  // static_cast in Rect valid.
  GameObject* go = w.CreateObject<ui::RectTransform>(name, parent);
  ui::RectTransform* rt = Rect(go);
  // Anchors on the parent's opposite corners with a zero size delta give exactly the parent's
  // size, so the object follows when the parent is resized.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  return go;
}

GameObject* Box(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = w.CreateObject<ui::RectTransform>(name, parent);
  Rect(go)->SetAnchoredPosition(pos);
  Rect(go)->SetSizeDelta(size);
  return go;
}

ui::Image* Picture(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                   const std::string& sprite) {
  auto* image = Box(w, name, parent, pos, size)->AddComponent<ui::Image>();
  image->SetSprite(sprite, size);
  // With this off, a picture laid over a button, as AdBadge does, doesn't take the button's taps.
  image->raycastTarget = false;
  return image;
}

ui::Text* Label(World& w, const std::string& name, Transform* parent, const std::string& text, Vector2 pos,
                Vector2 size) {
  auto* label = Box(w, name, parent, pos, size)->AddComponent<ui::Text>();
  label->text = text;
  label->raycastTarget = false;
  return label;
}

ui::Text* Label(World& w, const std::string& name, Transform* parent, const std::string& text, Vector2 pos,
                Vector2 size, float fontSize) {
  ui::Text* label = Label(w, name, parent, text, pos, size);
  label->fontSize = fontSize;
  return label;
}

ui::Button* ImageButton(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                        const std::string& sprite) {
  GameObject* go = Box(w, name, parent, pos, size);
  auto* image = go->AddComponent<ui::Image>();
  // Without a sprite the Image is still added, because the button needs it as its target graphic.
  // AvatarCell relies on that graphic being an Image when it casts it back.
  if (!sprite.empty()) image->SetSprite(sprite, size);
  auto* button = go->AddComponent<ui::Button>();
  button->targetGraphic = image;
  return button;
}

ui::Button* MakeButton(World& w, const std::string& name, Transform* parent, Vector2 pos, const engine::Object* owner,
                       std::function<void()> onClick, const std::string& caption) {
  ui::Button* button = ImageButton(w, name, parent, pos, {500, 120});
  button->onClick.Add(owner, std::move(onClick));
  // The label is 20 units smaller than the button each way, leaving a margin of 10 on every side.
  Label(w, "Text", button->transform(), caption.empty() ? name : caption, {}, {480, 100});
  return button;
}

ui::Image* AdBadge(World& w, Transform* button, Vector2 pos, float side) {
  // The width keeps a 64 to 56 proportion: a side of 56 gives a badge 64 wide, and 28 gives 32.
  return Picture(w, "AdBadge", button, pos, {side * 64.f / 56.f, side}, "video_ad");
}

ui::Button* EndButton(World& w, const std::string& name, Transform* parent, Vector2 pos, bool blinks) {
  ui::Button* button = ImageButton(w, name, parent, pos, {420, 130}, "claim_button");
  auto* scale = button->gameObject()->AddComponent<TweenScale>();
  scale->animationDuration = 0.3f;
  scale->offset = -1;
  scale->easeType = engine::tween::Ease::OutBack;
  if (blinks) {
    auto* blink = button->gameObject()->AddComponent<TweenBlinkScale>();
    blink->scaleMaxValue = 1.08f;
    blink->animationRate = 0.5f;
    // The pulse starts disabled even when asked for, so the caller has to enable it.
    blink->SetEnabled(false);
  }
  button->gameObject()->SetActive(false);
  return button;
}

AvatarCellParts AvatarCell(World& w, engine::Color ringColour) {
  ui::Button* button = ImageButton(w, "AvatarCell", nullptr, {}, {100, 100});
  // At 112 against the button's 100, the ring stands out by 6 units on each side.
  GameObject* ring = Box(w, "Highlight", button->transform(), {}, {112, 112});
  auto* image = ring->AddComponent<ui::Image>();
  image->SetSprite("highlight_round", {112, 112});
  image->color = ringColour;
  image->raycastTarget = false;
  return {button->gameObject(), static_cast<ui::Image*>(button->targetGraphic.get()), button, ring};
}

GameObject* HowToPopUp(World& w, const std::string& name, const std::vector<std::string>& pages,
                       const HowToLayout& layout) {
  GameObject* go = FullRect(w, name);
  go->AddComponent<ui::Image>()->color = {0, 0, 0, 0.7f};
  GameObject* scale = Box(w, "Panel", go->transform(), {}, {900, 1200});
  scale->AddComponent<ui::Image>()->color = {0.12f, 0.16f, 0.3f, 1};
  auto* tween = scale->AddComponent<TweenScale>();
  tween->animationDuration = 0.25f;
  tween->easeType = engine::tween::Ease::OutBack;
  // The pop-up component is added before the buttons, since both hand it over as owner and capture
  // its pointer in their callbacks.
  auto* popup = go->AddComponent<CommonTutorialPopUp>();
  Transform* panel = scale->transform();
  if (!layout.title.empty()) Label(w, "Title", panel, layout.title, {0, 480}, {800, 110}, 64);
  int i = 0;
  for (const std::string& text : pages) {
    // The counter is raised before use, so pages are named from "Page1", and they enter screens in
    // the order given.
    GameObject* page = Box(w, "Page" + std::to_string(++i), panel, {0, layout.pageY}, {800, layout.pageHeight});
    Label(w, "Text", page->transform(), text, {}, {800, layout.pageHeight}, layout.fontSize);
    popup->screens.emplace_back(page);
  }
  ui::Button* next = MakeButton(w, "Next", panel, {0, layout.nextY}, popup, [popup] { popup->OnButtonClicked(); });
  // This finds the Text child that MakeButton has just added, so the pop-up can change the caption
  // between nextText and lastText.
  popup->buttonText = next->GetComponentInChildren<ui::Text>();
  popup->nextText = "Next";
  popup->lastText = "Let's go!";
  ImageButton(w, "Close", panel, {380, 530}, {100, 100}, "close_button")->onClick.Add(popup, [popup] {
    popup->CloseTutorial();
  });
  return go;
}

}  // namespace app::builders
