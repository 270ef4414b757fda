#pragma once
// What the windowed presenter draws of the 3D world: flat-coloured triangles, and triangles that
// show a picture (a letter on a block's face, a particle), seen through a camera view. Space is
// left-handed (x right, y up, z forward), as the designers' engine has it. Objects that show
// something derive from WorldDrawable; the view comes from the WorldCamera extension (the main
// Camera, or a view whoever owns the camera sets). Headless, nothing reads either.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/world_extension.h"

namespace engine::render {

struct CameraView {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float aspect = 0;  // the screen's width to height, when known: what lies off its sides is not drawn

  // The point in the camera's own space (z: distance in front of it).
  Vector3 WorldToView(Vector3 p) const;
  // Screen pixels (origin lower left) and z = distance in front; x and y mean something only for z > 0.
  Vector3 WorldToScreenPoint(Vector3 p, Vector2 screenSize) const;
};

// A picture the world's triangles show: a sprite by name, or a text (in white, fitted into a
// rectangle of TextAspect(text) to 1). Both are tinted by the triangle's colour.
struct WorldPicture {
  enum class Kind : std::uint8_t { Sprite, Text };
  Kind kind = Kind::Sprite;
  std::string name;  // the sprite, or the text
};
// Width to height of the rectangle a text picture is fitted into.
float TextAspect(std::string_view text);

// The world's pictures by number, from 1, for the world's life (letters and particle sprites: few).
class WorldPictures : public WorldExtension {
 public:
  explicit WorldPictures(World&) {}
  int Id(WorldPicture::Kind kind, std::string_view name);
  const WorldPicture* Find(int id) const;

 private:
  std::vector<WorldPicture> pictures_;
  std::unordered_map<std::string, int> ids_;
};

// The front face is the one seen winding clockwise; its normal is (b - a) x (c - a).
struct WorldTriangle {
  Vector3 a, b, c;
  Color color;
  bool twoSided = false;
  int layer = 0;  // lower layers are drawn first whatever their depth: a ground under what stands on it
  int picture = 0;  // a WorldPictures number: drawn with that picture, unshaded; 0: flat colour
  std::array<Vector2, 3> uv{};  // the corners' places on the picture (u right, v down, 0..1)
  float depthBias = 0;  // drawn as if this much nearer: a picture lying on a face
};

struct ScreenTriangle {
  Vector2 a, b, c;  // screen pixels, origin lower left
  Color color;      // shaded
  float depth = 0;  // mean distance in front of the camera
  int layer = 0;
  int picture = 0;
  std::array<Vector2, 3> uv{};
};

// Clips each triangle to the near plane (dropping what lies wholly past the far plane), drops back
// faces, shades each by how it faces the light, and returns them layer by layer, far to near
// within a layer (painter's order). A pictured triangle is kept whole or dropped: one that reaches
// behind the near plane or far off the screen is not drawn.
std::vector<ScreenTriangle> ProjectTriangles(const CameraView& view, Vector2 screenSize,
                                             const std::vector<WorldTriangle>& triangles);

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<std::array<int, 3>> triangles;  // indices into vertices; out-of-range ones are skipped
  // A box centred on the origin, its faces wound to be seen from outside.
  static Mesh Box(Vector3 size);
};

// A component that shows something in the 3D world.
class WorldDrawable : public Component {
 public:
  // Adds what it shows, in world space.
  virtual void AppendTriangles(std::vector<WorldTriangle>& out) const = 0;
  // What it shows seen through `view`: the same, unless it turns to face the camera.
  virtual void AppendSeenFrom(const CameraView& view, std::vector<WorldTriangle>& out) const {
    (void)view;
    AppendTriangles(out);
  }
};

// A mesh in one flat colour, placed by its object's transform.
class MeshShape : public WorldDrawable {
 public:
  std::shared_ptr<const Mesh> mesh;
  Color color = Color::white();
  bool twoSided = false;
  int layer = 0;

  void AppendTriangles(std::vector<WorldTriangle>& out) const override;
  // Nothing when the mesh lies wholly outside what the view sees.
  void AppendSeenFrom(const CameraView& view, std::vector<WorldTriangle>& out) const override;

 protected:
  // The mesh's corners in world space; false when there is no mesh.
  bool WorldVertices(std::vector<Vector3>& out) const;
};

// The view the world is seen through: `view` when it is set, else the world's main `Camera`
// (camera.h); none (nothing of the world is drawn) without either.
class WorldCamera : public WorldExtension {
 public:
  explicit WorldCamera(World& world) : world_(&world) {}
  std::function<std::optional<CameraView>()> view;
  std::optional<CameraView> Current() const;

 private:
  World* world_;
};

// What the world shows this frame: every active drawable through the current view, far to near.
std::vector<ScreenTriangle> CollectWorld(World& world, Vector2 screenSize);

}  // namespace engine::render
