/*
 * Registers the glass's reference to its machine under the name "machine".
 */
#include "game/park/jucie_glass.h"

#include "engine/core/field.h"

namespace game {

void JucieGlass::describe(engine::TypeBuilder<JucieGlass>& t) {
  engine::fields(t).field("machine", &JucieGlass::machine);
}

}  // namespace game
