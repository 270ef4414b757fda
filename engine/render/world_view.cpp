#include "engine/render/world_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/core/transform.h"

namespace engine::render {

namespace {
// Light comes from above, a little from the left and from behind the usual race camera.
const Vector3 kToLight = Vector3{-0.35f, 1.f, -0.55f}.normalized();
constexpr float kAmbient = 0.55f;

float FocalLength(const CameraView& v, float screenHeight) {
  float half = Mathf::Clamp(v.fieldOfView, 1.f, 179.f) * 0.5f * Mathf::Deg2Rad;
  return screenHeight * 0.5f / std::tan(half);
}

// Keeps a convex screen polygon within half a screen around the screen: what lies farther out is
// never seen, and a rasteriser's fixed-point arithmetic need not cope with huge coordinates.
// A convex polygon of at most kMaxCorners corners (a triangle cut by the near plane and the band).
constexpr std::size_t kMaxCorners = 12;
struct Polygon {
  std::array<Vector2, kMaxCorners> p;
  std::size_t n = 0;
  void push_back(Vector2 v) {
    if (n < kMaxCorners) p[n++] = v;
  }
  std::size_t size() const { return n; }
  bool empty() const { return n == 0; }
  void clear() { n = 0; }
  Vector2 operator[](std::size_t i) const { return p[i]; }
};

void ClipToGuardBand(Polygon& poly, Vector2 screen) {
  const float lo[2] = {-0.5f * screen.x, -0.5f * screen.y}, hi[2] = {1.5f * screen.x, 1.5f * screen.y};
  Polygon next;
  for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
    const int axis = edge % 2;
    const bool upper = edge >= 2;
    auto inside = [&](Vector2 p) {
      float v = axis == 0 ? p.x : p.y;
      return upper ? hi[axis] - v : v - lo[axis];
    };
    next.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
      float ip = inside(p), iq = inside(q);
      if (ip >= 0) next.push_back(p);
      if ((ip >= 0) != (iq >= 0)) next.push_back(Vector2::LerpUnclamped(p, q, ip / (ip - iq)));
    }
    poly = next;
  }
}

Color Shade(Color c, float lambert) {
  float k = kAmbient + (1.f - kAmbient) * Mathf::Clamp01(lambert);
  return {c.r * k, c.g * k, c.b * k, c.a};
}
}  // namespace

Vector3 CameraView::WorldToView(Vector3 p) const { return Quaternion::Inverse(rotation) * (p - position); }

Vector3 CameraView::WorldToScreenPoint(Vector3 p, Vector2 screenSize) const {
  Vector3 v = WorldToView(p);
  float f = FocalLength(*this, screenSize.y);
  float z = std::max(v.z, 1e-6f);
  return {screenSize.x * 0.5f + v.x / z * f, screenSize.y * 0.5f + v.y / z * f, v.z};
}

std::vector<ScreenTriangle> ProjectTriangles(const CameraView& view, Vector2 screenSize,
                                             const std::vector<WorldTriangle>& triangles) {
  std::vector<ScreenTriangle> out;
  out.reserve(triangles.size());
  const float f = FocalLength(view, screenSize.y);
  const float nearZ = std::max(view.nearClipPlane, 1e-4f);
  auto project = [&](Vector3 v) {
    return Vector2{screenSize.x * 0.5f + v.x / v.z * f, screenSize.y * 0.5f + v.y / v.z * f};
  };
  for (const WorldTriangle& t : triangles) {
    Vector3 normal = Vector3::Cross(t.b - t.a, t.c - t.a).normalized();
    if (normal.sqrMagnitude() == 0) continue;  // degenerate
    bool facing = Vector3::Dot(normal, view.position - t.a) > 0;
    if (!facing) {
      if (!t.twoSided) continue;
      normal = -normal;
    }
    std::array<Vector3, 3> v{view.WorldToView(t.a), view.WorldToView(t.b), view.WorldToView(t.c)};
    if (v[0].z > view.farClipPlane && v[1].z > view.farClipPlane && v[2].z > view.farClipPlane) continue;
    // Clip to the near plane: the polygon keeps what lies in front of it (3 or 4 corners).
    std::array<Vector3, 4> poly;
    int n = 0;
    for (int i = 0; i < 3; ++i) {
      Vector3 p = v[static_cast<std::size_t>(i)], q = v[static_cast<std::size_t>((i + 1) % 3)];
      bool pIn = p.z >= nearZ, qIn = q.z >= nearZ;
      if (pIn) poly[static_cast<std::size_t>(n++)] = p;
      if (pIn != qIn) poly[static_cast<std::size_t>(n++)] = Vector3::LerpUnclamped(p, q, (nearZ - p.z) / (q.z - p.z));
    }
    if (n < 3) continue;
    Color shaded = Shade(t.color, Vector3::Dot(normal, kToLight));
    float depth = 0;
    for (int i = 0; i < n; ++i) depth += poly[static_cast<std::size_t>(i)].z;
    depth /= static_cast<float>(n);
    Polygon screen;
    for (int i = 0; i < n; ++i) screen.push_back(project(poly[static_cast<std::size_t>(i)]));
    ClipToGuardBand(screen, screenSize);
    for (std::size_t i = 1; i + 1 < screen.size(); ++i)
      out.push_back({screen[0], screen[i], screen[i + 1], shaded, depth, t.layer});
  }
  std::stable_sort(out.begin(), out.end(), [](const ScreenTriangle& x, const ScreenTriangle& y) {
    return x.layer != y.layer ? x.layer < y.layer : x.depth > y.depth;
  });
  return out;
}

Mesh Mesh::Box(Vector3 size) {
  Mesh m;
  Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i)
    m.vertices.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  // Each face: four corners around it and its outward direction; the winding is fixed below.
  struct Face {
    std::array<int, 4> corners;
    Vector3 out;
  };
  const Face faces[] = {{{0, 2, 6, 4}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}}, {{0, 1, 5, 4}, {0, -1, 0}},
                        {{2, 3, 7, 6}, {0, 1, 0}},  {{0, 1, 3, 2}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}}};
  for (const Face& face : faces) {
    for (std::array<int, 3> tri : {std::array<int, 3>{face.corners[0], face.corners[1], face.corners[2]},
                                   std::array<int, 3>{face.corners[0], face.corners[2], face.corners[3]}}) {
      Vector3 a = m.vertices[static_cast<std::size_t>(tri[0])], b = m.vertices[static_cast<std::size_t>(tri[1])],
              c = m.vertices[static_cast<std::size_t>(tri[2])];
      if (Vector3::Dot(Vector3::Cross(b - a, c - a), face.out) < 0) std::swap(tri[1], tri[2]);
      m.triangles.push_back(tri);
    }
  }
  return m;
}

void MeshShape::AppendTriangles(std::vector<WorldTriangle>& out) const {
  if (!mesh) return;
  const Transform* t = transform();
  const Vector3 pos = t->position(), scale = t->lossyScale();
  const Quaternion rot = t->rotation();
  const auto count = static_cast<int>(mesh->vertices.size());
  auto at = [&](int i) { return pos + rot * Vector3::Scale(scale, mesh->vertices[static_cast<std::size_t>(i)]); };
  for (const auto& tri : mesh->triangles) {
    if (std::any_of(tri.begin(), tri.end(), [&](int i) { return i < 0 || i >= count; })) continue;
    out.push_back({at(tri[0]), at(tri[1]), at(tri[2]), color, twoSided, layer});
  }
}

std::optional<CameraView> WorldCamera::Current() const {
  if (view) return view();
  auto* registry = FindExtensionOf<CameraRegistry>(*world_);
  if (Camera* main = registry ? registry->Main() : nullptr) return main->View();
  return std::nullopt;
}

std::vector<ScreenTriangle> CollectWorld(World& world, Vector2 screenSize) {
  std::optional<CameraView> view = ExtensionOf<WorldCamera>(world).Current();
  if (!view) return {};
  std::vector<WorldTriangle> triangles;
  for (WorldDrawable* d : world.FindObjectsOfType<WorldDrawable>())
    if (d->isActiveAndEnabled()) d->AppendTriangles(triangles);
  return ProjectTriangles(*view, screenSize, triangles);
}

}  // namespace engine::render
