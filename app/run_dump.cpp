#include "app/run_dump.h"

#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/state_dump.h"
#include "engine/setup/dump_sections.h"
#include "game/register_types.h"

namespace app {
namespace {

const char* kindName(engine::AudioRecord::Kind k) {
  switch (k) {
    case engine::AudioRecord::Kind::Play:
      return "play";
    case engine::AudioRecord::Kind::OneShot:
      return "oneShot";
    case engine::AudioRecord::Kind::Stop:
      return "stop";
  }
  return "?";
}

nlohmann::json runExtras(engine::World& world) {
  nlohmann::json sounds = nlohmann::json::array();
  for (const auto& r : world.system<engine::Audio>().records()) {
    sounds.push_back({{"kind", kindName(r.kind)},
                      {"clip", r.clip},
                      {"source", r.source},
                      {"time", r.gameTime},
                      {"loop", r.loop}});
  }
  nlohmann::json files = nlohmann::json::array();
  for (const auto& f : engine::writtenFiles()) files.push_back(f.string());
  return {{"sounds", sounds},
          {"sceneLoads", world.system<engine::SceneManager>().requestsJson()},
          {"filesWritten", files}};
}

}  // namespace

nlohmann::json runDump(engine::World& world) {
  engine::registerEngineDumpSections();
  game::registerAllDumpSections();
  return engine::dumpState(world, runExtras(world));
}

bool writeRunDump(engine::World& world, const std::filesystem::path& file) {
  // File names and log lines may hold bytes that are not UTF-8 (a name is any bytes); JSON text
  // must be, so such bytes show as U+FFFD rather than stopping the dump.
  const std::string text =
      runDump(world).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  return engine::writeWholeFile(file, text + "\n");
}

}  // namespace app
