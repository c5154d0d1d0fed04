/*
 * Runs checkContent on scratch folders with planted mistakes and compares the report it returns:
 * problems, warnings and counts. Files are written before the check is called, and messages
 * contain the scratch folder's path, so the expected texts are put together from it at run time.
 */
#include "engine/scene/content_check.h"

#include <gtest/gtest.h>

#include "tests/engine/scene/scene_fixtures.h"

namespace engine {
namespace {

using namespace scene_fixtures;

// Based on SceneTest because the copied scenes name fixture components and assets, whose types and
// loaders must be registered before they can be checked.
class ContentCheckTest : public SceneTest {};

TEST_F(ContentCheckTest, ReportsEachBadSceneMissingFileAndTemplate) {
  ScratchFolder scratch;
  for (const char* folder : {"scenes", "templates", "sounds", "art"}) {
    // Called without options, copy takes the files directly inside a folder but doesn't go down
    // into its subfolders.
    std::filesystem::copy(fixtureContent() / folder, scratch.path() / folder);
  }
  // Alpha and Beta are sound; Broken has a misspelt field, Missing has no file, and Renamed gets a
  // file that carries another name. The problems are expected in the order of this list, with the
  // template's after them.
  scratch.write("build_list.json", R"(["Alpha", "Beta", "Broken", "Missing", "Renamed"])");
  scratch.write("scenes/Renamed.json", R"({"scene": "OldName", "objects": []})");
  scratch.write("templates/props/bad.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})");

  ContentReport report = checkContent(scratch.path());

  const std::string root = scratch.path().generic_string();
  // Equals the five listed names, although one of them has no file.
  EXPECT_EQ(report.scenes, 5);
  EXPECT_EQ(report.templates, 2);
  EXPECT_EQ(
      report.problems,
      (std::vector<std::string>{
          "scene " + root +
              "/scenes/Broken.json: objects[0] \"Sofa\" > components[0] FixturePicture: unknown "
              "field \"sortingOrdr\"",
          "build list: scene \"Missing\" (build index 3) has no file " + root +
              "/scenes/Missing.json",
          "scene " + root +
              "/scenes/Renamed.json: calls itself \"OldName\" but the build list calls it "
              "\"Renamed\"",
          "template " + root +
              "/templates/props/bad.json: components[0] Nope: unknown component type \"Nope\"",
      }));
  EXPECT_TRUE(report.warnings.empty());
  // The check worked on the scratch folder, yet the shared store must still point at the root that
  // SetUp gave it.
  EXPECT_EQ(AssetStore::instance().contentRoot(), fixtureContent());
}

TEST_F(ContentCheckTest, UnbuiltScenesCanBeWarningsWhileBrokenOnesStayProblems) {
  ScratchFolder scratch;
  std::filesystem::copy(fixtureContent() / "scenes", scratch.path() / "scenes");
  scratch.write("build_list.json", R"(["Alpha", "Missing", "Broken"])");

  // The second argument turns a missing scene file into a warning; without it, as in the test
  // above, the same message is a problem.
  ContentReport report = checkContent(scratch.path(), true);

  const std::string root = scratch.path().generic_string();
  EXPECT_EQ(report.warnings,
            (std::vector<std::string>{"build list: scene \"Missing\" (build index 1) "
                                      "has no file " +
                                      root + "/scenes/Missing.json"}));
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_NE(report.problems[0].find("Broken.json"), std::string::npos) << report.problems[0];
}

TEST_F(ContentCheckTest, AFolderWithoutABuildListSaysSo) {
  ScratchFolder scratch;
  ContentReport report = checkContent(scratch.path());
  // An ASSERT, because the next check reads problems[0] and must not run on an empty list.
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(
      report.problems[0].rfind(
          "build list " + scratch.path().generic_string() + "/build_list.json: cannot be read", 0),
      0u)
      << report.problems[0];
}

}  // namespace
}  // namespace engine
