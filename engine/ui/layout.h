#pragma once
// Automatic layout: layout groups place their children, fitters size their own rectangle.
// The UI system lays out at the end of each frame, parents before children, and looks only at the
// controllers marked since the last pass: changes of what a layout reads mark it (a rectangle's
// anchors, pivot and size, and the rectangles that follow it; the settings of controllers, layout
// elements and graphics; children made, destroyed, moved, reordered, activated or deactivated; a
// component added, enabled, disabled or destroyed; the screen, through the canvases). A marked
// controller lays out again only when its inputs differ from its last layout, so a tween may move
// a laid-out child until the layout's inputs change. ForceRebuildLayoutImmediate lays out a
// subtree at once.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_input.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Sizes a UI element asks for: the highest-priority opinion of its enabled layout elements
// (ties: the largest); 0 when none has one. Preferred is never below min. Within a layout pass
// each element's sizes are worked out once.
namespace LayoutUtility {
LayoutSizes GetSizes(const RectTransform* rt, Axis axis);
float GetMinSize(const RectTransform* rt, Axis axis);
float GetPreferredSize(const RectTransform* rt, Axis axis);
float GetFlexibleSize(const RectTransform* rt, Axis axis);
}  // namespace LayoutUtility

// Reads its own rectangle and layout sizes, its children's and its parent's rectangle; marks on
// those reach it. One that reads anything else calls SetDirty when that changes.
class LayoutController : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Lays out now.
  void Rebuild();
  // Lays out if the inputs changed since the last layout, or a rebuild was asked for.
  void RebuildIfChanged();
  // Lays out in the next pass, whether or not the inputs changed.
  void SetDirty();
  RectTransform* rectTransform() const;

 protected:
  virtual void CollectInputs(std::vector<double>& out) const = 0;
  virtual void ApplyLayout() = 0;

 private:
  friend class UiSystem;
  std::vector<double> lastInputs_;
  bool dirty_ = true;
  // Kept by the UI system: enabled and known to it, waiting for a pass, and the order of enabling
  // (controllers at one depth lay out in that order).
  bool registered_ = false;
  bool queued_ = false;
  std::uint64_t order_ = 0;
};

namespace LayoutRebuilder {
// Lays out every enabled controller of the subtree now, parents first.
void ForceRebuildLayoutImmediate(RectTransform* rt);
// Asks the controllers on `rt` and above it to lay out in the next pass.
void MarkLayoutForRebuild(RectTransform* rt);
}  // namespace LayoutRebuilder

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class LayoutGroup : public LayoutController, public ILayoutElement {
 public:
  LayoutInput<RectOffset> padding{*this};
  LayoutInput<TextAnchor> childAlignment{*this, TextAnchor::UpperLeft};

  // The children it places: active RectTransforms not marked ignoreLayout, in child order.
  std::vector<RectTransform*> rectChildren() const;

 protected:
  // 0 for left/top, 0.5 for the middle, 1 for right/bottom.
  float AlignmentFraction(Axis axis) const;
  // Places a child by its edge: `pos` from the parent's left edge or top edge, `size` along the axis.
  static void SetChildAlongAxis(RectTransform* child, Axis axis, float pos, float size);
  void CollectCommonInputs(std::vector<double>& out) const;
};

// A layout group whose automatic passes place nothing: its owner places the children when it
// chooses (from rectChildren(), padding and alignment). Its own sizes are those of no opinion.
class ManualLayoutGroup : public LayoutGroup {
 protected:
  void CollectInputs(std::vector<double>&) const override {}
  void ApplyLayout() override {}
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  LayoutInput<float> spacing{*this, 0};
  LayoutInput<bool> childForceExpandWidth{*this, true};
  LayoutInput<bool> childForceExpandHeight{*this, true};
  LayoutInput<bool> childControlWidth{*this, false};
  LayoutInput<bool> childControlHeight{*this, false};
  LayoutInput<bool> reverseArrangement{*this, false};

  float GetMinSize(Axis a) const override { return GetLayoutSizes(a).min; }
  float GetPreferredSize(Axis a) const override { return GetLayoutSizes(a).preferred; }
  float GetFlexibleSize(Axis a) const override { return GetLayoutSizes(a).flexible; }
  LayoutSizes GetLayoutSizes(Axis a) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void CollectInputs(std::vector<double>& out) const override;
  void ApplyLayout() override;

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  bool Controls(Axis a) const { return a == Axis::Horizontal ? childControlWidth : childControlHeight; }
  bool Expands(Axis a) const { return a == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight; }
  Axis along() const { return vertical_ ? Axis::Vertical : Axis::Horizontal; }
  ChildSizes SizesOf(const RectTransform* child, Axis a) const;
  std::vector<RectTransform*> Ordered() const;
  void LayOutAxis(Axis a);
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  LayoutInput<Vector2> cellSize{*this, {100, 100}};
  LayoutInput<Vector2> spacing{*this};
  LayoutInput<Corner> startCorner{*this, Corner::UpperLeft};
  LayoutInput<StartAxis> startAxis{*this, StartAxis::Horizontal};
  LayoutInput<Constraint> constraint{*this, Constraint::Flexible};
  LayoutInput<int> constraintCount{*this, 2};

  float GetMinSize(Axis a) const override;
  float GetPreferredSize(Axis a) const override;

 protected:
  void CollectInputs(std::vector<double>& out) const override;
  void ApplyLayout() override;

 private:
  // Columns and rows the children take at the current size.
  void CellCounts(int n, int& cols, int& rows) const;
};

class ContentSizeFitter : public LayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  LayoutInput<FitMode> horizontalFit{*this, FitMode::Unconstrained};
  LayoutInput<FitMode> verticalFit{*this, FitMode::Unconstrained};

 protected:
  void CollectInputs(std::vector<double>& out) const override;
  void ApplyLayout() override;
};

class AspectRatioFitter : public LayoutController {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  LayoutInput<AspectMode> aspectMode{*this, AspectMode::None};
  LayoutInput<float> aspectRatio{*this, 1};  // width / height

 protected:
  void CollectInputs(std::vector<double>& out) const override;
  void ApplyLayout() override;
};

}  // namespace engine::ui
