#include "engine/io/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    entries.push_back(entry.path());
  }
  return entries;
}

// The folder's entries other than `target`: what a writer left behind.
std::vector<std::filesystem::path> leftovers(const std::filesystem::path& target) {
  std::vector<std::filesystem::path> others;
  for (const auto& entry : entriesOf(target.parent_path())) {
    if (entry.filename() != target.filename()) others.push_back(entry);
  }
  return others;
}

TEST(Files, WriteThenReadGivesTheSameBytes) {
  ScratchFolder folder;
  const std::string binary("head\0mid\r\n\xff\xfe tail", 18);
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {{"binary", binary}, {"empty", ""}, {"large", std::string(3 << 20, 'x')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto file = folder / "6.1.BuildingScene.dat";
    ASSERT_TRUE(writeWholeFile(file, c.bytes));
    EXPECT_TRUE(fileExists(file));
    EXPECT_EQ(readWholeFile(file), c.bytes);
    EXPECT_TRUE(leftovers(file).empty());
  }
}

TEST(Files, MissingOrFolderReadsAsNothing) {
  ScratchFolder folder;
  EXPECT_FALSE(fileExists(folder / "missing.dat"));
  EXPECT_EQ(readWholeFile(folder / "missing.dat"), std::nullopt);
  EXPECT_FALSE(fileExists(folder.path()));
  EXPECT_EQ(readWholeFile(folder.path()), std::nullopt);
}

TEST(Files, FailedWriteLeavesNothingBehind) {
  ScratchFolder folder;
  EXPECT_FALSE(writeWholeFile(folder / "no-such-folder" / "a.dat", "bytes"));

  // A folder where the file should go: the rename fails and the folder stays as it was.
  const auto occupied = folder / "occupied";
  std::filesystem::create_directory(occupied);
  EXPECT_FALSE(writeWholeFile(occupied, "bytes"));
  EXPECT_TRUE(std::filesystem::is_directory(occupied));
  EXPECT_TRUE(leftovers(occupied).empty());
}

// The old file must stay whole when the writer dies with the new bytes half written. A file size
// limit makes the kernel kill the child at a known byte, so the kill always lands mid-write.
TEST(Files, WriterKilledMidWriteLeavesPreviousFile) {
  ScratchFolder folder;
  const auto target = folder / "scene.dat";
  const std::string previous(100000, 'A');
  ASSERT_TRUE(writeWholeFile(target, previous));
  const std::string next(4 << 20, 'B');
  constexpr rlim_t kLimit = 1 << 20;  // bytes; the child dies on the write that crosses it

  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit size{kLimit, kLimit};
    setrlimit(RLIMIT_FSIZE, &size);
    signal(SIGXFSZ, SIG_DFL);
    writeWholeFile(target, next);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

  EXPECT_EQ(readWholeFile(target), previous);
  const auto torn = leftovers(target);
  ASSERT_EQ(torn.size(), 1u) << "the dead writer's temporary file";
  EXPECT_EQ(std::filesystem::file_size(torn[0]), kLimit);

  // The stale temporary file neither blocks the next write nor is read in place of the target.
  ASSERT_TRUE(writeWholeFile(target, "after"));
  EXPECT_EQ(readWholeFile(target), "after");

  // Young, it might be another copy's write in progress; old, it goes.
  EXPECT_EQ(removeStaleTemporaryFiles(folder.path()), 0u);
  EXPECT_TRUE(std::filesystem::exists(torn[0]));
  std::filesystem::last_write_time(
      torn[0], std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
  EXPECT_EQ(removeStaleTemporaryFiles(folder.path()), 1u);
  EXPECT_TRUE(leftovers(target).empty());
  EXPECT_EQ(readWholeFile(target), "after");
}

// The same with SIGKILL at whatever moment the child has reached once its temporary file has
// bytes in it: the target must always be one complete version, old or new.
TEST(Files, WriterSigkilledLeavesOneCompleteVersion) {
  ScratchFolder folder;
  const auto target = folder / "scene.dat";
  const std::string previous(100000, 'A');
  ASSERT_TRUE(writeWholeFile(target, previous));
  const std::string next(32 << 20, 'B');

  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    for (;;) writeWholeFile(target, next);
  }
  // Bounded wait until the folder shows the child's first new bytes; not a timing assertion.
  bool started = false;
  for (int i = 0; i < 20000 && !started; ++i) {
    for (const auto& entry : entriesOf(folder.path())) {
      std::error_code error;
      const uintmax_t size = std::filesystem::file_size(entry, error);
      if (!error && size > 0 && size != previous.size()) started = true;
    }
    if (!started) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(started) << "the child never began writing";
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  std::optional<std::string> survived = readWholeFile(target);
  ASSERT_TRUE(survived.has_value());
  EXPECT_TRUE(*survived == previous || *survived == next)
      << "torn file of " << survived->size() << " bytes";

  ASSERT_TRUE(writeWholeFile(target, "after"));
  EXPECT_EQ(readWholeFile(target), "after");
}

TEST(Files, ChildPathKeepsDataNamesInsideTheFolder) {
  const std::filesystem::path base = "/data/playtown";
  struct Case {
    std::string name;
    bool accepted;
  } cases[] = {
      {"6.1.BuildingScene.dat", true},
      {"prefs.json", true},
      {".hidden", true},
      {"", false},
      {".", false},
      {"..", false},
      {"..dat", false},
      {"a..b", false},
      {"../prefs.json", false},
      {"sub/scene.dat", false},
      {"/etc/passwd", false},
      {"..\\x.dat", false},
      {"win\\scene.dat", false},
      {std::string("scene\0.dat", 10), false},
  };
  for (const Case& c : cases) {
    std::optional<std::filesystem::path> path = childPath(base, c.name);
    EXPECT_EQ(path.has_value(), c.accepted) << "name \"" << c.name << "\"";
    if (path) {
      EXPECT_EQ(path->parent_path(), base) << "name \"" << c.name << "\"";
    }
  }
}

}  // namespace
}  // namespace engine
