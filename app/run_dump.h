#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/world.h"

namespace app {

// The state dump of a headless run: every object with its fields, collider bounds, animator
// state and running tweens, the drag state, the log, the sounds played, the scene loads, the
// events raised and the files written.
nlohmann::json runDump(engine::World& world);

// Writes runDump() to `file`; false when it cannot be written.
bool writeRunDump(engine::World& world, const std::filesystem::path& file);

}  // namespace app
