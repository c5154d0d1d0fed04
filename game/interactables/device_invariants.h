#pragma once

namespace game {

// The rules the devices of a building scene keep in every frame of play: nothing shut in a
// closed locker can be taken out or dropped in, a fully open locker gives up all it holds once
// play is at rest, and a generator's pool holds only interactable objects that still exist.
void registerDeviceInvariants();

}  // namespace game
