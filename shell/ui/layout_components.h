#pragma once
// Components that fit the portrait UI to the device: safe-area fits that also announce screen
// changes, a shrink-to-fit, an aspect ratio taken from a sprite, a scale by screen aspect ratio,
// and a canvas scale switch for wide screens. Editor values are public fields.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace detail {

// What both safe-area fits share: their rectangle, the screen they last saw, and their class's
// event. At creation each applies the safe area through its own ApplySafeArea.
template <class Derived>
class SafeAreaWatch : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> rectTransform;

  // Raised by each instance when the screen's size (or, on a phone or tablet, its orientation)
  // changes. One per class, shared by its instances.
  inline static engine::Event<> OnResolutionOrOrientationChanged;

  bool screenChangeVarsInitialized = false;
  engine::ui::ScreenOrientation lastOrientation = engine::ui::ScreenOrientation::Portrait;
  engine::Vector2 lastResolution;
  engine::Rect lastSafeArea;

  void Awake() override;

 protected:
  const engine::ui::ScreenInfo& ScreenNow() const;
  void RecordScreen();
  void WatchScreen();
};

}  // namespace detail

// Anchors its rectangle to the screen's safe area, once, at creation.
class SafeAreaFit : public detail::SafeAreaWatch<SafeAreaFit> {
 public:
  void Update() override { WatchScreen(); }
  void ApplySafeArea();
};

// As SafeAreaFit, each edge behind its switch (an edge switched off stays at the parent's edge).
class SafeAreaFitNew : public detail::SafeAreaWatch<SafeAreaFitNew> {
 public:
  bool fitTop = true;
  bool fitBottom = true;
  bool fitLeft = true;
  bool fitRight = true;

  void Update() override { WatchScreen(); }
  void ApplySafeArea();
};

// Shrinks `content` when the required size does not fit in `parent`, and enlarges the
// compensation rectangles to make up for it. Each call that still finds an overflow shrinks again.
class FitInsideParent : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> parent;
  engine::Ref<engine::ui::RectTransform> content;
  engine::Ref<engine::ui::RectTransform> requiredHeigRect;
  float requiredHeightOffset = 0;
  float requiredWidthOffset = 0;
  float requiredContentHeight = 0;
  float requiredContentWidth = 0;
  bool CheckHeight = true;
  bool CheckWidth = false;
  float ratioDiff = 0;
  std::vector<engine::Ref<engine::ui::RectTransform>> compensateRect;

  void Start() override { UpdateAll(); }
  void UpdateAll();
  void ScaleHeightToFitIn();
  void ScaleWidthToFitIn();
  void PerformCompensation();
};

// Sets the fitter's aspect ratio from the image's texture once the image has a sprite.
class SetAspectRatio : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::AspectRatioFitter> fitter;

  void Start() override;

 private:
  engine::Routine FindAspectRatio();
};

// Scales its object by where the screen's height / width lies between two reference ratios.
class AutoScaler : public engine::Component {
 public:
  float minScale = 1;
  float maxScale = 1;
  engine::Vector2 minResolution;
  engine::Vector2 maxResolution;
  float minRatio = 0;
  float maxRatio = 0;
  float currentRatio = 0;
  bool FitWithSafeArea = false;

  void Start() override;
  void SetRequiredScale();
};

// On a screen wider than `aspectRatioYToX` (height / width below it), switches the canvas scaler
// to a constant pixel size with `scaleFactor`. Never switches back.
class CheckScaleModeChange : public engine::Component {
 public:
  float aspectRatioYToX = 0;
  float scaleFactor = 1;

  void OnEnable() override;
};
