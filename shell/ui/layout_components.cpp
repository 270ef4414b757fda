/*
 * Fits the UI to the device by reading a size, deriving a ratio and writing anchors, a scale, a
 * fitter or a canvas scaler. The safe-area classes do this in Awake. After that, WatchScreen only
 * compares the screen with the values last recorded and raises the class's event when they differ.
 * The other components work when they start or are enabled, and a missing input leaves the layout
 * as it was.
 */
#include "shell/ui/layout_components.h"

#include <cmath>

#include "engine/ui/ui_system.h"
#include "shell/ui/rect_of.h"

using engine::Vector2;
using engine::ui::RectTransform;

namespace detail {

template <class Derived>
const engine::ui::ScreenInfo& SafeAreaWatch<Derived>::ScreenNow() const {
  return engine::ExtensionOf<engine::ui::UiSystem>(world()).screen();
}

template <class Derived>
void SafeAreaWatch<Derived>::Awake() {
  rectTransform = RectOf(this);
  if (!screenChangeVarsInitialized) RecordScreen();
  // Bound at compile time to the derived class, so ApplySafeArea needs no virtual. It reads
  // rectTransform, which must already be set by then.
  static_cast<Derived*>(this)->ApplySafeArea();
}

template <class Derived>
void SafeAreaWatch<Derived>::RecordScreen() {
  // Handlers added without an owner would outlive the world; a new world starts with none.
  engine::AddTeardownHook(&OnResolutionOrOrientationChanged, [] { OnResolutionOrOrientationChanged.Clear(); });
  const auto& s = ScreenNow();
  // Storing the present values keeps the first WatchScreen from raising the event for a screen
  // that has not changed.
  lastOrientation = s.orientation;
  lastResolution = {static_cast<float>(s.width), static_cast<float>(s.height)};
  lastSafeArea = s.EffectiveSafeArea();
  screenChangeVarsInitialized = true;
}

template <class Derived>
void SafeAreaWatch<Derived>::WatchScreen() {
  const auto& s = ScreenNow();
  Vector2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
  // A turn also stores the new size, so going from 1080x1920 to 1920x1080 in one frame raises the
  // event once and the size check below stays quiet. If the size follows in a later frame, the
  // event is raised again then.
  if (s.isMobile && s.orientation != lastOrientation) {
    lastOrientation = s.orientation;
    lastResolution = size;
    OnResolutionOrOrientationChanged.Invoke();
  }
  // A new safe area is only recorded; the anchors stay as they were applied at creation.
  if (!(s.EffectiveSafeArea() == lastSafeArea)) lastSafeArea = s.EffectiveSafeArea();
  if (!(size == lastResolution)) {
    lastResolution = size;
    OnResolutionOrOrientationChanged.Invoke();
  }
}

// The template's bodies live in this source file, so other files can link only to the
// instantiations named here. A further derived class needs its own line.
template class SafeAreaWatch<SafeAreaFit>;
template class SafeAreaWatch<SafeAreaFitNew>;

}  // namespace detail

namespace {
// The safe area as fractions of the nearest canvas's pixel size; false when there is nothing to fit.
bool SafeAnchors(const engine::Component* c, RectTransform* rt, Vector2& min, Vector2& max) {
  if (!rt) return false;
  engine::ui::Canvas* canvas = engine::ui::FindCanvas(rt);
  if (!canvas) return false;
  engine::Rect px = canvas->pixelRect();
  if (px.width <= 0 || px.height <= 0) return false;
  engine::Rect s = engine::ExtensionOf<engine::ui::UiSystem>(c->world()).screen().EffectiveSafeArea();
  // On a 1080x2400 canvas, a safe area at y 100 with full width and height 2200 gives min (0,
  // 0.042) and max (1, 0.958). The size check above keeps these divisions from meeting zero.
  min = {s.x / px.width, s.y / px.height};
  max = {(s.x + s.width) / px.width, (s.y + s.height) / px.height};
  return true;
}
}  // namespace

// ---------------------------------------------------------------- SafeAreaFit

void SafeAreaFit::ApplySafeArea() {
  Vector2 min, max;
  if (!SafeAnchors(this, rectTransform.get(), min, max)) return;
  rectTransform->SetAnchors(min, max);
}

void SafeAreaFitNew::ApplySafeArea() {
  Vector2 min, max;
  if (!SafeAnchors(this, rectTransform.get(), min, max)) return;
  rectTransform->SetAnchors({fitLeft ? min.x : 0.f, fitBottom ? min.y : 0.f}, {fitRight ? max.x : 1.f, fitTop ? max.y : 1.f});
}

// ---------------------------------------------------------------- FitInsideParent

void FitInsideParent::UpdateAll() {
  if (!parent || !content || !requiredHeigRect) return;
  requiredContentHeight = requiredHeigRect->sizeDelta().y + requiredHeightOffset;
  requiredContentWidth = requiredHeigRect->sizeDelta().x + requiredWidthOffset;
  // Height takes precedence: with both switches on, the width is not looked at.
  if (CheckHeight)
    ScaleHeightToFitIn();
  else if (CheckWidth)
    ScaleWidthToFitIn();
  if (!compensateRect.empty()) PerformCompensation();
}

void FitInsideParent::ScaleHeightToFitIn() {
  float h = parent->rect().height, required = requiredContentHeight;
  if (h >= required || required <= 0) return;
  // The overflow as a share of the required height. With 2000 required and a parent of 1800 it is
  // 0.1, so a scale of 1 becomes 0.9 and 2000 shrinks to exactly 1800. The x scale is then used
  // for all three axes, which makes the result uniform.
  ratioDiff = (required - h) / required;
  float s = content->localScale().x;
  s -= ratioDiff * s;
  content->SetLocalScale({s, s, s});
}

void FitInsideParent::ScaleWidthToFitIn() {
  float w = parent->rect().width, required = requiredContentWidth;
  if (w >= required || required <= 0) return;
  float ratio = (required - w) / required;  // by width, ratioDiff is left as it was
  float s = content->localScale().x;
  s -= ratio * s;
  content->SetLocalScale({s, s, s});
}

void FitInsideParent::PerformCompensation() {
  // Linear in the shrink: a ratioDiff of 0.06 adds 150 to both width and height, and 0.1 adds 250.
  float grow = ratioDiff / 0.06f * 150.f;
  for (auto& r : compensateRect)
    if (r) r->SetSizeDelta(r->sizeDelta() + Vector2{grow, grow});
}

// ---------------------------------------------------------------- SetAspectRatio

void SetAspectRatio::Start() {
  if (image) StartRoutine(FindAspectRatio());
}

engine::Routine SetAspectRatio::FindAspectRatio() {
  while (image && !image->hasSprite()) co_await engine::NextFrame{};
  // The wait can last many frames, so both references are tested again before use.
  if (!image || !fitter) co_return;
  Vector2 size = image->textureSize;
  if (size.x <= 0 || size.y <= 0) {
    engine::Console::Warning("The texture size of sprite '" + image->sprite + "' is not known; aspect ratio left as it was");
    co_return;
  }
  fitter->aspectRatio = size.x / size.y;
}

// ---------------------------------------------------------------- AutoScaler

void AutoScaler::Start() {
  const auto& screen = engine::ExtensionOf<engine::ui::UiSystem>(world()).screen();
  engine::Rect area = FitWithSafeArea ? screen.EffectiveSafeArea()
                                      : engine::Rect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  currentRatio = area.height / area.width;
  minRatio = minResolution.x / minResolution.y;
  maxRatio = maxResolution.x / maxResolution.y;
  SetRequiredScale();
}

void AutoScaler::SetRequiredScale() {
  // Equal reference ratios give no range to place the screen in: keep the scale.
  if (maxRatio == minRatio) return;
  // Linear interpolation without clamping. With ratios 1.5 to 2 and scales 1 to 1.2, a screen
  // ratio of 1.75 gives 1.1, while 2.25 lies outside the range and gives 1.3.
  float s = minScale + (maxScale - minScale) * (currentRatio - minRatio) / (maxRatio - minRatio);
  // A zero width or a zero reference y makes the ratios infinite or NaN, which the equality check
  // above can let through. Such a scale must not reach the transform.
  if (!std::isfinite(s)) return;
  transform()->SetLocalScale({s, s, 1});
}

// ---------------------------------------------------------------- CheckScaleModeChange

void CheckScaleModeChange::OnEnable() {
  const auto& screen = engine::ExtensionOf<engine::ui::UiSystem>(world()).screen();
  if (screen.width <= 0) return;
  float ratio = static_cast<float>(screen.height) / static_cast<float>(screen.width);
  // With a threshold of 1.6, a 1536x2048 screen (1.33) switches and a 1080x2400 one (2.22) does
  // not. The default threshold of 0 switches nothing.
  if (!(aspectRatioYToX > ratio)) return;
  auto* scaler = GetComponent<engine::ui::CanvasScaler>();
  if (!scaler) return;
  scaler->uiScaleMode = engine::ui::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = scaleFactor;
  if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->UpdateRect();
}
