/*
 * Checks what the process-wide log stores, how it is searched, and what it prints when echoing.
 * Records go in through the level functions and come back as whole records, as bare texts, or as
 * those written since a mark. Because every test writes to the same log, the fixture clears it
 * before and after each one.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::instance().clear(); }
  void TearDown() override {
    // Echo is a setting of the shared log, and clearing alone is not relied on to reset it, so a
    // test that turned it on does not leave it on for the next.
    Log::instance().setEchoToStderr(false);
    Log::instance().clear();
  }
  Log& log = Log::instance();
};

TEST_F(LogTest, KeepsLevelTagAndTextAndReadsTextsBack) {
  logInfo("interactables", "The object is inside an area");
  logWarning("assets", "assets: missing picture sofa");
  logError("scene", "scene load failed: 9.Moon");

  const std::vector<LogRecord> expected = {
      {LogLevel::Info, "interactables", "The object is inside an area"},
      {LogLevel::Warning, "assets", "assets: missing picture sofa"},
      {LogLevel::Error, "scene", "scene load failed: 9.Moon"},
  };
  EXPECT_EQ(log.records(), expected);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"The object is inside an area",
                                                   "assets: missing picture sofa",
                                                   "scene load failed: 9.Moon"}));
  EXPECT_TRUE(log.contains("assets: missing picture sofa"));
  EXPECT_FALSE(log.contains("missing picture sofa")) << "texts match whole, not in part";
  EXPECT_FALSE(log.contains("assets")) << "a tag is not a text";
}

TEST_F(LogTest, BytesThatAreNotUtf8AreReplacedSoTheDumpCanHoldThem) {
  logWarning("data", "Data folder /tmp/\xFF\xFE cannot be used");
  logWarning("ta\xC0g", "fine");
  // Neither 0xFF nor 0xFE can occur in UTF-8. Each bad byte becomes its own U+FFFD, written EF BF
  // BD, so two bytes give two marks.
  EXPECT_EQ(log.records()[0].text, "Data folder /tmp/\xEF\xBF\xBD\xEF\xBF\xBD cannot be used");
  EXPECT_EQ(log.records()[1].tag, "ta\xEF\xBF\xBDg");
}

TEST_F(LogTest, CountsRepeatedTexts) {
  for (int i = 0; i < 3; ++i) logWarning("audio", "audio: one-shot without a clip on Lamp");
  logWarning("render", "audio: one-shot without a clip on Lamp");
  // Counting goes by text and ignores the tag: three records from "audio" and one from "render"
  // make 4.
  EXPECT_EQ(log.count("audio: one-shot without a clip on Lamp"), 4u);
  EXPECT_EQ(log.count("nothing"), 0u);
}

TEST_F(LogTest, RecordsSinceAMarkSurviveTrimmingAndClearing) {
  logInfo("test", "before");
  // A mark is a running total of records written, not an index into the kept ones, so it stays
  // meaningful when old records are dropped.
  const size_t mark = log.written();
  // More than the log keeps, so the oldest records (the mark's among them) are dropped.
  for (int i = 0; i < 25000; ++i) logInfo("test", std::to_string(i));
  std::vector<LogRecord> fresh = log.recordsSince(mark);
  ASSERT_FALSE(fresh.empty());
  EXPECT_LT(log.records().size(), 25000u) << "the log stays bounded";
  // The record from before the mark was among those dropped, so everything still kept is newer
  // than the mark.
  EXPECT_EQ(fresh.size(), log.records().size()) << "only what is still kept is returned";
  EXPECT_EQ(fresh.back().text, "24999");

  const size_t later = log.written();
  logWarning("test", "after");
  ASSERT_EQ(log.recordsSince(later).size(), 1u);
  EXPECT_EQ(log.recordsSince(later)[0].text, "after");
  EXPECT_TRUE(log.recordsSince(log.written()).empty());

  log.clear();
  EXPECT_TRUE(log.recordsSince(later).empty()) << "cleared records are gone for every mark";
}

TEST_F(LogTest, EchoShowsLevelAndTagBesideTheText) {
  log.setEchoToStderr(true);
  ::testing::internal::CaptureStderr();
  logWarning("assets", "assets: missing picture sofa");
  logError("net", "net: could not start the web client; every request will fail");
  logInfo("interactables", "placed");
  // Reading the capture also ends it. The lines must appear in the order of the calls, each as
  // level, tag in brackets, then text.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "warning [assets] assets: missing picture sofa\n"
            "error [net] net: could not start the web client; every request will fail\n"
            "info [interactables] placed\n");
}

}  // namespace
}  // namespace engine
