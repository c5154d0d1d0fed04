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

DataFolder::Environment fakeEnvironment(const Variables& variables) {
  return [variables](std::string_view name) -> std::optional<std::string> {
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataFolder, LocateTakesTheFirstSourceThatIsSet) {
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
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::locate(c.explicitDir, fakeEnvironment(c.variables)), c.expected)
        << c.label;
  }
}

class DataFolderResolve : public ::testing::Test {
 protected:
  void SetUp() override {
    lastDir_ = std::filesystem::current_path();
    if (const char* value = getenv("PLAYTOWN_DATA_DIR")) savedEnv_ = value;
  }
  void TearDown() override {
    std::filesystem::current_path(lastDir_);
    if (savedEnv_) {
      setenv("PLAYTOWN_DATA_DIR", savedEnv_->c_str(), 1);
    } else {
      unsetenv("PLAYTOWN_DATA_DIR");
    }
  }

  LogCallback collect() {
    return [this](const LogRecord& r) { lines_.push_back(r.text); };
  }

  ScratchFolder scratch_;
  std::vector<std::string> lines_;

 private:
  std::filesystem::path lastDir_;
  std::optional<std::string> savedEnv_;
};

TEST_F(DataFolderResolve, CreatesTheFlagFolderAndMakesItAbsolute) {
  std::filesystem::current_path(scratch_.path());
  std::filesystem::path folder = DataFolder::resolve("nested/data", collect());
  EXPECT_EQ(folder, scratch_.path() / "nested/data");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(lines_.empty());
}

TEST_F(DataFolderResolve, ReadsTheProcessEnvironment) {
  setenv("PLAYTOWN_DATA_DIR", (scratch_ / "from-env").c_str(), 1);
  std::filesystem::path folder = DataFolder::resolve(std::nullopt, collect());
  EXPECT_EQ(folder, scratch_ / "from-env");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(DataFolderResolve, UnusableFolderFallsBackToTheWorkingFolderWithOneLine) {
  std::filesystem::current_path(scratch_.path());
  const auto blocker = scratch_ / "a-file";
  ASSERT_TRUE(std::ofstream(blocker).good());
  std::filesystem::path folder = DataFolder::resolve(blocker / "data", collect());
  EXPECT_EQ(folder, scratch_ / "playtown-data");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find((blocker / "data").string()), std::string::npos) << lines_[0];
}

}  // namespace
}  // namespace engine
