/*
 * Keeps the enabled cameras of a world in a registry and picks the main one from it. Cameras enter
 * the list in OnEnable and leave it in OnDisable; the tag and active state are read when Main is
 * asked, so changing a tag needs no new registration.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/screen.h"

namespace engine::render {

Camera* Camera::main() {
  World* world = CurrentWorldOrNull();
  if (!world) return nullptr;
  auto* registry = FindExtensionOf<CameraRegistry>(*world);
  return registry ? registry->Main() : nullptr;
}

CameraView Camera::View() const {
  CameraView v;
  v.position = transform()->position();
  v.rotation = transform()->rotation();
  v.fieldOfView = fieldOfView;
  v.nearClipPlane = nearClipPlane;
  v.farClipPlane = farClipPlane;
  return v;
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
  return WorldToScreenPoint(p, {static_cast<float>(ui::Screen::width()), static_cast<float>(ui::Screen::height())});
}

void Camera::OnEnable() {
  auto& list = ExtensionOf<CameraRegistry>(world()).enabled;
  // Removing this camera first keeps it in the list once, and a camera enabled again goes to the
  // end. Empty references go in the same pass.
  std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
  list.push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
  if (auto* registry = FindExtensionOf<CameraRegistry>(world()))
    std::erase_if(registry->enabled, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Camera* CameraRegistry::Main() const {
  for (const Ref<Camera>& c : enabled)
    if (c && c->isActiveAndEnabled() && c->gameObject()->CompareTag(Camera::kMainCameraTag)) return c.get();
  return nullptr;
}

}  // namespace engine::render
