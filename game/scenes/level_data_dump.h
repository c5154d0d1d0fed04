#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/scenes/my_level_data.h"

// A saved scene record in readable form, for support and debugging (tools/dump_saved_scene).
namespace game {

// One line per member, in declaration order: "arrayOfPositionsX [3]: 1.5, -2, 0". Floats in
// their shortest exact form, names quoted, null names as null.
std::string levelDataText(const MyLevelData& data);

// The record as a JSON object with the members in declaration order. Floats are the shortest
// decimals that read back as the same float; NaN and infinities, which JSON lacks, are the
// strings "NaN", "Infinity" and "-Infinity".
nlohmann::ordered_json levelDataJson(const MyLevelData& data);

}  // namespace game
