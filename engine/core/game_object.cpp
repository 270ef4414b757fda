/*
 * Holds an object's active flag and component list, reports changes to the World and then to the
 * transform, and walks the hierarchy for component searches. Activity is worked out by climbing
 * the parents on each call, so no cached value can go stale. Attach, SetActive and the walk use
 * transform_ unchecked, so it must be set first.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& w, std::string name) : world_(&w), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const { return world_->SceneOf(this); }

GameObject* GameObject::parentObject() const {
  return transform_ && transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parentObject())
    if (!g->activeSelf_) return false;
  return !destroyed();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on || destroyed()) return;
  // Read before the flag flips; afterwards the old state is lost.
  bool was = activeInHierarchy();
  activeSelf_ = on;
  world_->OnActiveChanged(this, was);
  transform_->OnHierarchyChanged();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* p = c.get();
  p->gameObject_ = this;
  components_.push_back(std::move(c));
  world_->OnComponentAttached(p);
  transform_->OnHierarchyChanged();
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(Component*)>& visit) const {
  // Ancestors are checked here only; below, a child's own flag is enough because its parent was
  // admitted.
  if (destroyed() || (!includeInactive && !activeInHierarchy())) return;
  // Explicit stack: hierarchy order without recursion.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    // Indexing survives a visit that adds components.
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (!c->destroyed() && !visit(c)) return;
    }
    auto& kids = g->transform_->children();
    // Reversed, so the first child is popped first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject* k = (*it)->gameObject();
      if (k->destroyed() || (!includeInactive && !k->activeSelf())) continue;
      stack.push_back(k);
    }
  }
}

}  // namespace engine
