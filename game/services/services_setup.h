#pragma once

#include "engine/core/world.h"

namespace game {

// How the app runs, as far as the outside services care.
struct ServiceOptions {
  // A window for a player. Otherwise a headless run (tests, scripts, the monkey): no link is
  // handed to the system (each is logged instead) and, unless `promotionServer` says where a
  // local one runs, the web counts as unreachable, so a run never depends on the network.
  bool window = false;
  bool promotionServer = false;
};

// Readies the game's outside services for a world the app has opened (its data folder and
// settings known): analytics to the data folder's file (nowhere when nothing may be saved), the
// stand-in advertising services, and the way out of the game through the grown-ups' gate.
void startServices(engine::World& world, const ServiceOptions& options);

}  // namespace game
