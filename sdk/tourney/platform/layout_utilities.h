#pragma once
// Small components of the SDK's screens: the tablet test, the canvas switch between phone and
// tablet scaling, a size limiter for one UI rectangle, and a spinner.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Tessil::Common::Utility {

class TabletDetect {
 public:
  // The screen's diagonal in inches; 0 when its density is not known.
  static float DeviceDiagonalSizeInInches();
  // A squarish screen (sides in a ratio under 1.5) with a diagonal over 6.5 inches. An unknown
  // density or an empty screen is not a tablet.
  static bool IsTablet();
};

class CanvasScaleChange : public engine::Component {
 public:
  engine::Ref<engine::ui::CanvasScaler> scaler;
  float value = 1;    // the tablet scale factor
  bool auto_ = false;  // run the tablet test when created

  void Awake() override;
  void TabletCheck();
  void SetToTabletView();
  void SetToTabletView(float factor);
  void SetToDefault();
};

// Keeps one rectangle's width and height within limits; a limit of 0 or less is no limit.
class RectSizeLimiter : public engine::ui::LayoutController {
 public:
  engine::Ref<engine::ui::RectTransform> rectTransform;

  engine::Vector2 maxSize() const { return maxSize_; }
  void SetMaxSize(engine::Vector2 v);
  engine::Vector2 minSize() const { return minSize_; }
  void SetMinSize(engine::Vector2 v);

  void SetLayoutHorizontal();
  void SetLayoutVertical();
  // Axes whose size this component set (and so drives).
  bool drivesWidth() const { return drivesWidth_; }
  bool drivesHeight() const { return drivesHeight_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void CollectInputs(std::vector<double>& out) const override;
  void ApplyLayout() override;

 private:
  void SetDirty();
  void LimitAxis(engine::ui::Axis axis, float maxValue, float minValue, bool& driven);
  engine::Vector2 maxSize_;
  engine::Vector2 minSize_;
  bool drivesWidth_ = false;
  bool drivesHeight_ = false;
};

}  // namespace Tessil::Common::Utility

namespace Tessil::Common {

// Spins about its own forward axis; a positive speed turns clockwise as seen from the front.
class Rotate : public engine::Component {
 public:
  float speed = 0;  // degrees per second
  void Update() override;
};

}  // namespace Tessil::Common
