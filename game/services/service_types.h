#pragma once

namespace game {

// Registers the component types of the advertising, analytics and cross-promotion services.
void registerServiceTypes();

}  // namespace game
