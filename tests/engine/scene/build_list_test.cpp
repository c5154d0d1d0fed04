/*
 * Reads build lists, which are JSON arrays of scene names whose position is the build index. One
 * test reads the game's own list and pins the indices and names that must not shift; the other
 * feeds in bad lists and checks that the error names the place and that the caller's list is left
 * as it was.
 */
#include "engine/scene/build_list.h"

#include <gtest/gtest.h>

#include "tests/engine/scene/scene_fixtures.h"

namespace engine {
namespace {

TEST(BuildListTest, TheGamesListHasEveryScene) {
  BuildList list;
  LoadResult r =
      BuildList::read(std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "content/build_list.json", list);
  ASSERT_TRUE(r.ok) << r.error;
  // The game's 19 scenes, then only sandbox scenes for development ("Sandbox." names), which
  // no index of the game reaches.
  ASSERT_GE(list.size(), 19);
  for (int i = 19; i < list.size(); ++i) {
    EXPECT_TRUE(list.nameAt(i)->starts_with("Sandbox.")) << *list.nameAt(i);
  }
  // The indices the game loads by number, and names it loads by name.
  const std::pair<int, const char*> expected[] = {
      {0, "1.MainScene"},    {1, "2.SelectionScene"}, {2, "4.ShopFront"},
      {3, "14.ClawMachine"}, {4, "3.Park"},           {9, "10.Shop"},
      {14, "13.MazeGame 1"}, {15, "13.MazeGame 2"},   {18, "LoadingScene"}};
  // Looked up both ways, since a name listed under the right index must also lead back to that
  // index.
  for (const auto& [index, name] : expected) {
    ASSERT_NE(list.nameAt(index), nullptr) << index;
    EXPECT_EQ(*list.nameAt(index), name) << "index " << index;
    EXPECT_EQ(list.indexOf(name), index) << name;
  }
  // The listed name has a space before the 1, and without it there is no match; a failed lookup
  // gives -1.
  EXPECT_EQ(list.indexOf("13.MazeGame1"), -1);
  EXPECT_EQ(list.nameAt(list.size()), nullptr);
  EXPECT_EQ(list.nameAt(-1), nullptr);
}

TEST(BuildListTest, BadListsAreRefusedWholeWithTheirPlace) {
  // Each expected text is just the beginning of the error: the last one stops at the bracket,
  // where the JSON parser's own words follow. Its column 6 is the closing bracket after the stray
  // comma in ["A",].
  const std::pair<const char*, const char*> cases[] = {
      {R"({"scenes": []})", "expected an array of scene names"},
      {R"(["A", 3])", "[1]: expected a scene name"},
      {R"(["A", ""])", "[1]: expected a scene name"},
      {R"(["A", "B", "A"])", "[2]: \"A\" is listed twice"},
      {R"(["A",])", "line 1, column 6: not valid JSON ("},
  };
  ScratchFolder scratch;
  for (const auto& [text, error] : cases) {
    auto file = scratch.write("build_list.json", text);
    // Starts with an entry, so that a refused read which had cleared or partly filled the list
    // would show.
    BuildList list({"Kept"});
    LoadResult r = BuildList::read(file, list);
    EXPECT_FALSE(r.ok) << text;
    const std::string expected = "build list " + file.generic_string() + ": " + error;
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(r.error.rfind(expected, 0), 0u)
        << text << "\n  expected: " << expected << "\n  actual:   " << r.error;
    EXPECT_EQ(list.names(), std::vector<std::string>{"Kept"});
  }
}

}  // namespace
}  // namespace engine
