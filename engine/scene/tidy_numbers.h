#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Rewrites every number that came from a float (0.1f reads as 0.10000000149011612 once widened)
// as the shortest decimal that reads back as the same float, so saved scenes and state dumps
// show 0.1 and still load to exactly the value that was written.
void tidyNumbers(nlohmann::json& value);

}  // namespace engine
