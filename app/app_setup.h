#pragma once

#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "platform/headless/run_options.h"

namespace app {

// Readies a world to run the game: every engine module and game type registered, the content
// and data folders, the settings, the screen size and the seed; then asks for the first scene
// (loaded at the end of the next frame). Returns false with `error` when the content is missing.
bool startGame(engine::World& world, const platform::RunOptions& options, std::string& error);

// Where the game opens until the title screen exists.
inline constexpr std::string_view kLivingRoomScene = "6.1.BuildingScene";

// The scene named by the options; else the title (build index 0) when it has a file, else the
// living room, else the build list's first scene that has a file.
std::string firstSceneName(engine::World& world, const platform::RunOptions& options);

}  // namespace app
