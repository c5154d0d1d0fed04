#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class World;

// Writes the world's objects back in the scene-file form, with the scene's own templates:
// fields through their declarations, references as {"ref": id} (or {"template": name}), assets
// as the scene file named them. Ids the file gave are kept; an object without one gets one made
// from its path, the same on every save. Loading the result gives the same world again, and
// saving that gives the same text.
nlohmann::json saveScene(World& world);

}  // namespace engine
