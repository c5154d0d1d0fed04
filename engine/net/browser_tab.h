#pragma once

#include <string_view>

namespace engine {

// In the browser build: opens an already checked link in a new tab that cannot reach back into
// the game's page. Elsewhere there is no browser page to ask, and it returns false.
bool openInNewTab(std::string_view url);

}  // namespace engine
