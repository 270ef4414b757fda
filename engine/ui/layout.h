#pragma once
// Automatic layout: layout groups place their children, fitters size their own rectangle.
// The UI system lays out at the end of each frame, parents before children; a controller lays out
// again only when what it reads changed (its size, its settings, its children and their sizes),
// so a tween may move a laid-out child until the layout's inputs change. ForceRebuildLayoutImmediate
// lays out a subtree at once.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_element.h"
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

class LayoutController : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Lays out now.
  void Rebuild();
  // Lays out if the inputs changed since the last layout, or a rebuild was asked for.
  void RebuildIfChanged();
  void SetDirty() { dirty_ = true; }
  RectTransform* rectTransform() const;

 protected:
  virtual void CollectInputs(std::vector<double>& out) const = 0;
  virtual void ApplyLayout() = 0;

 private:
  std::vector<double> lastInputs_;
  bool dirty_ = true;
};

namespace LayoutRebuilder {
// Lays out every enabled controller of the subtree now, parents first.
void ForceRebuildLayoutImmediate(RectTransform* rt);
// Asks the controllers on `rt` and above it to lay out in the next pass.
void MarkLayoutForRebuild(RectTransform* rt);
}  // namespace LayoutRebuilder

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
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
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The children it places: active RectTransforms not marked ignoreLayout, in child order.
  std::vector<RectTransform*> rectChildren() const;

 protected:
  // 0 for left/top, 0.5 for the middle, 1 for right/bottom.
  float AlignmentFraction(Axis axis) const;
  // Places a child by its edge: `pos` from the parent's left edge or top edge, `size` along the axis.
  static void SetChildAlongAxis(RectTransform* child, Axis axis, float pos, float size);
  void CollectCommonInputs(std::vector<double>& out) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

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

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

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
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 protected:
  void CollectInputs(std::vector<double>& out) const override;
  void ApplyLayout() override;
};

class AspectRatioFitter : public LayoutController {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;  // width / height

 protected:
  void CollectInputs(std::vector<double>& out) const override;
  void ApplyLayout() override;
};

}  // namespace engine::ui
