#include "engine/scene/template_shelf.h"

namespace engine {

TemplateShelf::TemplateShelf() : world_(std::make_unique<World>()) {
  holder_ = world_->createObject("templates");
  holder_->setActive(false);
}

void TemplateShelf::discard(const std::vector<Ref<GameObject>>& roots) {
  bool any = false;
  for (const auto& root : roots) {
    if (GameObject* go = root.get()) {
      world_->destroy(go);
      any = true;
    }
  }
  // A frame of the shelf's world frees what was marked; nothing on the shelf is awake to run.
  if (any) world_->step(0);
}

}  // namespace engine
