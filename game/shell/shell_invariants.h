#pragma once

namespace game {

// The rules of the app shell kept in every frame of play: one background tune at a time.
void registerShellInvariants();

}  // namespace game
