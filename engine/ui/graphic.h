#pragma once
// Graphics: what a UI tree draws. Headless, they hold what they would show; pointer input hits
// the top-most graphic that is a raycast target.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/layout.h"  // TextAnchor
#include "engine/ui/layout_element.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component, public ILayoutElement {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  // How a Filled image shows its fill amount. Origins: horizontal 0 left, 1 right; vertical 0
  // bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  LayoutInput<std::string> sprite{*this};  // empty: no sprite
  LayoutInput<Vector2> textureSize{*this};  // pixel size of the sprite's texture; zero when not known
  Type type = Type::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;

  bool hasSprite() const { return !sprite.empty(); }
  void SetSprite(std::string name, Vector2 size = {}) {
    sprite = std::move(name);
    textureSize = size;
  }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
  // Sizes the rectangle to the texture (when its size is known).
  void SetNativeSize();

  float GetPreferredSize(Axis a) const override;

 private:
  float fillAmount_ = 1;
};

enum class HorizontalWrapMode { Wrap, Overflow };

// A label. Rich-text tags stay in `text` verbatim. Headless metrics: every visible character
// advances half the font size plus `characterSpacing` hundredths of it; a line is the font size high.
class Text : public Graphic {
 public:
  LayoutInput<std::string> text{*this};
  LayoutInput<float> fontSize{*this, 36};
  LayoutInput<float> characterSpacing{*this, 0};
  LayoutInput<bool> richText{*this, true};
  // Where the window draws the text; the headless metrics do not depend on them. Centred unless
  // set: the game's labels are boxes around their text.
  TextAnchor alignment = TextAnchor::MiddleCenter;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

  // The text without rich-text tags.
  std::string GetParsedText() const;
  float GetPreferredSize(Axis a) const override;
};

}  // namespace engine::ui
