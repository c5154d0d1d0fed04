/*
 * Tests the stored preferences against a real file in a scratch folder. A restart is played by
 * building a second Preferences on the same folder, so a value seen there must have gone through
 * the file. Tests also write damaged bytes to that file before opening, or read it back directly,
 * to check what is kept, moved aside or refused. Log texts gather in one vector per test, and
 * their number matters as much as their wording: a fault is expected to give one line, not a
 * stream of them.
 */
#include "engine/io/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/io/files.h"
#include "engine/text/utf8.h"
#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  // Each call builds a new object on the same folder, while its log lines join those of earlier
  // objects in lines_. Tests that count lines for one step clear the vector first.
  Preferences open() {
    return Preferences(folder_.path(), [this](const LogRecord& r) { lines_.push_back(r.text); });
  }
  std::filesystem::path file() const { return folder_ / Preferences::kFileName; }
  // A missing file is parsed as the text "null", and with exceptions turned off bad JSON gives a
  // discarded value, so this helper doesn't throw on either.
  nlohmann::json onDisk() const {
    return nlohmann::json::parse(readWholeFile(file()).value_or("null"), nullptr, false);
  }

  ScratchFolder folder_;
  std::vector<std::string> lines_;
};

TEST_F(PreferencesTest, DefaultsThenStoredValueSurvivesARestart) {
  {
    Preferences prefs = open();
    EXPECT_EQ(prefs.getInt("stars", 7), 7);
    EXPECT_EQ(prefs.getInt("stars"), 0);
    // Reading with a default must not store it: after two reads the key is still absent.
    EXPECT_FALSE(prefs.hasKey("stars"));
    prefs.setInt("stars", 3);
    EXPECT_EQ(prefs.getInt("stars", 7), 3);
    // On disk at once, not only at quit.
    EXPECT_EQ(onDisk()["stars"], 3);
  }
  Preferences restarted = open();
  EXPECT_TRUE(restarted.hasKey("stars"));
  EXPECT_EQ(restarted.getInt("stars", 7), 3);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PreferencesTest, EveryTypeRoundTripsAndWrongTypeGivesDefault) {
  {
    Preferences prefs = open();
    prefs.setInt("min", std::numeric_limits<int>::min());
    prefs.setFloat("tenth", 0.1f);
    prefs.setFloat("whole", 3.0f);
    prefs.setString("name", "Zoë \"Z\"\n");
    prefs.setInt("changes", 1);
    // The second set replaces the int under the same key, type included, so getInt("changes", -1)
    // gives -1 after the restart.
    prefs.setString("changes", "now a string");
  }
  Preferences prefs = open();
  EXPECT_EQ(prefs.getInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.getFloat("tenth"), 0.1f);
  EXPECT_EQ(prefs.getFloat("whole"), 3.0f);
  EXPECT_EQ(prefs.getString("name"), "Zoë \"Z\"\n");
  EXPECT_EQ(prefs.getString("changes"), "now a string");
  EXPECT_EQ(prefs.getInt("changes", -1), -1);
  EXPECT_EQ(prefs.getFloat("name", 2.5f), 2.5f);
  EXPECT_EQ(prefs.getString("tenth", "fallback"), "fallback");
  // The type has to survive the file too: 3.0f comes back as a float, so asking for an int gives
  // the default.
  EXPECT_EQ(prefs.getInt("whole", -1), -1);
  // Widening 0.1f to double would print 0.10000000149011612; the file must hold the short form,
  // which still reads back as exactly 0.1f.
  EXPECT_EQ(onDisk()["tenth"].dump(), "0.1");
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PreferencesTest, DeletesArePersisted) {
  {
    Preferences prefs = open();
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    prefs.deleteKey("a");
    // Deleting a key that was never set must do no harm to the others.
    prefs.deleteKey("never-set");
  }
  {
    Preferences prefs = open();
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_EQ(prefs.getInt("b"), 2);
    prefs.deleteAll();
    EXPECT_FALSE(prefs.hasKey("b"));
  }
  // A third object shows that deleteAll reached the file and not just the memory of the second
  // one.
  EXPECT_FALSE(open().hasKey("b"));
}

TEST_F(PreferencesTest, CorruptFileReadsAsEmptyIsKeptAsideAndIsReplacedOnNextSet) {
  // The cases cover cut-off JSON, roots that are not objects, an empty file and raw bytes. The
  // explicit length 22 is 13 bytes of valid object, the NUL and 8 bytes more; without it the
  // string would end at the NUL and the case would be valid JSON.
  const std::string cases[] = {"{\"RateUs\": 1", "[1, 2]", "", std::string("\xff\0\x01", 3), "7",
                               // Bytes after a NUL are part of the file, not past its end.
                               std::string("{\"RateUs\": 2}\0{\"x\": 1}", 22),
                               // Far more than a few answers.
                               "{\"RateUs\": 2, \"pad\": \"" + std::string(300 << 10, 'x') + "\"}"};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 40)));
    lines_.clear();
    ASSERT_TRUE(writeWholeFile(file(), bytes));
    Preferences prefs = open();
    EXPECT_FALSE(prefs.hasKey("RateUs"));
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(file().string()), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[0].find("kept as prefs.json.unreadable"), std::string::npos) << lines_[0];

    prefs.setInt("RateUs", 1);
    // The damaged bytes are still there for whoever wants the old answers back.
    std::filesystem::path aside = file();
    aside += ".unreadable";
    // The copy must match byte for byte, even after the set has written a new prefs.json.
    EXPECT_EQ(readWholeFile(aside), bytes);
    lines_.clear();
    EXPECT_EQ(open().getInt("RateUs"), 1);
    EXPECT_TRUE(lines_.empty());
    std::filesystem::remove(aside);  // the next case finds the first place free again
  }
}

TEST_F(PreferencesTest, AKeptCopyIsNeverReplacedAndWithNoPlaceLeftTheDamagedFileStays) {
  // Builds the name of a numbered place: place 1 is "prefs.json.unreadable" with no number, place
  // 2 is "prefs.json.unreadable.2".
  auto kept = [this](int place) {
    std::filesystem::path aside = file();
    aside += std::string(Preferences::kUnreadableSuffix);
    if (place > 1) aside += "." + std::to_string(place);
    return aside;
  };
  // The file is damaged again after every start: each damaged copy finds its own place.
  for (int place = 1; place <= Preferences::kUnreadablePlaces; ++place) {
    SCOPED_TRACE(place);
    lines_.clear();
    // The missing closing brace makes the file unreadable, and the number tells later which round
    // a copy came from.
    const std::string bytes = "{\"RateUs\": " + std::to_string(place);
    ASSERT_TRUE(writeWholeFile(file(), bytes));
    Preferences prefs = open();
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("kept as " + kept(place).filename().string()), std::string::npos)
        << lines_[0];
    prefs.setInt("RateUs", 1);
    // Checks all copies so far, not just the newest, so a round that overwrote an older copy would
    // fail here.
    for (int earlier = 1; earlier <= place; ++earlier) {
      EXPECT_EQ(readWholeFile(kept(earlier)), "{\"RateUs\": " + std::to_string(earlier));
    }
  }

  // Every place is taken: the damaged file is not written over, whatever changes.
  lines_.clear();
  const std::string last = "{\"RateUs\": 4";
  ASSERT_TRUE(writeWholeFile(file(), last));
  {
    Preferences prefs = open();
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("cannot be moved aside (every place beside it is taken)"),
              std::string::npos)
        << lines_[0];
    EXPECT_NE(lines_[0].find("changes are kept in memory only"), std::string::npos) << lines_[0];
    // Sets, a single delete and deleteAll could each write the file, so all of them are tried;
    // none may touch the damaged bytes or log again.
    prefs.setInt("RateUs", 2);
    prefs.deleteKey("RateUs");
    prefs.setString("name", "Zoë");
    prefs.deleteAll();
    prefs.setInt("stars", 3);
    EXPECT_EQ(prefs.getInt("stars"), 3) << "the game plays on with what it was given";
    EXPECT_EQ(lines_.size(), 1u) << "one line says it all";
  }
  EXPECT_EQ(readWholeFile(file()), last);
  EXPECT_EQ(readWholeFile(kept(1)), "{\"RateUs\": 1") << "the oldest copy is not replaced";
  // Nothing more than the file and its few copies.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()),
            1 + Preferences::kUnreadablePlaces);
}

TEST_F(PreferencesTest, BadEntriesAreSkippedOneLineEachAndTheRestKept) {
  ASSERT_TRUE(
      writeWholeFile(file(), R"({"good": 5, "null": null, "nested": {"x": 1}, "huge": 10000000000,
                  "negative-huge": -10000000000, "flag": true, "f": 1.5})"));
  Preferences prefs = open();
  EXPECT_EQ(prefs.getInt("good"), 5);
  EXPECT_EQ(prefs.getFloat("f"), 1.5f);
  // Ten billion is beyond the int range of about 2.1 billion either way, and true must not turn
  // into 1. These five entries account for the five lines expected below.
  for (const char* key : {"null", "nested", "huge", "negative-huge", "flag"}) {
    EXPECT_FALSE(prefs.hasKey(key)) << key;
  }
  EXPECT_EQ(lines_.size(), 5u);
}

TEST_F(PreferencesTest, UnreadableOrUnwritableFileKeepsWorkingInMemory) {
  std::filesystem::create_directory(file());  // a folder where the file belongs
  Preferences prefs = open();
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("cannot be read"), std::string::npos) << lines_[0];

  // The write fails because a folder can't be replaced by a file. The value stays readable in
  // memory, and the failure adds a second line to the one from opening.
  prefs.setInt("stars", 4);
  EXPECT_EQ(prefs.getInt("stars"), 4);
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_NE(lines_[1].find("cannot be written"), std::string::npos) << lines_[1];
  EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
  Preferences prefs = open();
  prefs.setFloat("volume", 0.5f);
  // JSON has no way to write NaN or infinity. Each refusal logs one line and leaves the earlier
  // 0.5 in place, in memory and on disk.
  prefs.setFloat("volume", std::nanf(""));
  prefs.setFloat("other", INFINITY);
  EXPECT_EQ(prefs.getFloat("volume"), 0.5f);
  EXPECT_FALSE(prefs.hasKey("other"));
  EXPECT_EQ(lines_.size(), 2u);
  EXPECT_EQ(open().getFloat("volume"), 0.5f);
}

TEST_F(PreferencesTest, BytesThatAreNotUtf8AreRefusedWithOneLineAndNothingThrows) {
  // The rows are a lone lead byte, a three-byte character missing its last byte, a byte that UTF-8
  // never uses, an overlong form and an encoded surrogate.
  struct Case {
    const char* label;
    std::function<void(Preferences&)> set;
    const char* key;  // what must not be stored
  } cases[] = {
      {"string value", [](Preferences& p) { p.setString("name", "Zo\xEB"); }, "name"},
      {"cut-short value", [](Preferences& p) { p.setString("name", "ok\xE2\x82"); }, "name"},
      {"int under a bad key", [](Preferences& p) { p.setInt("stars\xFF", 3); }, "stars\xFF"},
      {"float under a bad key", [](Preferences& p) { p.setFloat("\xC0\xAF", 1.5f); }, "\xC0\xAF"},
      {"string under a bad key", [](Preferences& p) { p.setString("\xED\xA0\x80", "x"); },
       "\xED\xA0\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    lines_.clear();
    Preferences prefs = open();
    // A valid value goes in first, so there is a file to compare with and an earlier value that a
    // refused set could damage.
    prefs.setString("name", "Zoë");
    const std::string before = readWholeFile(file()).value_or("");
    EXPECT_NO_THROW(c.set(prefs));
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("not valid UTF-8; not stored"), std::string::npos) << lines_[0];
    // The refused key or value may be quoted in the message, so the message is checked for bad
    // bytes as well.
    EXPECT_TRUE(isValidUtf8(lines_[0])) << "the line itself can go into a dump";
    EXPECT_EQ(prefs.getString("name"), "Zoë") << "the earlier value stays";
    // In the "name" rows the key rightly exists from the valid set above, so absence is checked
    // for the other keys alone.
    if (std::string_view(c.key) != "name") {
      EXPECT_FALSE(prefs.hasKey(c.key));
    }
    EXPECT_EQ(readWholeFile(file()).value_or(""), before) << "the file is untouched";
    EXPECT_EQ(open().getString("name"), "Zoë");
  }
}

}  // namespace
}  // namespace engine
