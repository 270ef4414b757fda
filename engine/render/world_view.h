#pragma once
// What the windowed presenter draws of the 3D world: flat-coloured triangles seen through a
// camera view. Space is left-handed (x right, y up, z forward), as the designers' engine has it.
// Objects that show something derive from WorldDrawable; the view comes from the WorldCamera
// extension (the main Camera, or a view whoever owns the camera sets). Headless, nothing reads either.
#include <array>
#include <functional>
#include <memory>
#include <optional>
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

  // The point in the camera's own space (z: distance in front of it).
  Vector3 WorldToView(Vector3 p) const;
  // Screen pixels (origin lower left) and z = distance in front; x and y mean something only for z > 0.
  Vector3 WorldToScreenPoint(Vector3 p, Vector2 screenSize) const;
};

// The front face is the one seen winding clockwise; its normal is (b - a) x (c - a).
struct WorldTriangle {
  Vector3 a, b, c;
  Color color;
  bool twoSided = false;
  int layer = 0;  // lower layers are drawn first whatever their depth: a ground under what stands on it
};

struct ScreenTriangle {
  Vector2 a, b, c;  // screen pixels, origin lower left
  Color color;      // shaded
  float depth = 0;  // mean distance in front of the camera
  int layer = 0;
};

// Clips each triangle to the near plane (dropping what lies wholly past the far plane), drops back
// faces, shades each by how it faces the light, and returns them layer by layer, far to near
// within a layer (painter's order).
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
};

// A mesh in one flat colour, placed by its object's transform.
class MeshShape : public WorldDrawable {
 public:
  std::shared_ptr<const Mesh> mesh;
  Color color = Color::white();
  bool twoSided = false;
  int layer = 0;

  void AppendTriangles(std::vector<WorldTriangle>& out) const override;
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
