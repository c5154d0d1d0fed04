// Any bytes as the park scenes' shared record file: loading it gives the record or one error; a
// record read keeps each scene's two lists of equal length, and writes out to text that reads
// back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/asset_store.h"
#include "fuzz/support/fuzz_support.h"
#include "game/scenes/scene_state_saver.h"

namespace {

constexpr const char* kPath = "fuzz/scene state Saver.json";
constexpr const char* kSceneKeys[] = {
    "3.Park",        "6.Boat",  "7.RollerVerticle",  "8.RollerCoaster",
    "9.FerrisWheel", "10.Shop", "6.1.BuildingScene", "6.2.BuildingScene"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startGame();
  fuzz::writeContentFile(kPath, fuzz::asText(data, size));
  std::string error;
  auto* record =
      engine::AssetStore::instance().load<game::SceneStateSaver>(nlohmann::json(kPath), error);
  if (!record) {
    if (error.empty()) std::abort();
  } else {
    for (const char* key : kSceneKeys) {
      game::SceneStateSaver::Arrangement a = record->arrangementFor(key);
      if (!a.positions || a.positions->size() != a.parents->size()) std::abort();
    }
    const nlohmann::json written = record->toJson();
    std::string again;
    auto reread = game::parseSceneStateSaver(written.dump(), again);
    if (!reread || reread->toJson() != written) std::abort();
  }
  fuzz::endInput();
  return 0;
}
