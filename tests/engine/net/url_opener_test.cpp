#include "engine/net/url_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The handler runs detached, so its record is awaited; this only bounds a broken run.
constexpr auto kRecordDeadline = std::chrono::seconds(5);

// A stand-in handler that writes how many arguments it got, then each followed by a NUL, and
// renames the file into place so a half-written record is never read.
constexpr const char* kRecorderScript = R"(#!/bin/sh
out="$(dirname "$0")/call.$$"
{ printf '%s\n' "$#"; for arg in "$@"; do printf '%s\000' "$arg"; done; } > "$out.part"
mv "$out.part" "$out"
)";

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder_ = scratch_ / "recorder";
    std::ofstream(recorder_) << kRecorderScript;
    fs::permissions(recorder_, fs::perms::owner_all);
    setUrlOpenerCommand(recorder_.string());
  }

  void TearDown() override { setUrlOpenerCommand(kDefaultUrlOpener); }

  std::vector<fs::path> records() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(scratch_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("call.") && !name.ends_with(".part")) out.push_back(entry.path());
    }
    return out;
  }

  // Waits for the single record a handler run leaves, returns its arguments, and removes it.
  std::vector<std::string> nextRecordedArguments() {
    const auto deadline = std::chrono::steady_clock::now() + kRecordDeadline;
    std::vector<fs::path> found = records();
    while (found.empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      found = records();
    }
    EXPECT_EQ(found.size(), 1u) << "expected exactly one handler run";
    if (found.empty()) return {};
    std::ifstream in(found.front(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    fs::remove(found.front());

    std::string count;
    std::getline(content, count);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(content, argument, '\0')) arguments.push_back(argument);
    EXPECT_EQ(std::to_string(arguments.size()), count);
    return arguments;
  }

  static std::size_t linesStartingWith(std::string_view prefix) {
    std::size_t count = 0;
    for (const std::string& line : Log::instance().lines()) count += line.starts_with(prefix);
    return count;
  }

  ScratchFolder scratch_;
  fs::path recorder_;
};

TEST_F(UrlOpenerTest, UrlArrivesAsOneLiteralArgument) {
  const std::string pwned = (scratch_ / "pwned").string();
  const std::vector<std::string> urls = {
      "https://example.com/promo",
      "market://details?id=com.example.puzzle",
      "https://example.com/a b;touch " + pwned,
      "http://example.com/$(touch " + pwned + ")",
      "https://example.com/`touch " + pwned + "`",
      "https://example.com/'\"quoted\"'&x=1|touch " + pwned + ">" + pwned,
      "HTTPS://example.com/*?[a]~\\ # -- --help",
  };
  for (const std::string& url : urls) {
    ASSERT_TRUE(openUrl(url)) << url;
    const std::vector<std::string> arguments = nextRecordedArguments();
    EXPECT_EQ(arguments, std::vector<std::string>{url}) << "for URL: " << url;
  }
  EXPECT_FALSE(fs::exists(pwned)) << "a shell interpreted part of a URL";
}

TEST_F(UrlOpenerTest, OtherSchemesAreRefusedWithoutStartingTheHandler) {
  const std::vector<std::string> urls = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.com/x",
      "",
      "-h",
      "--help http://x",
      "httpx://example.com",
      "http:/example.com",
      "http://",
      " https://example.com",
      "https://example.com/\n--help",
      std::string("https://example.com/\0rest", 25),
  };
  Log::instance().clear();
  for (const std::string& url : urls) {
    EXPECT_FALSE(isOpenableUrl(url)) << "\"" << url << "\"";
    EXPECT_FALSE(openUrl(url)) << "\"" << url << "\"";
  }
  EXPECT_EQ(linesStartingWith("net: refusing to open \""), urls.size()) << "one line per refusal";
  // A later accepted URL proves the refused ones left no record behind.
  ASSERT_TRUE(openUrl("https://example.com/after"));
  EXPECT_EQ(nextRecordedArguments(), std::vector<std::string>{"https://example.com/after"});
}

TEST_F(UrlOpenerTest, MissingHandlerReportsFailure) {
  for (const std::string& program :
       {(scratch_ / "no-such-opener").string(), std::string("playtown-no-such-url-opener")}) {
    Log::instance().clear();
    setUrlOpenerCommand(program);
    EXPECT_FALSE(openUrl("https://example.com/")) << program;
    EXPECT_TRUE(Log::instance().contains("net: cannot open links: \"" + program + "\" not found"));
  }
  const fs::path notExecutable = scratch_ / "plain-file";
  std::ofstream(notExecutable) << "#!/bin/sh\n";
  setUrlOpenerCommand(notExecutable.string());
  EXPECT_FALSE(openUrl("https://example.com/"));
}

TEST_F(UrlOpenerTest, HandlerThatCannotExecIsReported) {
  // Marked executable but with no valid interpreter: exec itself fails in the child.
  const fs::path broken = scratch_ / "broken";
  std::ofstream(broken) << "#!/nonexistent/interpreter\n";
  fs::permissions(broken, fs::perms::owner_all);
  setUrlOpenerCommand(broken.string());
  EXPECT_FALSE(openUrl("https://example.com/"));
}

TEST_F(UrlOpenerTest, NoChildProcessIsLeftToReap) {
  ASSERT_TRUE(openUrl("https://example.com/"));
  nextRecordedArguments();
  // The middle process was reaped inside openUrl() and the handler belongs to init, so no
  // exited child of ours is waiting.
  int status = 0;
  EXPECT_LE(waitpid(-1, &status, WNOHANG), 0);
}

}  // namespace
}  // namespace engine
