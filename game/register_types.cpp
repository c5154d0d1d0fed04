#include "game/register_types.h"

namespace game {

// Every component type the scenes may name is registered here.
void registerAllTypes() {}

}  // namespace game
