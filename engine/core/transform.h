#pragma once
// Transform: position, rotation and scale in a parent hierarchy. Every GameObject has one
// (UI objects have a RectTransform, which derives from it).
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override = default;

  // Local values. A RectTransform derives its local position from its anchored position.
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  // World values.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  void Translate(Vector3 d) { SetPosition(position() + d); }
  void Rotate(Vector3 euler) { localRotation_ = localRotation_ * Quaternion::Euler(euler); }
  void LookAt(Vector3 target) { SetRotation(Quaternion::LookRotation(target - position())); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and scale (as far as they can be kept).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  // "a/b/c" relative path of child names; nullptr when not found.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* t) const;
  void DetachChildren();

 private:
  friend class World;
  friend class GameObject;
  // The object was made under a parent, is about to leave its parent, was moved among its
  // siblings, activated or deactivated, is about to be destroyed, or one of its components came,
  // went, or was enabled or disabled. The UI's layout marks what it must look at again.
  virtual void OnHierarchyChanged() {}

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
