#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/log_callback.h"

namespace engine {

// Small typed values that outlive the session (e.g. whether the child already chose to rate
// the game). Kept in prefs.json in the data folder. Unlike stores that save only at quit, every
// change is written to disk at once, so a crash never loses an answer the child already gave.
class Preferences {
 public:
  static constexpr const char* kFileName = "prefs.json";
  // A handful of small answers; a file far beyond this is not ours to read whole.
  static constexpr size_t kMaxFileBytes = 256 * 1024;

  // A corrupt or too large file is moved aside under its name plus this (then ".2" up to the
  // last place below) before anything is written, so that a parent's answers in it can still be
  // read by hand. One kept earlier is never replaced: a file that keeps being damaged cannot
  // fill the disk.
  static constexpr std::string_view kUnreadableSuffix = ".unreadable";
  static constexpr int kUnreadablePlaces = 3;

  // Reads the stored values; a missing file is an empty store, an unreadable one is logged and
  // read as empty and replaced by the next change. A corrupt or too large one (or one with a NUL
  // byte) is logged, read as empty and kept aside; when no place beside it is free (or the move
  // fails) it stays as it is and changes live in memory only.
  // Without a data folder nothing is read or written: the values live in memory only.
  Preferences(const std::optional<std::filesystem::path>& dataFolder, LogCallback log);

  // Each getter returns the default when the key is missing or holds another type.
  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;

  // A key holds one value; setting it with another type replaces the old value. A key or
  // string that is not valid UTF-8 is refused with one log line; a set never throws.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Empty without a data folder.
  const std::filesystem::path& filePath() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void load();
  // Moves a file that cannot be used out of the way; the text to add to its log line.
  std::string keepAside();
  bool storable(std::string_view key, const Value& value) const;
  void store(std::string_view key, Value value);
  void save();

  std::filesystem::path path_;
  LogCallback log_;
  std::map<std::string, Value, std::less<>> values_;
  bool fileMustStay_ = false;  // damaged and not moved aside: nothing is written over it
};

}  // namespace engine
