#pragma once

namespace game {

// Registers with the engine every component type the scenes may name, so scene files can make
// them by name. Called once at start-up by the app and by the tools that read scenes.
void registerAllTypes();

// Adds the game's own sections to every state dump (the drag state...). Called by the runs that
// write dumps.
void registerAllDumpSections();

// Adds every rule of play the monkey player checks after each frame: the engine's own and each
// subsystem's (see game/invariants.h). Calling again is harmless.
void registerAllInvariants();

}  // namespace game
