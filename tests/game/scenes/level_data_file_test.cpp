#include "game/scenes/level_data_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/scenes/level_data_format.h"
#include "tests/support/level_data_samples.h"
#include "tests/support/scratch_folder.h"

namespace game {
namespace {

class LevelDataFile : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::instance().clear(); }
  std::vector<std::string> log() const { return engine::Log::instance().lines(); }

  ScratchFolder folder_;
  const std::filesystem::path file_ = folder_ / "6.1.BuildingScene.dat";
};

TEST_F(LevelDataFile, SavesAndLoadsTheRecord) {
  const MyLevelData record = syntheticLevelData(40, 1);
  ASSERT_TRUE(saveLevelDataFile(file_, record));
  EXPECT_EQ(engine::readWholeFile(file_), encodeLevelData(record));
  std::optional<MyLevelData> loaded = loadLevelDataFile(file_);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, record);
  // Saving again replaces the file whole.
  const MyLevelData smaller = syntheticLevelData(3, 2);
  ASSERT_TRUE(saveLevelDataFile(file_, smaller));
  EXPECT_EQ(loadLevelDataFile(file_), smaller);
  EXPECT_TRUE(log().empty());
}

TEST_F(LevelDataFile, NoFileIsNoRecordAndNoComplaint) {
  EXPECT_EQ(loadLevelDataFile(file_), std::nullopt);
  std::filesystem::create_directory(file_);  // a folder in its place is not a file either
  EXPECT_EQ(loadLevelDataFile(file_), std::nullopt);
  EXPECT_TRUE(log().empty());
}

TEST_F(LevelDataFile, AnUnreadableFileIsOneLogLineAndNothingRestored) {
  const std::string whole = encodeLevelData(syntheticLevelData(5, 3));
  const struct {
    const char* what;
    std::string bytes;
    std::string line;
  } cases[] = {
      {"empty", "", "byte 0: the file is empty"},
      {"cut short", whole.substr(0, 100), "byte 88: a member name is 17 bytes long but only 11"},
      {"text", "{\"not\": \"a saved scene\"}", "byte 0: the stream does not begin"},
  };
  for (const auto& c : cases) {
    engine::Log::instance().clear();
    folder_.write(file_.filename().string(), c.bytes);
    EXPECT_EQ(loadLevelDataFile(file_), std::nullopt) << c.what;
    ASSERT_EQ(log().size(), 1u) << c.what;
    const std::string line = log()[0];
    EXPECT_EQ(line.rfind("saved scene: cannot read " + file_.string() + ": " + c.line, 0), 0u)
        << c.what << ": " << line;
    EXPECT_TRUE(line.ends_with("; nothing restored")) << line;
  }
}

TEST_F(LevelDataFile, BytesAfterTheEndAreReportedAndIgnored) {
  const MyLevelData record = syntheticLevelData(5, 4);
  folder_.write(file_.filename().string(), encodeLevelData(record) + "old tail");
  EXPECT_EQ(loadLevelDataFile(file_), record);
  EXPECT_EQ(log(), std::vector<std::string>{"saved scene: " + file_.string() +
                                            " has 8 bytes after the end of its record; they are "
                                            "ignored"});
}

TEST_F(LevelDataFile, AnOversizedFileIsNotRead) {
  { std::ofstream(file_, std::ios::binary) << encodeLevelData(syntheticLevelData(5, 5)); }
  std::filesystem::resize_file(file_, kMaxLevelDataFileBytes + 1);  // sparse: quick to make
  EXPECT_EQ(loadLevelDataFile(file_), std::nullopt);
  ASSERT_EQ(log().size(), 1u);
  EXPECT_NE(log()[0].find("the file has 33554433 bytes, more than any scene"), std::string::npos)
      << log()[0];
}

TEST_F(LevelDataFile, AFailedSaveKeepsThePreviousFile) {
  EXPECT_FALSE(saveLevelDataFile(folder_ / "missing" / "scene.dat", syntheticLevelData(5, 6)));
  EXPECT_EQ(log(), std::vector<std::string>{"saved scene: cannot write " +
                                            (folder_ / "missing" / "scene.dat").string() +
                                            "; the previous file is kept"});

  // A write that fails half way (the file size limit, with its signal ignored, makes the
  // kernel refuse the bytes past it), in a child so the limit stays there.
  const MyLevelData previous = syntheticLevelData(5, 7);
  ASSERT_TRUE(saveLevelDataFile(file_, previous));
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    engine::Log::instance().clear();
    rlimit size{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &size);
    signal(SIGXFSZ, SIG_IGN);
    const bool saved = saveLevelDataFile(file_, syntheticLevelData(500, 8));
    const bool logged = engine::Log::instance().contains(
        "saved scene: cannot write " + file_.string() + "; the previous file is kept");
    _exit(saved ? 1 : logged ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as saved, 2: no log line";
  EXPECT_EQ(loadLevelDataFile(file_), previous);
}

// The child saves `next` with a file size limit: the kernel kills it once the temporary file
// reaches `limit` bytes, so the kill lands at a chosen byte of the save.
int saveInChildUntil(const std::filesystem::path& file, const MyLevelData& next, rlim_t limit) {
  pid_t child = fork();
  if (child == 0) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit size{limit, limit};
    setrlimit(RLIMIT_FSIZE, &size);
    signal(SIGXFSZ, SIG_DFL);
    _exit(saveLevelDataFile(file, next) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// A save killed at any point leaves the old file whole, or, once the new one is complete,
// the new one: never a torn file.
TEST_F(LevelDataFile, ASaveKilledAtAnyByteLeavesAWholeFile) {
  const MyLevelData old = syntheticLevelData(5000, 8);
  const MyLevelData next = syntheticLevelData(5000, 9);
  const size_t size = encodeLevelData(next).size();
  ASSERT_TRUE(saveLevelDataFile(file_, old));
  constexpr int kCuts = 24;
  for (int cut = 0; cut < kCuts; ++cut) {
    const rlim_t limit = 1 + rlim_t(size - 1) * rlim_t(cut) / kCuts;
    const int status = saveInChildUntil(file_, next, limit);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "cut at " << limit;
    EXPECT_EQ(loadLevelDataFile(file_), old) << "cut at " << limit;
  }
  const int status = saveInChildUntil(file_, next, rlim_t(size));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(loadLevelDataFile(file_), next);
  EXPECT_TRUE(log().empty()) << log()[0];
}

// The same with SIGKILL at whatever moment the child has reached in a loop of saves, the
// rename included: every time the file reads back as one of the two records.
TEST_F(LevelDataFile, ASaveKilledAtAnyMomentLeavesAWholeFile) {
  const MyLevelData first = syntheticLevelData(5000, 10);
  const MyLevelData second = syntheticLevelData(5000, 11);
  ASSERT_TRUE(saveLevelDataFile(file_, first));
  constexpr int kRounds = 30;
  int sawFirst = 0, sawSecond = 0;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::close(ready[0]);
      const char go = 1;
      if (::write(ready[1], &go, 1) != 1) _exit(2);
      for (int k = 0;; ++k) saveLevelDataFile(file_, k % 2 == 0 ? second : first);
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    // Spread the kills over the child's first few saves; the moment is not asserted.
    std::this_thread::sleep_for(std::chrono::microseconds(250 * (round % 16)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::optional<MyLevelData> found = loadLevelDataFile(file_);
    ASSERT_TRUE(found) << "round " << round << ": " << (log().empty() ? "" : log().back());
    ASSERT_TRUE(*found == first || *found == second) << "round " << round;
    ++(*found == first ? sawFirst : sawSecond);
  }
  EXPECT_EQ(sawFirst + sawSecond, kRounds);
  RecordProperty("found_first", sawFirst);
  RecordProperty("found_second", sawSecond);
}

}  // namespace
}  // namespace game
