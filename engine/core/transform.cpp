/*
 * Keeps a tree of local positions, rotations and scales and derives world values on request by
 * walking up the parents, with nothing cached here. World setters convert their argument into the
 * parent's space and store the local result. Children are ordered in their parent's list and roots
 * in their scene's list, so changes of parent or order go through the World for roots.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition()) : localPosition(); }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion q) {
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

Vector3 Transform::lossyScale() const {
  // Scales multiply axis by axis up to the root: 2 under a parent of 3 gives 6. Rotation between
  // the levels is not taken into account.
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse order: translation, rotation, then scale. An axis scaled to 0
  // has no inverse and yields 0.
  Vector3 d = Quaternion::Inverse(rotation()) * (world - position());
  Vector3 s = lossyScale();
  auto div = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
  }
  if (Scene* s = gameObject()->scene()) {
    auto roots = s->GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int i) {
  std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (list) {
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    // The list is one shorter after the removal, so its size is the last valid place and i is the
    // final index.
    i = std::clamp(i, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + i, this);
    OnHierarchyChanged();
  } else {
    gameObject()->world().SetRootSiblingIndex(gameObject(), i);
  }
}

// Relies on the clamping in SetSiblingIndex; the number only has to exceed any real sibling count.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Each part selects the first living child of that name, without going back to try a namesake if a
// later part fails. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto* c : cur->children_)
      if (!c->gameObject()->destroyed() && c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as its own child, which lets SetParent refuse both itself and its descendants
// with one test.
bool Transform::IsChildOf(const Transform* t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == t) return true;
  return false;
}

void Transform::DetachChildren() {
  // A copy, because SetParent removes each child from children_.
  auto copy = children_;
  for (auto* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Console::Error("Cannot make '" + name() + "' a child of its own descendant '" + newParent->name() + "'");
    return;
  }
  GameObject* go = gameObject();
  World& w = go->world();
  // World values and the scene must be read before the links change, since they depend on the old
  // parents.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  bool wasActive = go->activeInHierarchy();
  Scene* oldScene = go->scene();

  OnHierarchyChanged();
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  } else {
    w.DetachRoot(go);
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
  } else {
    // An object that loses its parent becomes a root of the scene it was in.
    w.AttachRoot(go, oldScene);
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3; under 0 the world value is kept, as
    // no local scale could restore it.
    auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  w.OnParentChanged(go, wasActive);
  OnHierarchyChanged();
}

}  // namespace engine
