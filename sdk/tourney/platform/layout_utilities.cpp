/*
 * Fits the SDK's screens to the device and keeps one rectangle inside its limits. The tablet test
 * turns pixels and density into inches, and the canvas component picks its scaling mode from the
 * answer. The limiter works in two steps: a changed limit only marks the layout dirty, and the
 * sizes are corrected later, when ApplyLayout runs. The spinner stands apart and turns a little
 * each frame.
 */
#include "sdk/tourney/platform/layout_utilities.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/screen.h"

namespace Tessil::Common::Utility {

using engine::ui::Axis;
using engine::ui::ScaleMode;
using engine::ui::Screen;

float TabletDetect::DeviceDiagonalSizeInInches() {
  const float dpi = Screen::dpi();
  // Written as a negated test so that NaN is turned away too, before the divisions below.
  if (!(dpi > 0)) return 0;
  const float w = static_cast<float>(Screen::width()) / dpi;
  const float h = static_cast<float>(Screen::height()) / dpi;
  // Pythagoras on the sides in inches: 1536 x 2048 at 264 dpi is about 5.8 x 7.8, so 9.7.
  return std::sqrt(w * w + h * h);
}

bool TabletDetect::IsTablet() {
  const float a = static_cast<float>(Screen::width());
  const float b = static_cast<float>(Screen::height());
  const float shorter = std::min(a, b);
  if (!(shorter > 0)) return false;
  // Longer over shorter makes the result the same in portrait and landscape. 2048 x 1536 gives
  // 1.33 and passes; 2400 x 1080 gives 2.22 and fails whatever its size. Exactly 1.5 fails as
  // well.
  return std::max(a, b) / shorter < 1.5f && DeviceDiagonalSizeInInches() > 6.5f;
}

void CanvasScaleChange::Awake() {
  scaler = GetComponent<engine::ui::CanvasScaler>();
  if (auto_) TabletCheck();
}

void CanvasScaleChange::TabletCheck() {
  if (TabletDetect::IsTablet()) {
    SetToTabletView();
  } else {
    SetToDefault();
  }
}

void CanvasScaleChange::SetToTabletView() { SetToTabletView(value); }

void CanvasScaleChange::SetToTabletView(float factor) {
  if (!scaler) return;
  scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = factor;
}

void CanvasScaleChange::SetToDefault() {
  // scaleFactor keeps its last tablet value; only the mode changes back.
  if (scaler) scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
}

namespace {
bool Differs(engine::Vector2 a, engine::Vector2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  // Compares the squared distance, so points closer than about 0.00001 count as equal and cause no
  // new layout.
  return dx * dx + dy * dy >= 1e-10f;
}
}  // namespace

void RectSizeLimiter::SetMaxSize(engine::Vector2 v) {
  if (!Differs(v, maxSize_)) return;
  maxSize_ = v;
  SetDirty();
}

void RectSizeLimiter::SetMinSize(engine::Vector2 v) {
  if (!Differs(v, minSize_)) return;
  minSize_ = v;
  SetDirty();
}

// The minimum is applied last and so wins over a smaller maximum: width 120 with maximum 100 and
// minimum 150 becomes 100, then 150. The size is read anew for the second test. The flag is only
// ever raised here; OnDisable lowers it.
void RectSizeLimiter::LimitAxis(Axis axis, float maxValue, float minValue, bool& driven) {
  auto* rt = rectTransform.get();
  if (!rt) return;
  auto size = [&] { return axis == Axis::Horizontal ? rt->rect().width : rt->rect().height; };
  if (maxValue > 0 && size() > maxValue) {
    rt->SetSizeWithCurrentAnchors(axis, maxValue);
    driven = true;
  }
  if (minValue > 0 && size() < minValue) {
    rt->SetSizeWithCurrentAnchors(axis, minValue);
    driven = true;
  }
}

void RectSizeLimiter::SetLayoutHorizontal() { LimitAxis(Axis::Horizontal, maxSize_.x, minSize_.x, drivesWidth_); }

void RectSizeLimiter::SetLayoutVertical() { LimitAxis(Axis::Vertical, maxSize_.y, minSize_.y, drivesHeight_); }

void RectSizeLimiter::ApplyLayout() {
  SetLayoutHorizontal();
  SetLayoutVertical();
}

void RectSizeLimiter::CollectInputs(std::vector<double>& out) const {
  out.insert(out.end(), {maxSize_.x, maxSize_.y, minSize_.x, minSize_.y});
  if (auto* rt = rectTransform.get()) out.insert(out.end(), {rt->rect().width, rt->rect().height});
}

void RectSizeLimiter::SetDirty() {
  // While the component is inactive a new limit is just stored; OnEnable asks for the layout that
  // applies it.
  if (!isActiveAndEnabled()) return;
  LayoutController::SetDirty();
  if (rectTransform) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(rectTransform.get());
}

void RectSizeLimiter::OnEnable() {
  LayoutController::OnEnable();
  SetDirty();
}

void RectSizeLimiter::OnDisable() {
  drivesWidth_ = false;
  drivesHeight_ = false;
  // Marked directly, because SetDirty does nothing for an inactive component.
  if (rectTransform) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(rectTransform.get());
  LayoutController::OnDisable();
}

}  // namespace Tessil::Common::Utility

namespace Tessil::Common {

// Scaled by the frame time, so the pace does not depend on the frame rate: speed 90 over 0.02 s
// turns 1.8 degrees.
void Rotate::Update() { transform()->Rotate({0, 0, -speed * engine::Time::deltaTime()}); }

}  // namespace Tessil::Common
