/*
 * Registers a rule that reads the counters of OutsideLinks and records one failure if either is
 * above zero.
 */
#include "game/services/service_invariants.h"

#include <string>

#include "game/invariants.h"
#include "game/services/outside_links.h"

namespace game {

void registerServiceInvariants() {
  addInvariant("nothing leaves the game", [](const InvariantContext& context, std::string_view rule,
                                             std::vector<InvariantFailure>& failures) {
    const auto* links = context.world.findSystem<OutsideLinks>();
    // A world without that system keeps the rule. The counters never go down, so a world that has
    // broken it fails at each later check.
    if (!links || (links->gatesPassed() == 0 && links->linksOpened() == 0)) return;
    failures.push_back({std::string(rule), "",
                        "a grown-ups' gate was passed " + std::to_string(links->gatesPassed()) +
                            " times and " + std::to_string(links->linksOpened()) +
                            " links went to the system"});
  });
}

}  // namespace game
