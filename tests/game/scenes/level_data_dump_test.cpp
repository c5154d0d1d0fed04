/*
 * Checks the two printable forms of a level record, text and JSON, against one hand-filled sample.
 * The sample mixes ordinary values with awkward ones: NaN, infinity, a null name, quotes, a line
 * break and an empty array. The text is compared whole, the JSON by key order and by the spelling
 * of chosen members.
 */
#include "game/scenes/level_data_dump.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

// arrayOfPositionsZ is not set, so it shows the zeros the constructor leaves; the last size, 0,
// makes the state changer array empty.
MyLevelData sample() {
  MyLevelData d(2, 2, 1, 1, 0);
  d.arrayOfPositionsX = {0.1f, -2.5f};
  d.arrayOfPositionsY = {std::numeric_limits<float>::quiet_NaN(),
                         -std::numeric_limits<float>::infinity()};
  d.arrayOfLocalScaleX = {1.0f, 16777216.0f};
  d.arrayOfBaseSortingOrder = {7, -1};
  d.arrayOfSortingLayerName = {"Props \"A\"\n", std::nullopt};
  d.arrayOfIsAllowToDrag = {true, false};
  d.arrayOfActiveStatus = {false, true};
  d.arrayOfGeneratorObjectUsed = {3};
  d.arrayOfSwitcherObjectsUsed = {true};
  d.arrayOfStructure = {{0, -1}, {1, 0}};
  d.CameraX = 1.0e-7f;
  return d;
}

TEST(LevelDataDump, TextShowsEveryMemberOnItsLine) {
  // A line break inside a name becomes ? in the text, which keeps the member on one line; quotes
  // are not escaped.
  EXPECT_EQ(levelDataText(sample()),
            "arrayOfPositionsX [2]: 0.1, -2.5\n"
            "arrayOfPositionsY [2]: NaN, -Infinity\n"
            "arrayOfPositionsZ [2]: 0, 0\n"
            "arrayOfLocalScaleX [2]: 1, 16777216\n"
            "arrayOfBaseSortingOrder [2]: 7, -1\n"
            "arrayOfSortingLayerName [2]: \"Props \"A\"?\", null\n"
            "arrayOfIsAllowToDrag [2]: true, false\n"
            "arrayOfActiveStatus [2]: false, true\n"
            "arrayOfGeneratorObjectUsed [1]: 3\n"
            "arrayOfSwitcherObjectsUsed [1]: true\n"
            "arrayOfStateChangerObjectsUsed [0]:\n"
            "arrayOfStructure [2]: (0, -1), (1, 0)\n"
            "CameraX: 1e-07\n");
}

TEST(LevelDataDump, JsonKeepsOrderAndReadsBackToTheSameFloats) {
  const nlohmann::ordered_json json = levelDataJson(sample());
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  // Twelve arrays and then CameraX, so index 11 is the last array.
  ASSERT_EQ(keys.size(), 13u);
  EXPECT_EQ(keys.front(), "arrayOfPositionsX");
  EXPECT_EQ(keys[11], "arrayOfStructure");
  EXPECT_EQ(keys.back(), "CameraX");
  // 0.1f widened to a double would print as 0.10000000149011612.
  EXPECT_EQ(json["arrayOfPositionsX"].dump(), "[0.1,-2.5]") << "shortest decimals, not doubles";
  EXPECT_EQ(json["arrayOfPositionsY"].dump(), "[\"NaN\",\"-Infinity\"]");
  EXPECT_EQ(json["arrayOfSortingLayerName"].dump(), "[\"Props \\\"A\\\"\\n\",null]");
  EXPECT_EQ(json["arrayOfStructure"].dump(),
            "[{\"childIndex\":0,\"parentIndex\":-1},{\"childIndex\":1,\"parentIndex\":0}]");
  EXPECT_EQ(json["arrayOfSwitcherObjectsUsed"].dump(), "[true]");
  EXPECT_EQ(nlohmann::json::parse(json.dump())["CameraX"].get<float>(), 1.0e-7f);
}

}  // namespace
}  // namespace game
