/*
 * Tests the analytics file: its timestamps, the one-line JSON form of each event, and the trimming
 * by age and size when cut() runs. The fixture gives each test a scratch folder and a clock it can
 * move, so the expected contents can be written out to the byte. Tests that examine trimming first
 * write a file by hand, then call cut(), then add events, the order in which a start of the game
 * would use it.
 */
#include "game/services/analytics_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "tests/support/scratch_folder.h"

namespace game {
namespace {

using std::chrono::hours;
using std::chrono::seconds;
using TimePoint = std::chrono::system_clock::time_point;

// Turns readable text into a time point for the tests. A bad text is reported and gives the epoch,
// so the test can go on without reading an empty optional.
TimePoint at(const char* timestamp) {
  auto t = parseAnalyticsTimestamp(timestamp);
  EXPECT_TRUE(t.has_value()) << timestamp;
  return t.value_or(TimePoint{});
}

// Builds a design line byte for byte as the file writes it, newline included, so it serves both as
// input and as expected output.
std::string designLine(const char* time, const char* id) {
  return std::string("{\"time\":\"") + time + "\",\"event\":\"design\",\"id\":\"" + id + "\"}\n";
}

class AnalyticsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::instance().clear(); }

  AnalyticsFile file() {
    // The clock reads the fixture's now at each call instead of copying it, so changing now moves
    // time for a file already made. The returned object must therefore not outlive the fixture.
    return AnalyticsFile(scratch.path(), [this] { return now; });
  }
  std::string contents() {
    // A file that does not exist reads as "<missing>", which keeps it apart from an empty one in a
    // failed comparison.
    return engine::readWholeFile(scratch / AnalyticsFile::kFileName).value_or("<missing>");
  }

  ScratchFolder scratch;
  TimePoint now = at("2026-05-04T10:20:30Z");
};

TEST(AnalyticsTimestampTest, WritesAndReadsUtcToTheSecond) {
  struct Case {
    const char* text;
    long long secondsSince1970;
  };
  // The rows include a leap day in a century year divisible by 400, and a time in 2100 whose
  // 4133980799 seconds exceed a signed 32-bit count, whose top is 2147483647.
  const Case kCases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2000-02-29T12:00:00Z", 951825600},
      {"2026-05-04T10:20:30Z", 1777890030},
      {"2100-12-31T23:59:59Z", 4133980799},
  };
  for (const Case& c : kCases) {
    const TimePoint t{seconds(c.secondsSince1970)};
    EXPECT_EQ(analyticsTimestamp(t), c.text);
    EXPECT_EQ(parseAnalyticsTimestamp(c.text), t) << c.text;
  }
  // Each of the first rows breaks one rule: empty text, a space for the T, no Z, month 13, hour
  // 24, a letter in the day, a trailing space. The format is strict, with no trimming and no
  // rolling over into the next day.
  for (const char* bad : {"", "2026-05-04 10:20:30Z", "2026-05-04T10:20:30", "2026-13-04T10:20:30Z",
                          "2026-05-04T24:00:00Z", "2026-05-0xT10:20:30Z", "2026-05-04T10:20:30Z ",
                          // Past what the clock holds (nanoseconds in 64 bits: 1677 to 2262); these
                          // overflowed it (found by the analytics file fuzzer).
                          "9999-12-31T23:59:59Z", "2300-01-01T00:00:00Z", "0000-01-01T00:00:00Z"}) {
    EXPECT_FALSE(parseAnalyticsTimestamp(bad).has_value()) << "\"" << bad << "\"";
  }
}

TEST_F(AnalyticsFileTest, EachEventIsOneLineWithItsTimeAndNothingElse) {
  AnalyticsFile f = file();
  f.cut();
  f.designEvent("The People Who see Ad:Dialog Appearance:1");
  // Moves the clock from 10:20:30 to 10:20:35, so the later lines prove that time is taken per
  // event and not once when the file is made.
  now += seconds(5);
  f.progressionEvent(ProgressionStatus::Complete, {"GamePlay", "Level"}, 2);
  // With no score the field is left out altogether, not written as null or 0.
  f.progressionEvent(ProgressionStatus::Fail, {"GamePlay"}, std::nullopt);
  // The byte 0xFF cannot occur in UTF-8. It comes out as the replacement character, bytes EF BF
  // BD, so the line stays valid JSON, and the quote is escaped.
  f.designEvent("quote \" and \xff byte");
  EXPECT_EQ(contents(),
            "{\"time\":\"2026-05-04T10:20:30Z\",\"event\":\"design\","
            "\"id\":\"The People Who see Ad:Dialog Appearance:1\"}\n"
            "{\"time\":\"2026-05-04T10:20:35Z\",\"event\":\"progression\",\"status\":\"complete\","
            "\"names\":[\"GamePlay\",\"Level\"],\"score\":2}\n"
            "{\"time\":\"2026-05-04T10:20:35Z\",\"event\":\"progression\",\"status\":\"fail\","
            "\"names\":[\"GamePlay\"]}\n"
            "{\"time\":\"2026-05-04T10:20:35Z\",\"event\":\"design\","
            "\"id\":\"quote \\\" and \xEF\xBF\xBD byte\"}\n");
}

TEST_F(AnalyticsFileTest, CuttingKeepsTheLastThirtyDaysOfReadableLines) {
  // Now is 4 May 10:20:30, so thirty days back is 4 April 10:20:30. That very second is kept and
  // 10:20:29 is dropped. Ahead of now, exactly one day is kept and 1 June is dropped. Lines that
  // are torn, blank, not JSON or without a time go as well.
  scratch.write(AnalyticsFile::kFileName,
                designLine("2026-03-01T00:00:00Z", "too old") +
                    designLine("2026-04-04T10:20:29Z", "a second past thirty days") +
                    designLine("2026-04-04T10:20:30Z", "thirty days to the second") +
                    "{\"time\":\"2026-05-01T00:00:00Z\",\"event\":\"desi\n" +  // torn by a crash
                    "not json at all\n\n" + designLine("2026-05-03T00:00:00Z", "recent") +
                    "{\"event\":\"design\",\"id\":\"no time\"}\n" +
                    designLine("2026-05-05T10:20:30Z", "a day ahead") +
                    designLine("2026-06-01T00:00:00Z", "a wrong clock's future"));
  AnalyticsFile f = file();
  f.cut();
  f.designEvent("new");
  // Kept lines stay in file order, not time order: the event of 5 May stands before the new one of
  // 4 May.
  EXPECT_EQ(contents(), designLine("2026-04-04T10:20:30Z", "thirty days to the second") +
                            designLine("2026-05-03T00:00:00Z", "recent") +
                            designLine("2026-05-05T10:20:30Z", "a day ahead") +
                            designLine("2026-05-04T10:20:30Z", "new"));
}

TEST_F(AnalyticsFileTest, AnOversizedFileKeepsItsNewestWholeLines) {
  const std::string line = designLine("2026-05-01T00:00:00Z", "filler");
  std::string big;
  int lines = 0;
  // Goes 4000 bytes past the limit, so several whole lines must be dropped. All are recent enough
  // that age plays no part.
  while (big.size() < AnalyticsFile::kMaxFileBytes + 4000) {
    big += line;
    ++lines;
  }
  big += designLine("2026-05-02T00:00:00Z", "last");
  scratch.write(AnalyticsFile::kFileName, big);
  AnalyticsFile f = file();
  f.cut();
  const std::string kept = contents();
  EXPECT_LE(kept.size(), AnalyticsFile::kMaxFileBytes);
  // Sets a floor as well: the cut may lose the rest of a line it lands in, but not much more, so
  // under two filler lines of room may stay unused.
  EXPECT_GT(kept.size(), AnalyticsFile::kMaxFileBytes - 2 * line.size());
  EXPECT_TRUE(kept.starts_with(line)) << "starts on a whole line";
  EXPECT_TRUE(kept.ends_with(designLine("2026-05-02T00:00:00Z", "last")));
}

TEST_F(AnalyticsFileTest, AFullFileTakesNoMoreEventsAndSaysSoOnce) {
  // Fills the file until one more filler line would not fit. The event added later is longer than
  // a filler line, so it cannot fit in the space left.
  const std::string line = designLine("2026-05-01T00:00:00Z", "filler");
  std::string full;
  while (full.size() + line.size() <= AnalyticsFile::kMaxFileBytes) full += line;
  scratch.write(AnalyticsFile::kFileName, full);
  AnalyticsFile f = file();
  f.cut();
  for (int i = 0; i < 3; ++i) f.designEvent("one more event than fits in the file");
  EXPECT_EQ(contents(), full);
  // Three events are dropped but one message is expected. The count looks at the end of the line,
  // so the start of the message is free to vary.
  size_t said = 0;
  for (const std::string& l : engine::Log::instance().lines())
    said += l.ends_with("is full; events are dropped until the next start");
  EXPECT_EQ(said, 1u);
}

TEST_F(AnalyticsFileTest, NoFileIsMadeByCuttingOrStartingAlone) {
  AnalyticsFile f = file();
  f.cut();
  f.start();
  EXPECT_FALSE(engine::fileExists(scratch / AnalyticsFile::kFileName));
}

}  // namespace
}  // namespace game
