/*
 * Opening the application context on a data folder is tested for two outcomes: leftover temporary
 * files are swept and reported in one log line, or, where no folder can be made, preferences live
 * in memory only. Results are read back from the disk and from the process-wide log. That log is
 * shared by the tests, so the fixture empties it before and after each one, and record counts
 * start from zero.
 */
#include "engine/setup/app_context.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AppContextTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::instance().clear(); }
  void TearDown() override { Log::instance().clear(); }

  // A file last changed `age` ago.
  fs::path fileAged(const std::string& name, std::chrono::seconds age) {
    // The age is set after the write, because writing stamps the file with the current time.
    fs::path file = scratch.write("data/" + name, "half a save");
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
    return file;
  }
  std::vector<LogRecord> recordsTagged(const std::string& tag) {
    std::vector<LogRecord> out;
    for (const LogRecord& r : Log::instance().records()) {
      if (r.tag == tag) out.push_back(r);
    }
    return out;
  }

  ScratchFolder scratch;
  World world;
};

// Each kill between making a temporary file and renaming it used to leave the file for good.
TEST_F(AppContextTest, TemporaryFilesOfKilledWritesAreRemovedAtStart) {
  // Five minutes is old enough to be swept and one second is not, so the age limit lies between
  // the two.
  const auto old = std::chrono::minutes(5);
  const std::vector<fs::path> stale = {fileAged(".prefs.json.tmp-Ab3dE9", old),
                                       fileAged(".6.1.BuildingScene.dat.tmp-ZZZZZZ", old),
                                       fileAged(".write-check.tmp-000000", old)};
  const std::vector<fs::path> kept = {
      fileAged(".prefs.json.tmp-Fresh1", std::chrono::seconds(1)),  // another copy writing now
      fileAged("prefs.json.tmp-AAAAAA", old),                       // not hidden: not ours
      fileAged(".prefs.json.tmp-AAAA", old),                        // not mkstemp's six
      fileAged(".prefs.json.tmp-AA!AAA", old),
      fileAged(".tmp-AAAAAA", old),  // no name before the mark
      fileAged("notes.txt", old),
  };
  fs::create_directory(scratch / "data/.folder.tmp-AAAAAA");

  AppContext::of(world).open(scratch / "data");

  for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::is_directory(scratch / "data/.folder.tmp-AAAAAA"));
  const std::vector<LogRecord> lines = recordsTagged("data");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  // Searching backwards from position 0 can only match at the very start, so the rest of the line
  // is free to vary. The 3 is the number of files in stale.
  EXPECT_EQ(lines[0].text.rfind("Removed 3 temporary file(s)", 0), 0u) << lines[0].text;
}

TEST_F(AppContextTest, WithoutAWritableFolderPreferencesLiveInMemoryAndNothingMoreIsSaid) {
  // The blocker is a regular file, so no directory can be created beneath it, neither for the
  // folder given to open() nor for XDG_DATA_HOME.
  const fs::path blocker = scratch.write("a-file", "x");
  setenv("XDG_DATA_HOME", (blocker / "xdg").c_str(), 1);
  // Emptied first, so the check on writtenFiles() below covers only what this test causes.
  clearWrittenFiles();
  AppContext& context = AppContext::of(world);
  context.open(blocker / "data");
  // The variable belongs to the whole process and would otherwise reach later tests.
  unsetenv("XDG_DATA_HOME");

  EXPECT_FALSE(context.canSave());
  EXPECT_FALSE(context.dataFolder().has_value());
  Preferences& prefs = context.preferences();
  prefs.setInt("RateUs", 1);
  prefs.setString("name", "Zoë");
  EXPECT_EQ(prefs.getInt("RateUs"), 1);
  EXPECT_EQ(prefs.getString("name"), "Zoë");
  EXPECT_TRUE(prefs.filePath().empty());
  EXPECT_TRUE(writtenFiles().empty());
  EXPECT_EQ(Log::instance().records().size(), 1u) << "the one line about the data folder";
}

}  // namespace
}  // namespace engine
