#pragma once

#include <vector>

#include "game/invariants.h"
#include "platform/headless/monkey_player.h"

namespace app {

// What both monkey runs print under their "monkey: FAILED ..." line: every broken rule with its
// object, the last lines of the log and the last steps played, so that a failure reads the same
// whichever run found it.
void printFailureDetails(const std::vector<game::InvariantFailure>& failures,
                         const platform::MonkeyPlayer& monkey);

}  // namespace app
