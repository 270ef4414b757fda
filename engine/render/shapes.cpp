/*
 * Builds shape outlines in the unit square and cuts the filled part out of them as triangle fans.
 * ShapeOutline makes the point list; WholeShape wraps it unchanged, while FilledShape clips it
 * against one line for horizontal and vertical fills and sweeps an angle around the centre for the
 * rest. The cuts rely on the outline being convex around the square's centre. Nothing is kept
 * between calls.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {
constexpr float kTwoPi = 2.f * Mathf::PI;
const Vector2 kCentre{0.5f, 0.5f};

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Angle in [0, 2 pi).
float Wrap(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// Where the ray from the centre at `angle` leaves the outline.
Vector2 RayHit(const std::vector<Vector2>& outline, float angle) {
  Vector2 d{std::cos(angle), std::sin(angle)};
  float best = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    Vector2 a = outline[i] - kCentre, b = outline[(i + 1) % outline.size()] - kCentre;
    Vector2 e = b - a;
    float den = Cross(d, e);
    // An edge parallel to the ray would divide by nearly zero, so it is left to its neighbours to
    // supply the hit.
    if (std::fabs(den) < 1e-9f) continue;
    float t = Cross(a, e) / den;  // distance along the ray
    float s = Cross(a, d) / den;  // position along the edge
    // The slack on s keeps a ray through a corner from slipping between two edges by rounding.
    // Straight up in a plain square, the top edge gives t = 0.5 and s = 0.5, so the hit is (0.5,
    // 1).
    if (t > 0 && s >= -1e-5f && s <= 1 + 1e-5f) best = std::max(best, t);
  }
  return kCentre + d * best;
}

// Keeps the part of a convex polygon where keep(p) >= 0 (keep is linear).
template <class F>
std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& poly, F keep) {
  std::vector<Vector2> out;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
    float kp = keep(p), kq = keep(q);
    if (kp >= 0) out.push_back(p);
    // An edge that changes sides adds its crossing: values 0.3 and -0.1 place it 0.3 / 0.4 = 0.75
    // of the way from p to q. One side is negative and the other is not, so the divisor cannot be
    // zero.
    if ((kp >= 0) != (kq >= 0)) out.push_back(Vector2::LerpUnclamped(p, q, kp / (kp - kq)));
  }
  return out;
}

// Both ends are included, so it adds steps + 1 points; steps must be above zero.
void AddArc(std::vector<Vector2>& out, Vector2 c, Vector2 r, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
  }
}
}  // namespace

float Fan::Area() const {
  float area = 0;
  ForEachTriangle([&](Vector2 a, Vector2 b, Vector2 c) { area += 0.5f * std::fabs(Cross(b - a, c - a)); });
  return area;
}

std::vector<Vector2> ShapeOutline(Shape shape, float width, float height, float radius) {
  std::vector<Vector2> out;
  if (shape == Shape::Circle) {
    AddArc(out, kCentre, {0.5f, 0.5f}, 0, kTwoPi, 48);
    out.pop_back();  // the last point repeats the first
    return out;
  }
  float w = std::max(width, 1e-3f), h = std::max(height, 1e-3f);
  float r = shape == Shape::Pill ? std::min(w, h) * 0.5f : shape == Shape::Rounded ? std::min(radius, std::min(w, h) * 0.5f) : 0.f;
  // Dividing the pixel radius by each side keeps corners round once the unit square is stretched.
  // A 100 x 40 pill has r = 20, ru = (0.2, 0.5) and 10 steps per corner.
  if (r < 0.5f) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Corner arcs, counter-clockwise from the lower right; a finer arc for a larger radius.
  Vector2 ru{r / w, r / h};
  int steps = std::clamp(static_cast<int>(r / 2.f), 4, 16);
  AddArc(out, {1 - ru.x, ru.y}, ru, -Mathf::PI / 2, 0, steps);
  AddArc(out, {1 - ru.x, 1 - ru.y}, ru, 0, Mathf::PI / 2, steps);
  AddArc(out, {ru.x, 1 - ru.y}, ru, Mathf::PI / 2, Mathf::PI, steps);
  AddArc(out, {ru.x, ru.y}, ru, Mathf::PI, Mathf::PI * 1.5f, steps);
  // A pill's arcs meet; drop the points they share.
  out.erase(std::unique(out.begin(), out.end(),
                        [](Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f; }),
            out.end());
  return out;
}

Fan WholeShape(const std::vector<Vector2>& outline) { return {kCentre, outline, true}; }

Fan FilledShape(const std::vector<Vector2>& outline, ui::Image::FillMethod method, int origin, bool clockwise,
                float amount) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0 || outline.size() < 3) return {kCentre, {}, true};
  if (amount >= 1) return WholeShape(outline);
  using M = ui::Image::FillMethod;
  if (method == M::Horizontal || method == M::Vertical) {
    bool horizontal = method == M::Horizontal;
    bool fromFar = origin == 1;  // right, or top
    auto poly = ClipHalfPlane(outline, [&](Vector2 p) {
      float c = horizontal ? p.x : p.y;
      // At amount 0.25 the near side keeps c <= 0.25 and the far side keeps c >= 0.75.
      return fromFar ? c - (1 - amount) : amount - c;
    });
    Vector2 centre;
    for (Vector2 p : poly) centre += p;
    if (!poly.empty()) centre = centre / static_cast<float>(poly.size());
    return {centre, std::move(poly), true};
  }
  // Radial: a sweep from the origin's side, clockwise or not.
  static constexpr float kOriginAngle[] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
  float start = kOriginAngle[std::clamp(origin, 0, 3)];
  float sweep = amount * kTwoPi;
  float dir = clockwise ? -1.f : 1.f;
  struct Point {
    float along;
    Vector2 p;
  };
  std::vector<Point> inside;
  for (Vector2 p : outline) {
    float a = std::atan2(p.y - kCentre.y, p.x - kCentre.x);
    // Measured from the start in the sweep's own direction, so sorting gives rim order for either
    // direction. Points exactly on the two limits are left out because RayHit adds those. A square
    // filled 0.25 clockwise from the bottom keeps only corner (0, 0), at pi / 4, between (0.5, 0)
    // and (0, 0.5).
    float along = Wrap(dir * (a - start));
    if (along > 0 && along < sweep) inside.push_back({along, p});
  }
  std::sort(inside.begin(), inside.end(), [](const Point& x, const Point& y) { return x.along < y.along; });
  Fan fan{kCentre, {}, false};
  fan.rim.push_back(RayHit(outline, start));
  for (const Point& p : inside) fan.rim.push_back(p.p);
  fan.rim.push_back(RayHit(outline, start + dir * sweep));
  return fan;
}

}  // namespace engine::render
