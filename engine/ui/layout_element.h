#pragma once
// What a UI element asks of the layout: minimum, preferred and flexible sizes per axis.
// A negative value means "no opinion". LayoutElement overrides the others (higher priority).
// An element whose sizes change marks the layouts that read them (its settings are LayoutInputs;
// another element calls LayoutRebuilder::MarkLayoutForRebuild).
#include "engine/core/component.h"
#include "engine/ui/layout_input.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

struct LayoutSizes {
  float min = -1, preferred = -1, flexible = -1;
};

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float GetMinSize(Axis) const { return -1; }
  virtual float GetPreferredSize(Axis) const { return -1; }
  virtual float GetFlexibleSize(Axis) const { return -1; }
  // All three at once (elements that compute them together override this).
  virtual LayoutSizes GetLayoutSizes(Axis a) const { return {GetMinSize(a), GetPreferredSize(a), GetFlexibleSize(a)}; }
  virtual int layoutPriority() const { return 0; }
};

class LayoutElement : public Component, public ILayoutElement {
 public:
  LayoutInput<bool> ignoreLayout{*this, false};  // layout groups leave this child alone
  LayoutInput<float> minWidth{*this, -1}, minHeight{*this, -1};
  LayoutInput<float> preferredWidth{*this, -1}, preferredHeight{*this, -1};
  LayoutInput<float> flexibleWidth{*this, -1}, flexibleHeight{*this, -1};

  float GetMinSize(Axis a) const override { return a == Axis::Horizontal ? minWidth : minHeight; }
  float GetPreferredSize(Axis a) const override { return a == Axis::Horizontal ? preferredWidth : preferredHeight; }
  float GetFlexibleSize(Axis a) const override { return a == Axis::Horizontal ? flexibleWidth : flexibleHeight; }
  int layoutPriority() const override { return 1; }
};

}  // namespace engine::ui
