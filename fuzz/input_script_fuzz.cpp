// Any bytes as an input script: parsing gives steps or one error, never a crash; every step
// parsed formats to a line that parses back to the same step; a short script that parses plays
// through the script player on a scene with a camera.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/run_dump.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/scene/scene_loader.h"
#include "engine/setup/pointer_picking.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/headless/input_script.h"
#include "platform/headless/script_player.h"

namespace {

// Longer plays only repeat frames; the parser is what the bytes steer.
constexpr float kMostSeconds = 10;
constexpr size_t kMostSteps = 200;

constexpr const char* kScene = R"({"scene": "Fuzz", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]}]})";

bool sameStep(const platform::ScriptStep& a, const platform::ScriptStep& b) {
  return a.kind == b.kind && a.seconds == b.seconds && a.point.x == b.point.x &&
         a.point.y == b.point.y && a.worldPoint == b.worldPoint && a.finger == b.finger &&
         a.button == b.button && a.path == b.path;
}

void checkFormatsBack(const std::vector<platform::ScriptStep>& steps) {
  for (const auto& step : steps) {
    const std::string line = platform::formatScriptStep(step);
    std::string error;
    auto again = platform::parseInputScript(line, error);
    if (!again || again->size() != 1 || !sameStep(step, again->front())) {
      std::fprintf(stderr, "line %d formats as \"%s\", which reads back %s\n", step.line,
                   line.c_str(), again ? "as another step" : error.c_str());
      std::abort();
    }
  }
}

void play(std::vector<platform::ScriptStep> steps) {
  float seconds = 0;
  for (const auto& s : steps) seconds += s.kind == platform::ScriptStep::Kind::Wait ? s.seconds : 0;
  if (seconds > kMostSeconds || steps.size() > kMostSteps) return;
  engine::World world;
  engine::installPointerPicking(world);
  if (!engine::SceneLoader::loadText(world, kScene, "scene fuzz").ok) std::abort();
  platform::ScriptPlayer player(world, 1.0f / 60);
  platform::ScriptPlayer::Hooks hooks;
  // A `dump` step writes the runner's dump, under its own name but only inside a scratch
  // folder: fuzzed bytes never pick where a file goes. Names are bytes; the dump must cope.
  const auto dumps = fuzz::scratchFolder() / "dumps";
  std::filesystem::create_directories(dumps);
  hooks.dump = [&dumps](engine::World& w, const std::string& path) {
    if (auto file = engine::childPath(dumps, path)) (void)app::writeRunDump(w, *file);
    return true;
  };
  player.playAll(steps, 0, hooks);
  std::error_code ignored;
  std::filesystem::remove_all(dumps, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startGame();
  std::string error;
  auto steps = platform::parseInputScript(fuzz::asText(data, size), error);
  if (!steps) {
    if (error.empty()) std::abort();
  } else {
    checkFormatsBack(*steps);
    play(std::move(*steps));
  }
  fuzz::endInput();
  return 0;
}
