/*
 * Keeps a scene object's tag, active flag and component list in step with the world that tracks
 * them. Both ways of adding a component end in attachComponent, which sets its owner before
 * registering it with the world. Types a component requires are attached ahead of it.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  // The old index entry has to go while tag_ still holds the old tag.
  world_->unindexTag(*this);
  tag_ = std::move(tag);
  world_->indexTag(*this);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (destroyMarked_) return;
  Transform* p = transform_.parent();
  // A root has no parent to switch it off, so it counts as having an active one.
  world_->propagateActive(*this, !p || p->gameObject().activeInHierarchy());
}

Component* GameObject::getComponent(const TypeInfo& type) const {
  for (const auto& c : components_) {
    if (!c->destroyMarked_ && type.isInstance && type.isInstance(*c)) return c.get();
  }
  return nullptr;
}

Component* GameObject::addComponentOfType(const TypeInfo& type) {
  for (const auto& c : components_) {
    // Claiming clears the mark, so a second scene entry of the same type gets a new component.
    if (c->addedAsRequirement_ && c->type_ == &type && !c->destroyMarked_) {
      c->addedAsRequirement_ = false;
      return c.get();
    }
  }
  if (!type.create) return nullptr;
  std::unique_ptr<Component> made = type.create();
  made->type_ = &type;
  return addComponent(std::move(made));
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  // Requirements first, so the new component finds them when it wakes.
  if (component->type_) {
    for (const TypeInfo* req : component->type_->required) {
      // An instance already present meets the requirement.
      if (getComponent(*req) || !req->create) continue;
      std::unique_ptr<Component> made = req->create();
      made->type_ = req;
      made->addedAsRequirement_ = true;
      addComponent(std::move(made));
    }
  }
  return attachComponent(std::move(component));
}

Component* GameObject::attachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  world_->registerComponent(*c);
  return c;
}

}  // namespace engine
