#include "engine/render/render_system.h"

#include "engine/render/overlay.h"

namespace engine {

void RenderSystem::rebuild() {
  buildDrawList(world_, list_);
  for (const ScreenPass& pass : screenPasses_) pass(world_, list_.ui);
  if (Overlay* overlay = world_.findSystem<Overlay>()) {
    overlay->runPassOnce();
    list_.overlay = overlay->commandsInDrawOrder();
  }
}

}  // namespace engine
