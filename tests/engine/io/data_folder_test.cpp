/*
 * Checks how the game picks its data folder and creates it. A table test hands locate a fake
 * environment and compares the path it picks, while the fixture tests let resolve create real
 * folders below a scratch folder. Both the working directory and PLAYTOWN_DATA_DIR belong to the
 * whole process, so the fixture saves them before each test and puts them back after it. Log
 * records arrive through a callback that fills two vectors, which the fallback test reads for
 * wording and level.
 */
#include "engine/io/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// The lambda holds its own copy of the map, so it stays usable after a caller's temporary is gone.
// An absent name gives nullopt but a name set to "" gives an empty string; the table below tests
// both.
DataFolder::Environment fakeEnvironment(const Variables& variables) {
  return [variables](std::string_view name) -> std::optional<std::string> {
    // Looking up a string_view compiles because Variables orders its keys with the transparent
    // std::less<>.
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataFolder, LocateTakesTheFirstSourceThatIsSet) {
  // Each variable holds a different path, so the result shows which source won.
  const Variables all = {
      {"PLAYTOWN_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/kid"}};
  struct Case {
    const char* label;
    std::optional<std::filesystem::path> explicitDir;
    Variables variables;
    std::optional<std::filesystem::path> expected;
  } cases[] = {
      {"flag wins", "/flag/dir", all, "/flag/dir"},
      {"empty flag is no flag", "", all, "/env/dir"},
      {"environment variable", std::nullopt, all, "/env/dir"},
      {"xdg data home",
       std::nullopt,
       {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/kid"}},
       "/xdg/playtown"},
      {"empty variables count as unset",
       std::nullopt,
       {{"PLAYTOWN_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/kid"}},
       "/home/kid/.local/share/playtown"},
      {"relative xdg is ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", "/home/kid"}},
       "/home/kid/.local/share/playtown"},
      {"home only", std::nullopt, {{"HOME", "/home/kid"}}, "/home/kid/.local/share/playtown"},
      {"nothing set", std::nullopt, {}, std::nullopt},
  };
  // Flag and PLAYTOWN_DATA_DIR paths come back as given, while the other two gain a suffix: "/xdg"
  // becomes "/xdg/playtown" and "/home/kid" becomes "/home/kid/.local/share/playtown".
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::locate(c.explicitDir, fakeEnvironment(c.variables)), c.expected)
        << c.label;
  }
}

class DataFolderResolve : public ::testing::Test {
 protected:
  void SetUp() override {
    lastDir_ = std::filesystem::current_path();
    // The value is copied because a later setenv may invalidate the pointer from getenv. An unset
    // variable leaves savedEnv_ empty, which differs from a variable set to "".
    if (const char* value = getenv("PLAYTOWN_DATA_DIR")) savedEnv_ = value;
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the process has left the scratch folder
    // by the time scratch_ removes it.
    std::filesystem::current_path(lastDir_);
    if (savedEnv_) {
      setenv("PLAYTOWN_DATA_DIR", savedEnv_->c_str(), 1);
    } else {
      unsetenv("PLAYTOWN_DATA_DIR");
    }
  }

  // The callback captures this, so it must not be called after the fixture is gone.
  LogCallback collect() {
    return [this](const LogRecord& r) {
      lines_.push_back(r.text);
      records_.push_back(r);
    };
  }

  ScratchFolder scratch_;
  std::vector<std::string> lines_;
  std::vector<LogRecord> records_;

 private:
  std::filesystem::path lastDir_;
  std::optional<std::string> savedEnv_;
};

TEST_F(DataFolderResolve, CreatesTheFlagFolderAndMakesItAbsolute) {
  // The relative flag is resolved against this folder, so "nested/data" must come back as the
  // scratch path plus "nested/data", with both missing levels created.
  std::filesystem::current_path(scratch_.path());
  std::optional<std::filesystem::path> folder =
      DataFolder::resolve("nested/data", collect(), fakeEnvironment({}));
  EXPECT_EQ(folder, scratch_.path() / "nested/data");
  EXPECT_TRUE(std::filesystem::is_directory(scratch_ / "nested/data"));
  EXPECT_TRUE(lines_.empty());
}

TEST_F(DataFolderResolve, ReadsTheProcessEnvironment) {
  setenv("PLAYTOWN_DATA_DIR", (scratch_ / "from-env").c_str(), 1);
  // With no third argument, resolve looks at the real process environment, which is why the test
  // sets the variable there.
  std::optional<std::filesystem::path> folder = DataFolder::resolve(std::nullopt, collect());
  EXPECT_EQ(folder, scratch_ / "from-env");
  EXPECT_TRUE(std::filesystem::is_directory(scratch_ / "from-env"));
}

// A folder that cannot be used falls back to the user's data folder, never to the folder the game
// was started from; with nothing writable one error line says the game will not save.
TEST_F(DataFolderResolve, FallsBackToTheUserFolderAndSaysWhenNothingCanBeWritten) {
  // The starting folder begins empty, so anything dropped into it by mistake shows up in the
  // is_empty check of each case.
  const auto cwd = scratch_ / "started-here";
  std::filesystem::create_directory(cwd);
  std::filesystem::current_path(cwd);
  const auto blocker = scratch_ / "a-file";  // a file where folders should be made
  ASSERT_TRUE(std::ofstream(blocker).good());
  const std::string xdg = (scratch_ / "xdg").string(), home = (scratch_ / "home").string();
  // A path below a regular file can't be created whatever the permissions are, so these rows fail
  // even for root.
  const std::string blocked = (blocker / "data").string();
  struct Case {
    const char* label;
    std::optional<std::filesystem::path> flag;
    Variables variables;
    std::optional<std::filesystem::path> expected;
    const char* line;  // a part of the one line logged, or "" for none
  } cases[] = {
      {"unusable flag: the XDG data folder",
       blocked,
       {{"XDG_DATA_HOME", xdg}},
       scratch_ / "xdg/playtown",
       "; using "},
      {"unusable variable: HOME's data folder",
       std::nullopt,
       {{"PLAYTOWN_DATA_DIR", blocked}, {"HOME", home}},
       scratch_ / "home/.local/share/playtown",
       "; using "},
      {"nothing writable",
       blocked,
       {{"XDG_DATA_HOME", (blocker / "xdg").string()}},
       std::nullopt,
       "the game plays on without saving"},
      {"the user folder alone, and it fails",
       std::nullopt,
       {{"HOME", (blocker / "home").string()}},
       std::nullopt,
       "the game plays on without saving"},
      {"nothing set", std::nullopt, {}, std::nullopt, "No data folder is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    lines_.clear();
    records_.clear();
    std::optional<std::filesystem::path> folder =
        DataFolder::resolve(c.flag, collect(), fakeEnvironment(c.variables));
    EXPECT_EQ(folder, c.expected);
    // This has to be an ASSERT, since the checks below index lines_[0].
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(c.line), std::string::npos) << lines_[0];
    if (folder) {
      EXPECT_TRUE(std::filesystem::is_directory(*folder));
      EXPECT_NE(lines_[0].find(folder->string()), std::string::npos) << lines_[0];
    }
    // A refused flag must be named in the line even when another folder is used instead.
    if (c.flag) {
      EXPECT_NE(lines_[0].find(c.flag->string()), std::string::npos) << lines_[0];
    }
    // Falling back to another folder is a warning; ending up with no folder is an error.
    EXPECT_EQ(records_[0].level, folder ? LogLevel::Warning : LogLevel::Error);
    EXPECT_TRUE(std::filesystem::is_empty(cwd)) << "nothing lands where the game was started";
  }
}

}  // namespace
}  // namespace engine
