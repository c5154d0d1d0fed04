#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (destroyMarked_) return;
  Transform* p = transform_.parent();
  world_->propagateActive(*this, !p || p->gameObject().activeInHierarchy());
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  world_->registerComponent(*c);
  return c;
}

}  // namespace engine
