/*
 * Finds the gate's component and takes a given object out of the two lists that may refer to it.
 * forgetEverywhere does both removals and needs an object that is still alive, because the second
 * one looks up its sprite.
 */
#include "game/park/park_lists.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "game/park/ticket_scene.h"
#include "game/scenes/main_controller.h"

namespace game::park {

TicketScene* ticketSceneIn(engine::World& world) {
  engine::GameObject* holder = world.find(TicketScene::kObjectName);
  return holder ? holder->getComponent<TicketScene>() : nullptr;
}

void leaveTicketList(engine::World& world, const engine::GameObject& object) {
  if (TicketScene* scene = ticketSceneIn(world)) {
    // Entries are matched by address, so other tickets made from the same prefab stay listed.
    std::erase_if(scene->ticketList,
                  [&](const engine::Ref<engine::GameObject>& t) { return t.get() == &object; });
  }
}

void stopListing(const engine::GameObject& object) {
  MainController* controller = MainController::instance.get();
  const auto* sprite = object.getComponent<engine::SpriteRenderer>();
  if (!controller || !sprite) return;
  // This list holds sprite renderers rather than game objects, hence the lookup above.
  std::erase_if(controller->arrayOfObjectsToDrag,
                [&](const engine::Ref<engine::SpriteRenderer>& s) { return s.get() == sprite; });
}

void forgetEverywhere(engine::World& world, const engine::GameObject& object) {
  leaveTicketList(world, object);
  stopListing(object);
}

}  // namespace game::park
