/*
 * Checks what the static Analytics calls hand to their service: how identifiers and scores are
 * built, and what happens before init() or with no service at all. A recording service is
 * installed for each test and keeps the events in memory for comparison. Since Analytics is
 * static, the fixture removes the service again afterwards.
 */
#include "game/services/analytics.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "game/services/recorded_analytics.h"

namespace game {
namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::instance().clear();
    auto service = std::make_unique<RecordedAnalytics>();
    // Taken before the move: afterwards Analytics owns the service and this is a borrowed pointer,
    // not to be used once another service is set.
    recorded = service.get();
    Analytics::setService(std::move(service));
  }
  void TearDown() override { Analytics::setService(nullptr); }

  RecordedAnalytics* recorded = nullptr;
};

TEST_F(AnalyticsTest, DesignEventIdentifiersJoinTheirPartsWithColons) {
  Analytics::init();
  struct Case {
    const char* category;
    const char* name;
    float value;
    const char* expected;
  };
  // An identifier is category, name and value joined by colons, with empty parts kept: "Cat" and
  // "" with 1 give "Cat::1". Values carry at most seven significant digits, so 12345678 becomes
  // 1.234568E+07, and whole numbers have no decimal point. Colons inside a part are not escaped.
  const Case kCases[] = {
      {"The People Who see Ad", "Dialog Appearance", 1,
       "The People Who see Ad:Dialog Appearance:1"},
      {"", "Dialog Appearance", 1, ":Dialog Appearance:1"},  // starts with a colon
      {"Cat", "", 1, "Cat::1"},
      // A link is sent as the name: its own colons add parts.
      {"The Game Link is ", "market://details?id=town.play", 1,
       "The Game Link is :market://details?id=town.play:1"},
      {"a:b", "c", 1, "a:b:c:1"},
      {"Cat", "Name", 0.5f, "Cat:Name:0.5"},
      {"Cat", "Name", 12345678, "Cat:Name:1.234568E+07"},
      {"Cat", "Name", -2.5f, "Cat:Name:-2.5"},
      {"Cat", "Name", 0, "Cat:Name:0"},
  };
  for (const Case& c : kCases) {
    // Emptied for each row, so the size check below proves that one call sends exactly one event.
    recorded->events.clear();
    Analytics::LogEvent(c.category, c.name, c.value);
    ASSERT_EQ(recorded->designIds().size(), 1u);
    EXPECT_EQ(recorded->designIds()[0], c.expected)
        << "LogEvent(\"" << c.category << "\", \"" << c.name << "\", " << c.value << ")";
  }
}

TEST_F(AnalyticsTest, ScreensAndLevelsSendTheirFixedNamesAndScores) {
  Analytics::init();
  Analytics::LogScreen("Park");
  Analytics::LogScreen("");
  Analytics::LogLevelStart(3);
  Analytics::LogLevelComplete(-1);
  Analytics::LogLevelFail(0);
  using Kind = AnalyticsRecord::Kind;
  const std::vector<std::string> names{"GamePlay", "Level"};
  // An empty screen name still sends its prefix, and scores of -1 and 0 pass through unchanged;
  // zero is not treated as no score.
  const std::vector<AnalyticsRecord> expected{
      {Kind::Design, "screenName:Park"},
      {Kind::Design, "screenName:"},
      {Kind::Progression, "", ProgressionStatus::Start, names, 3},
      {Kind::Progression, "", ProgressionStatus::Complete, names, -1},
      {Kind::Progression, "", ProgressionStatus::Fail, names, 0},
  };
  EXPECT_EQ(recorded->events, expected);
}

TEST_F(AnalyticsTest, EventsBeforeInitAreDroppedWithOneLineAndInitStartsOnce) {
  Analytics::LogEvent("Early", "Early", 1);
  Analytics::LogLevelStart(1);
  EXPECT_TRUE(recorded->events.empty());
  // Two events were lost but the log has one line, so a game that never starts analytics does not
  // flood it. Early events are not queued either: after init() just "Late" appears.
  EXPECT_EQ(
      engine::Log::instance().count("analytics: an event before the service started is dropped"),
      1u);
  Analytics::init();
  Analytics::init();
  EXPECT_EQ(recorded->starts, 1);
  Analytics::LogEvent("Late", "Late", 1);
  EXPECT_EQ(recorded->designIds(), std::vector<std::string>{"Late:Late:1"});
}

TEST_F(AnalyticsTest, WithoutAServiceEverythingIsQuietlyIgnored) {
  Analytics::setService(nullptr);
  Analytics::init();
  Analytics::LogEvent("a", "b", 1);
  Analytics::LogLevelFail(2);
  // With no service even the notice about dropped events is withheld, unlike the case of a service
  // that has not started yet.
  EXPECT_TRUE(engine::Log::instance().lines().empty());
}

}  // namespace
}  // namespace game
