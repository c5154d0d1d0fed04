/*
 * Adds a section of GameManager's values to the engine's world dumps, read when the callback runs
 * rather than at registration.
 */
#include "game/shell/game_values_dump.h"

#include "engine/scene/state_dump.h"
#include "game/shell/game_manager.h"

namespace game {

void registerGameValuesDumpSection() {
  // A function's static is initialised once, so later calls register nothing more.
  static const bool once = [] {
    engine::registerWorldDumpExtension([](engine::World&, nlohmann::json& dump) {
      const GameManager& values = GameManager::Instance();
      nlohmann::json dolls = nlohmann::json::array();
      // A missing picture is written as null, which keeps the later dolls at their places.
      for (const auto& doll : values.DollToBeGenerated)
        dolls.push_back(doll ? nlohmann::json(doll->name()) : nlohmann::json());
      dump["gameValues"] = {{"DollToBeGenerated", dolls},
                            {"AddCounter", values.AddCounter},
                            {"forRateUsCount", values.forRateUsCount}};
    });
    return true;
  }();
  (void)once;
}

}  // namespace game
