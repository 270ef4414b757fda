#pragma once
// Camera: a perspective camera placed by its object's transform (it looks along its forward, +z).
// The main camera is the first enabled one, on an active object tagged "MainCamera", in the order
// they were enabled. While the world's WorldCamera has no view of its own set, the world is drawn
// through the main camera.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/world_view.h"

namespace engine::render {

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // The main camera of the current world; nullptr when there is none (or no world).
  static Camera* main();

  // What this camera sees from where its transform puts it.
  CameraView View() const;
  // Screen pixels (origin lower left) on the current screen (ui::Screen), z = distance in front.
  Vector3 WorldToScreenPoint(Vector3 p) const;
  Vector3 WorldToScreenPoint(Vector3 p, Vector2 screenSize) const { return View().WorldToScreenPoint(p, screenSize); }

  void OnEnable() override;
  void OnDisable() override;
};

// The enabled cameras of one world, in the order they were enabled.
class CameraRegistry : public WorldExtension {
 public:
  explicit CameraRegistry(World&) {}
  std::vector<Ref<Camera>> enabled;
  Camera* Main() const;
};

}  // namespace engine::render
