/*
 * Turns the world's drawables into a list of 2D triangles ready to paint. CollectWorld asks
 * WorldCamera for a view, lets each active drawable append world triangles, and hands them to
 * ProjectTriangles, which culls, clips, shades, projects and sorts them. Triangles with a picture
 * take a separate path that keeps them whole and unshaded. The list of drawables and the triangle
 * buffer live in a world extension and are reused from frame to frame. Later triangles are meant
 * to cover earlier ones, so the final sort matters as much as the projection.
 */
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
// The share of its colour a face keeps when it is turned away from the light.
constexpr float kAmbient = 0.55f;

// Pixels per unit of x/z or y/z: 60 degrees on a screen 1000 high gives 500 / tan(30°), about 866.
// The clamp keeps the tangent finite and above zero.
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
    // Corners past the limit are dropped. Clipping stays below it: at most 4 corners from the near
    // plane plus one for each of the 4 band edges makes 8.
    if (n < kMaxCorners) p[n++] = v;
  }
  std::size_t size() const { return n; }
  bool empty() const { return n == 0; }
  void clear() { n = 0; }
  Vector2 operator[](std::size_t i) const { return p[i]; }
};

// Cuts the polygon against one band edge after another, each pass working on what the last one
// left. For a 1000 by 2000 screen the band runs from -500 to 1500 in x and from -1000 to 3000 in
// y.
void ClipToGuardBand(Polygon& poly, Vector2 screen) {
  const float lo[2] = {-0.5f * screen.x, -0.5f * screen.y}, hi[2] = {1.5f * screen.x, 1.5f * screen.y};
  bool within = true;  // the usual case: nothing to cut
  for (std::size_t i = 0; i < poly.size() && within; ++i)
    within = poly[i].x >= lo[0] && poly[i].x <= hi[0] && poly[i].y >= lo[1] && poly[i].y <= hi[1];
  if (within) return;
  Polygon next;
  for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
    const int axis = edge % 2;
    const bool upper = edge >= 2;
    // Signed distance to the edge, positive on the side that is kept.
    auto inside = [&](Vector2 p) {
      float v = axis == 0 ? p.x : p.y;
      return upper ? hi[axis] - v : v - lo[axis];
    };
    next.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
      float ip = inside(p), iq = inside(q);
      if (ip >= 0) next.push_back(p);
      // The edge is crossed between p and q. The two distances fall on different sides of the
      // test, so the divisor is not zero: 30 and -10 cut at 30 / 40 = 0.75 of the way.
      if ((ip >= 0) != (iq >= 0)) next.push_back(Vector2::LerpUnclamped(p, q, ip / (ip - iq)));
    }
    poly = next;
  }
}

// Scales brightness between the ambient floor and full: a lambert of 0.5 gives 0.55 + 0.45 * 0.5 =
// 0.775. Alpha is left alone.
Color Shade(Color c, float lambert) {
  float k = kAmbient + (1.f - kAmbient) * Mathf::Clamp01(lambert);
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// A pictured triangle: whole in front of the near plane and within the guard band, or nothing.
void ProjectPictured(const CameraView& view, Vector2 screen, float f, float nearZ, const WorldTriangle& t,
                     std::vector<ScreenTriangle>& out) {
  const Vector3 normal = Vector3::Cross(t.b - t.a, t.c - t.a);
  if (normal.sqrMagnitude() == 0) return;
  // The normal must point towards the eye; otherwise only a two-sided triangle goes on.
  if (!t.twoSided && Vector3::Dot(normal, view.position - t.a) <= 0) return;
  std::array<Vector3, 3> v{view.WorldToView(t.a), view.WorldToView(t.b), view.WorldToView(t.c)};
  ScreenTriangle s;
  Vector2* corners[3] = {&s.a, &s.b, &s.c};
  float depth = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    // Tested before the division below, so z is at least nearZ there. One corner out of range
    // drops the whole triangle, because its uv is not recomputed for a cut shape.
    if (v[i].z < nearZ || v[i].z > view.farClipPlane) return;
    const Vector2 p{screen.x * 0.5f + v[i].x / v[i].z * f, screen.y * 0.5f + v[i].y / v[i].z * f};
    if (p.x < -0.5f * screen.x || p.x > 1.5f * screen.x || p.y < -0.5f * screen.y || p.y > 1.5f * screen.y) return;
    *corners[i] = p;
    depth += v[i].z;
  }
  s.color = t.color;
  // The bias makes a picture sort after the face it lies on: at mean depth 10 with a bias of 0.1
  // it counts as 9.9 and is drawn later.
  s.depth = depth / 3 - t.depthBias;
  s.layer = t.layer;
  s.picture = t.picture;
  s.uv = t.uv;
  out.push_back(s);
}
}  // namespace

float TextAspect(std::string_view text) {
  int characters = 0;
  // Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): "né" is three bytes
  // but two characters, giving 1.4. Empty text counts as one character, so the width is never
  // zero.
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return 0.7f * static_cast<float>(std::max(1, characters));
}

int WorldPictures::Id(WorldPicture::Kind kind, std::string_view name) {
  // The prefix keeps a sprite and a text of the same name apart.
  std::string key(1, kind == WorldPicture::Kind::Sprite ? 's' : 't');
  key += name;
  if (auto it = ids_.find(key); it != ids_.end()) return it->second;
  pictures_.push_back({kind, std::string(name)});
  // Taken after the push, so the first number is 1 and 0 stays free to mean no picture.
  const int id = static_cast<int>(pictures_.size());
  ids_.emplace(std::move(key), id);
  return id;
}

// The pointer goes into a vector that Id() can grow, so don't hold it across a call that may add a
// picture.
const WorldPicture* WorldPictures::Find(int id) const {
  return id >= 1 && static_cast<std::size_t>(id) <= pictures_.size() ? &pictures_[static_cast<std::size_t>(id - 1)] : nullptr;
}

Vector3 CameraView::WorldToView(Vector3 p) const { return Quaternion::Inverse(rotation) * (p - position); }

Vector3 CameraView::WorldToScreenPoint(Vector3 p, Vector2 screenSize) const {
  Vector3 v = WorldToView(p);
  float f = FocalLength(*this, screenSize.y);
  // Avoids dividing by zero or a negative distance; the true z is still returned, so the caller
  // can tell that the point is behind.
  float z = std::max(v.z, 1e-6f);
  return {screenSize.x * 0.5f + v.x / z * f, screenSize.y * 0.5f + v.y / z * f, v.z};
}

std::vector<ScreenTriangle> ProjectTriangles(const CameraView& view, Vector2 screenSize,
                                             const std::vector<WorldTriangle>& triangles) {
  std::vector<ScreenTriangle> out;
  out.reserve(triangles.size());
  const float f = FocalLength(view, screenSize.y);
  // Even a near plane of zero or less leaves a positive z to divide by.
  const float nearZ = std::max(view.nearClipPlane, 1e-4f);
  auto project = [&](Vector3 v) {
    return Vector2{screenSize.x * 0.5f + v.x / v.z * f, screenSize.y * 0.5f + v.y / v.z * f};
  };
  // Worked out once here; WorldToView would invert the rotation again for every corner.
  const Quaternion toView = Quaternion::Inverse(view.rotation);
  auto inView = [&](Vector3 p) { return toView * (p - view.position); };
  for (const WorldTriangle& t : triangles) {
    if (t.picture != 0) {
      ProjectPictured(view, screenSize, f, nearZ, t, out);
      continue;
    }
    Vector3 normal = Vector3::Cross(t.b - t.a, t.c - t.a);
    if (normal.sqrMagnitude() == 0) continue;  // degenerate
    bool facing = Vector3::Dot(normal, view.position - t.a) > 0;
    if (!facing) {
      if (!t.twoSided) continue;
      // A two-sided face seen from behind is lit as if its normal pointed at the viewer.
      normal = -normal;
    }
    normal = normal.normalized();
    std::array<Vector3, 3> v{inView(t.a), inView(t.b), inView(t.c)};
    // Only a triangle wholly past the far plane goes; one that straddles it is kept uncut.
    if (v[0].z > view.farClipPlane && v[1].z > view.farClipPlane && v[2].z > view.farClipPlane) continue;
    // Clip to the near plane: the polygon keeps what lies in front of it (3 or 4 corners).
    std::array<Vector3, 4> poly;
    int n = 0;
    for (int i = 0; i < 3; ++i) {
      Vector3 p = v[static_cast<std::size_t>(i)], q = v[static_cast<std::size_t>((i + 1) % 3)];
      bool pIn = p.z >= nearZ, qIn = q.z >= nearZ;
      if (pIn) poly[static_cast<std::size_t>(n++)] = p;
      // The edge crosses the near plane: with nearZ 0.3, p.z 0.1 and q.z 0.5, the cut is halfway.
      if (pIn != qIn) poly[static_cast<std::size_t>(n++)] = Vector3::LerpUnclamped(p, q, (nearZ - p.z) / (q.z - p.z));
    }
    if (n < 3) continue;
    Color shaded = Shade(t.color, Vector3::Dot(normal, kToLight));
    // Averaged over the corners left after the near cut, so corners behind the camera don't pull
    // it. Every piece of the fan below shares this depth.
    float depth = 0;
    for (int i = 0; i < n; ++i) depth += poly[static_cast<std::size_t>(i)].z;
    depth /= static_cast<float>(n);
    Polygon screen;
    for (int i = 0; i < n; ++i) screen.push_back(project(poly[static_cast<std::size_t>(i)]));
    ClipToGuardBand(screen, screenSize);
    // Splits the convex polygon into a fan around corner 0: four corners give (0, 1, 2) and (0, 2,
    // 3). Fewer than three corners give nothing.
    for (std::size_t i = 1; i + 1 < screen.size(); ++i)
      out.push_back({screen[0], screen[i], screen[i + 1], shaded, depth, t.layer});
  }
  // Sorted by small keys, then placed in order: moving whole triangles while sorting costs more.
  struct Key {
    int layer;
    float depth;
    std::uint32_t index;
  };
  std::vector<Key> keys(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) keys[i] = {out[i].layer, out[i].depth, static_cast<std::uint32_t>(i)};
  std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
    if (x.layer != y.layer) return x.layer < y.layer;
    if (x.depth != y.depth) return x.depth > y.depth;
    // std::sort doesn't keep equal items in order, so without the index ties could change places.
    return x.index < y.index;  // as given, when nothing else tells them apart
  });
  std::vector<ScreenTriangle> sorted;
  sorted.reserve(out.size());
  for (const Key& k : keys) sorted.push_back(out[k.index]);
  return sorted;
}

Mesh Mesh::Box(Vector3 size) {
  Mesh m;
  Vector3 h = size * 0.5f;
  // The bits of i choose the signs for x, y and z: corner 5 (binary 101) is +x, -y, +z.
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
      // Swapping two corners reverses the winding when the normal points into the box.
      if (Vector3::Dot(Vector3::Cross(b - a, c - a), face.out) < 0) std::swap(tri[1], tri[2]);
      m.triangles.push_back(tri);
    }
  }
  return m;
}

bool MeshShape::WorldVertices(std::vector<Vector3>& out) const {
  out.clear();
  if (!mesh) return false;
  const Transform* t = transform();
  const Vector3 pos = t->position(), scale = t->lossyScale();
  const Quaternion rot = t->rotation();
  // Scale first, then rotate, then move; another order would skew or misplace the mesh.
  for (Vector3 v : mesh->vertices) out.push_back(pos + rot * Vector3::Scale(scale, v));
  return true;
}

void MeshShape::AppendTriangles(std::vector<WorldTriangle>& out) const {
  // Scratch space kept between calls to save allocations; WorldVertices clears it first.
  thread_local std::vector<Vector3> at;
  if (!WorldVertices(at)) return;
  const auto count = static_cast<int>(at.size());
  for (const auto& tri : mesh->triangles) {
    if (std::any_of(tri.begin(), tri.end(), [&](int i) { return i < 0 || i >= count; })) continue;
    out.push_back({at[static_cast<std::size_t>(tri[0])], at[static_cast<std::size_t>(tri[1])],
                   at[static_cast<std::size_t>(tri[2])], color, twoSided, layer});
  }
}

void MeshShape::AppendSeenFrom(const CameraView& view, std::vector<WorldTriangle>& out) const {
  thread_local std::vector<Vector3> at;
  if (!WorldVertices(at) || at.empty()) return;
  // Outside when every corner lies beyond one side of what the view sees.
  const Quaternion toView = Quaternion::Inverse(view.rotation);
  const float tanY = std::tan(Mathf::Clamp(view.fieldOfView, 1.f, 179.f) * 0.5f * Mathf::Deg2Rad);
  // An unknown aspect gives -1, which turns the two side tests off.
  const float tanX = view.aspect > 0 ? tanY * view.aspect : -1.f;
  // Each flag survives only while every corner is beyond that one plane. A mesh past no single
  // plane is kept even if it is not visible, and clipping deals with it later.
  bool nearOut = true, farOut = true, left = true, right = true, below = true, above = true;
  for (Vector3 p : at) {
    const Vector3 v = toView * (p - view.position);
    nearOut = nearOut && v.z < view.nearClipPlane;
    farOut = farOut && v.z > view.farClipPlane;
    below = below && v.y < -v.z * tanY;
    above = above && v.y > v.z * tanY;
    if (tanX > 0) {
      left = left && v.x < -v.z * tanX;
      right = right && v.x > v.z * tanX;
    }
  }
  if (nearOut || farOut || below || above || (tanX > 0 && (left || right))) return;
  AppendTriangles(out);
}

std::optional<CameraView> WorldCamera::Current() const {
  // A `view` that is set has the last word: when it returns nothing, the main camera is not tried.
  if (view) return view();
  auto* registry = FindExtensionOf<CameraRegistry>(*world_);
  if (Camera* main = registry ? registry->Main() : nullptr) return main->View();
  return std::nullopt;
}

namespace {
// Every drawable of the world, active or not, looked for again only once components were added:
// walking every object's components each frame costs more than drawing some of them.
class Drawables : public WorldExtension {
 public:
  explicit Drawables(World&) {}
  // A count that a new world won't have, so the first call does the search.
  std::uint64_t attached = ~std::uint64_t{0};
  std::vector<Ref<WorldDrawable>> all;
  std::vector<WorldTriangle> triangles;  // scratch
};
}  // namespace

std::vector<ScreenTriangle> CollectWorld(World& world, Vector2 screenSize) {
  std::optional<CameraView> view = ExtensionOf<WorldCamera>(world).Current();
  if (!view) return {};
  // Replaces whatever aspect the view brought, so side culling matches the screen being drawn.
  if (screenSize.y > 0) view->aspect = screenSize.x / screenSize.y;
  auto& drawables = world.Extension<Drawables>();
  if (drawables.attached != world.componentsAttached()) {
    drawables.all.clear();
    // Inactive ones are included because switching one on later adds no component and so wouldn't
    // trigger a new search.
    for (WorldDrawable* d : world.FindObjectsOfType<WorldDrawable>(true)) drawables.all.emplace_back(d);
    drawables.attached = world.componentsAttached();
  }
  std::vector<WorldTriangle>& triangles = drawables.triangles;
  triangles.clear();
  // The cached list can hold drawables that are gone or switched off, so both are checked each
  // frame.
  for (const Ref<WorldDrawable>& r : drawables.all)
    if (WorldDrawable* d = r.get(); d && d->isActiveAndEnabled()) d->AppendSeenFrom(*view, triangles);
  return ProjectTriangles(*view, screenSize, triangles);
}

}  // namespace engine::render
