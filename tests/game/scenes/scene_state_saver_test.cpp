/*
 * Checks how a scene's saved record is parsed, written back, looked up by scene key and shared
 * through the asset store. Parsing hands back either a whole record or a null pointer with an
 * error text, so the tests compare records by their JSON form and failures by exact wording. The
 * last test goes through the process-wide asset store, so it clears the shared record before and
 * after use.
 */
#include "game/scenes/scene_state_saver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/asset_store.h"
#include "engine/setup/engine_setup.h"
#include "game/register_types.h"

namespace game {
namespace {

// One damaged input and the exact error it must give; the wording is compared whole, so changing a
// message means changing its row here.
struct BadRecordCase {
  const char* text;
  const char* error;
};

TEST(SceneStateSaverTest, DamagedRecordIsRefusedWithAClearErrorAndNothingHalfRead) {
  // Several rows sit just past a limit: 4294967296 is 2^32, one more than 32 bits can hold, and
  // 1e300 is valid JSON but far beyond a float. The last row gives one position and no parent
  // names, so the two lists have lengths 1 and 0.
  const BadRecordCase cases[] = {
      {"", "not valid JSON"},
      {"[1, 2]", "expected an object of the record's fields"},
      {R"({"coinCounter": 3})", "unknown field \"coinCounter\""},
      {R"({"coinsCounter": 2.5})", "\"coinsCounter\": expected a whole 32-bit number"},
      {R"({"coinsCounter": 4294967296})", "\"coinsCounter\": expected a whole 32-bit number"},
      {R"({"DollToBeGenerated": [1, "two"]})",
       "\"DollToBeGenerated\": expected whole 32-bit numbers"},
      {R"({"arrayOfObjectParentForPark": "Bench"})",
       "\"arrayOfObjectParentForPark\": expected a list"},
      {R"({"arrayOfObjectPositionsForPark": [[1, 2]], "arrayOfObjectParentForPark": [""]})",
       "\"arrayOfObjectPositionsForPark\": expected [x, y, z] positions"},
      {R"({"arrayOfObjectPositionsForPark": [[1, 2, 1e300]], "arrayOfObjectParentForPark": [""]})",
       "\"arrayOfObjectPositionsForPark\": expected [x, y, z] positions"},
      {R"({"arrayOfObjectParentForShop": [3]})",
       "\"arrayOfObjectParentForShop\": expected names (strings)"},
      {R"({"arrayOfObjectPositionsForBoat": [[0, 0, 0]]})",
       "the positions and parent names of \"6.Boat\" differ in length"},
  };
  for (const BadRecordCase& c : cases) {
    std::string error;
    EXPECT_EQ(parseSceneStateSaver(c.text, error), nullptr) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(SceneStateSaverTest, RecordReadsBackWhatItWritesAndNotesAreSkipped) {
  SceneStateSaver written;
  // -0.5 and 3.25 are exact in binary, so comparing the JSON after a round trip needs no
  // tolerance.
  written.arrayOfObjectPositionsForShop = {{1, 2, 0}, {-0.5f, 3.25f, 0}};
  written.arrayOfObjectParentForShop = {"Shelf1", ""};
  written.DollToBeGenerated = {2, 0};
  written.coinsCounter = 7;
  nlohmann::json j = written.toJson();
  // An unknown field is normally refused, as the first test shows; the key "//" is the exception
  // and must leave no trace in the record read back.
  j["//"] = "a note";
  std::string error;
  auto read = parseSceneStateSaver(j.dump(), error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_EQ(read->toJson(), written.toJson());
  read->clear();
  EXPECT_EQ(read->toJson(), SceneStateSaver().toJson());
}

TEST(SceneStateSaverTest, EachOfTheEightScenesHasItsOwnPairAndOtherKeysNone) {
  SceneStateSaver record;
  const char* keys[] = {"3.Park",        "6.Boat",  "7.RollerVerticle",  "8.RollerCoaster",
                        "9.FerrisWheel", "10.Shop", "6.1.BuildingScene", "6.2.BuildingScene"};
  // Holds the address of each list found so far, so two keys wired to the same list fail even
  // though both return something.
  std::vector<const void*> seen;
  for (const char* key : keys) {
    SceneStateSaver::Arrangement a = record.arrangementFor(key);
    ASSERT_NE(a.positions, nullptr) << key;
    for (const void* s : seen) EXPECT_NE(s, a.positions) << key;
    seen.push_back(a.positions);
  }
  // Lookup is exact: a lower-case "p" finds nothing, and an unknown key gives null instead of some
  // default list.
  EXPECT_EQ(record.arrangementFor("3.park").positions, nullptr);
  EXPECT_EQ(record.arrangementFor("9.HorseRide").positions, nullptr);
  EXPECT_EQ(record.arrangementFor("").positions, nullptr);
  EXPECT_EQ(record.arrangementFor("3.Park").positions, &record.arrayOfObjectPositionsForPark);
  EXPECT_EQ(record.arrangementFor("6.Boat").parents, &record.arrayOfObjectParentForboat);
}

TEST(SceneStateSaverTest, ScenesNamingTheSameFileShareOneRecordThatStartsEmpty) {
  engine::registerEngineModules();
  registerAllTypes();
  engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  std::string error;
  nlohmann::json path = std::string(SceneStateSaver::kDefaultPath);
  auto* first = engine::AssetStore::instance().load<SceneStateSaver>(path, error);
  ASSERT_NE(first, nullptr) << error;
  first->clear();  // another test of this run may have used it
  EXPECT_EQ(first->toJson(), SceneStateSaver().toJson());
  first->coinsCounter = 3;
  // The same pointer must come back, which is how scenes naming one file see each other's changes.
  EXPECT_EQ(engine::AssetStore::instance().load<SceneStateSaver>(path, error), first);
  first->clear();
}

}  // namespace
}  // namespace game
