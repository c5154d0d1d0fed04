#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace game {

// What a check knows of the moment besides the world itself.
struct InvariantContext {
  engine::World& world;
  // Play is at rest: no finger, button or key has been down for a while and every tween that
  // ends has ended, so every drop has resolved and every wait of a touch has passed.
  bool settled = false;
};

// A broken rule: which rule, on which object (its path; "" for the world as a whole) and what
// was seen.
struct InvariantFailure {
  std::string rule;
  std::string object;
  std::string detail;
};

// Reports what breaks the rule into `failures`; `rule` is the name it was added under.
using InvariantCheck = std::function<void(const InvariantContext& context, std::string_view rule,
                                          std::vector<InvariantFailure>& failures)>;

// The rules every frame of play keeps, whatever the scene. Each game subsystem folder adds its
// own (see registerAllInvariants), and the monkey player checks every rule after every frame,
// so a new scene is covered without further work and a new subsystem only adds its rules.
// Adding a rule under a name already taken replaces it.
void addInvariant(std::string rule, InvariantCheck check);
void removeInvariant(std::string_view rule);
std::vector<std::string> invariantNames();
// Every rule, in the order added; empty when all hold.
std::vector<InvariantFailure> checkInvariants(const InvariantContext& context);

// The rules about the engine's objects themselves, whatever the game: no component's list
// holds an object destroyed since; every transform is finite.
void registerEngineInvariants();

}  // namespace game
