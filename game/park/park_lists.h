#pragma once

#include "engine/core/game_object.h"
#include "engine/core/world.h"

// The lists that hold the park's tickets, coins, food and litter: the ticket machine's tickets
// waiting at the outlet and the scene controller's draggable objects. Whatever is about to be
// destroyed leaves both first, so no list ever keeps an entry for something gone.
namespace game {
class TicketScene;
}

namespace game::park {

// The gate's component, on the object named "ticketScene"; none when the scene has no gate.
TicketScene* ticketSceneIn(engine::World& world);

// Takes the object out of the gate's waiting tickets, if it is there.
void leaveTicketList(engine::World& world, const engine::GameObject& object);

// Takes the object's own sprite out of the scene controller's draggable objects (every
// occurrence), so it can no longer be picked.
void stopListing(const engine::GameObject& object);

// Both of the above.
void forgetEverywhere(engine::World& world, const engine::GameObject& object);

}  // namespace game::park
