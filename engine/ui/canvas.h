#pragma once
// Canvas: the root of a UI tree shown over the screen. A root canvas places its own rectangle on
// the screen (size = screen pixels / scale factor); its CanvasScaler picks the scale factor.
// CanvasGroup: alpha, interactable and blocks-raycasts for a subtree; groups nest.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/screen.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
 public:
  // Root canvases draw in ascending sorting order; a nested canvas with overrideSorting draws in a
  // layer of its own with its own order, else in its place in the parent's tree. Both may be
  // added and removed at run time (DestroyImmediate takes a layer away in the same frame).
  int sortingOrder = 0;
  bool overrideSorting = false;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The root canvas's scale factor (pixels per UI unit).
  float scaleFactor() const;
  // The screen in pixels, for every canvas of a tree.
  Rect pixelRect() const;
  // Places a root canvas's rectangle on the screen; nothing for nested canvases.
  void UpdateRect();

  void OnEnable() override;
  void OnDisable() override;
};

// Hit-testing of a nested canvas that sorts on its own: without an enabled raycaster on the same
// object its graphics are drawn but taps go through them. Root canvases are always hit-tested.
class GraphicRaycaster : public Component {};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How a screen of another shape than the reference is fitted: by a blend of its width and height
// ratios, or so that the whole reference rectangle shows (the canvas grows along the longer side).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;                   // constant pixel size
  Vector2 referenceResolution{1080, 1920};  // scale with screen size
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;            // 0 matches the width, 1 the height

  float ComputeScaleFactor(const ScreenInfo& screen) const;
  void OnEnable() override;
};

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the enabled groups on `t` and above it allow (up to a group that ignores its parents).
  static bool AllowsInteraction(const Transform* t);
  static bool AllowsRaycasts(const Transform* t);
  static float EffectiveAlpha(const Transform* t);

 private:
  float alpha_ = 1;
};

// The nearest enabled canvas on this object or above it (inactive objects included); nullptr if none.
Canvas* FindCanvas(const Transform* t);

}  // namespace engine::ui
