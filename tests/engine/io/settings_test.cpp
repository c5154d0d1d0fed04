/*
 * Tests loading the settings file: each test writes JSON into a scratch folder, loads it and
 * compares the result with a default Settings changed in the few fields expected to differ.
 * Whole-struct comparison catches a bad field that disturbs its neighbours. Log texts are gathered
 * in the fixture, so tests can also require exactly one line per fault and none for a good file.
 */
#include "engine/io/settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/io/files.h"
#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // Writes the file and then loads it; the overload without arguments loads whatever is there,
  // which may be nothing.
  Settings load(const std::string& json) {
    EXPECT_TRUE(writeWholeFile(file(), json));
    return load();
  }
  Settings load() {
    return loadSettings(file(), [this](const LogRecord& r) { lines_.push_back(r.text); });
  }
  std::filesystem::path file() const { return folder_ / Settings::kFileName; }

  ScratchFolder folder_;
  std::vector<std::string> lines_;
};

TEST_F(SettingsTest, MissingFileGivesDefaultsAndWritesNothing) {
  Settings settings = load();
  EXPECT_EQ(settings, Settings{});
  // The defaults are spelled out as well, since comparing with Settings{} alone would still pass
  // if one of them changed.
  EXPECT_EQ(settings.promotionBaseUrl, "https://promo.playtown.invalid/");
  EXPECT_EQ(settings.windowWidth, 1280);
  EXPECT_EQ(settings.windowHeight, 800);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_EQ(settings.musicVolume, 1.0f);
  EXPECT_EQ(settings.effectsVolume, 1.0f);
  EXPECT_TRUE(settings.adPlaceholderCards);
  EXPECT_TRUE(lines_.empty());
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(SettingsTest, ReadsEveryFieldAndKeepsDefaultsForAbsentOnes) {
  // The sizes sit on the edges of the accepted range, 1 and 16384; the bad-field table tries 0 and
  // 16385. A volume written as the integer 0 must be accepted for a float field.
  Settings all = load(R"({"promotionBaseUrl": "http://127.0.0.1:8080/", "windowWidth": 1,
      "windowHeight": 16384, "fullscreen": true, "musicVolume": 0, "effectsVolume": 0.25,
      "adPlaceholderCards": false})");
  EXPECT_EQ(all.promotionBaseUrl, "http://127.0.0.1:8080/");
  EXPECT_EQ(all.windowWidth, 1);
  EXPECT_EQ(all.windowHeight, 16384);
  EXPECT_TRUE(all.fullscreen);
  EXPECT_EQ(all.musicVolume, 0.0f);
  EXPECT_EQ(all.effectsVolume, 0.25f);
  EXPECT_FALSE(all.adPlaceholderCards);

  Settings some = load(R"({"windowWidth": 640})");
  Settings expected;
  expected.windowWidth = 640;
  EXPECT_EQ(some, expected);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(SettingsTest, MalformedFileGivesDefaultsWithOneLine) {
  // The length 22 is 20 bytes of valid object, the NUL and one stray brace, so a reader stopping
  // at the NUL would wrongly accept 640.
  const std::string cases[] = {
      "{\"windowWidth\": 640", "[640]", "", "null",
      // What follows a NUL byte is part of the file, not its end.
      std::string("{\"windowWidth\": 640}\0{", 22),
      // Far beyond any settings file.
      R"({"windowWidth": 640, "promotionBaseUrl": "http://)" + std::string(100 << 10, 'a') + "\"}"};
  for (const std::string& json : cases) {
    SCOPED_TRACE(json.substr(0, 40));
    lines_.clear();
    EXPECT_EQ(load(json), Settings{});
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(file().string()), std::string::npos) << lines_[0];
  }
}

// Each row spoils one field; "fullscreen": true stands for the others, which must survive.
TEST_F(SettingsTest, BadFieldFallsBackAloneWithOneLineNamingIt) {
  // Values are raw JSON text, so "\"1280\"" is a string and "1280" would be a number. The huge
  // windowHeight is the largest unsigned 64-bit value, which must not wrap into a small int.
  struct Case {
    const char* field;
    const char* value;
  } cases[] = {
      {"promotionBaseUrl", "5"},
      {"promotionBaseUrl", "\"\""},
      {"windowWidth", "\"1280\""},
      {"windowWidth", "0"},
      {"windowWidth", "16385"},
      {"windowWidth", "-5"},
      {"windowWidth", "1280.5"},
      {"windowWidth", "1e30"},
      {"windowHeight", "18446744073709551615"},
      {"windowHeight", "null"},
      {"musicVolume", "-0.1"},
      {"musicVolume", "1.5"},
      {"musicVolume", "\"loud\""},
      {"effectsVolume", "-1"},
      {"effectsVolume", "[1]"},
      {"adPlaceholderCards", "0"},
      {"adPlaceholderCards", "\"false\""},
  };
  for (const Case& c : cases) {
    // For windowWidth and 0 this builds {"fullscreen": true, "windowWidth": 0}.
    const std::string json =
        std::string("{\"fullscreen\": true, \"") + c.field + "\": " + c.value + "}";
    lines_.clear();
    Settings settings = load(json);
    Settings expected;
    expected.fullscreen = true;
    EXPECT_EQ(settings, expected) << json;
    ASSERT_EQ(lines_.size(), 1u) << json;
    EXPECT_NE(lines_[0].find(file().string()), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[0].find(std::string("\"") + c.field + "\""), std::string::npos) << lines_[0];
  }

  lines_.clear();
  // The rows above need fullscreen as their healthy neighbour, so its own bad value is tested here
  // with windowWidth in that part.
  Settings wrongFullscreen = load(R"({"fullscreen": "yes", "windowWidth": 640})");
  EXPECT_FALSE(wrongFullscreen.fullscreen);
  EXPECT_EQ(wrongFullscreen.windowWidth, 640);
  EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(SettingsTest, UnknownFieldIsReportedAndIgnored) {
  // Names are matched by case: "windowwidth" is unknown, so the width stays 1280 while the valid
  // height is still read.
  Settings settings = load(R"({"windowwidth": 640, "windowHeight": 600})");
  EXPECT_EQ(settings.windowWidth, 1280);
  EXPECT_EQ(settings.windowHeight, 600);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("\"windowwidth\""), std::string::npos) << lines_[0];
}

}  // namespace
}  // namespace engine
