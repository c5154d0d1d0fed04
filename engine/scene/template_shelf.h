#pragma once

#include <memory>

#include "engine/core/world.h"

namespace engine {

// Where templates wait to be copied: a world of their own that never runs, under one inactive
// holder, so a template is never woken, drawn, found by look-ups or dumped with the scene, yet
// World::instantiate copies it as it was declared (active or not).
class TemplateShelf {
 public:
  TemplateShelf();
  TemplateShelf(const TemplateShelf&) = delete;
  TemplateShelf& operator=(const TemplateShelf&) = delete;

  World& world() { return *world_; }
  // Template roots are made under this transform.
  Transform& holder() { return holder_->transform(); }
  bool holds(const GameObject& object) const { return &object.world() == world_.get(); }
  // Destroys the templates now (the shelf's world has no frames to do it later).
  void discard(const std::vector<Ref<GameObject>>& roots);

 private:
  std::unique_ptr<World> world_;  // on the heap: systems and shelves may move
  GameObject* holder_;
};

}  // namespace engine
