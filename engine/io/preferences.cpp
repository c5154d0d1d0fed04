/*
 * Holds int, float and string values in a map and mirrors that map to a single JSON object on
 * disk. The constructor loads the file once; after that, getters look only at the map, while a set
 * or delete that changes it rewrites the whole file through save. The file records no types, so
 * load recovers them from how each number is written. When a damaged file cannot be moved away,
 * fileMustStay_ turns every later save into a no-op.
 */
#include "engine/io/preferences.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/json_file.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// The unsigned case comes first because the library's is_number_integer is also true for unsigned
// numbers. 3000000000 exceeds the int maximum of 2147483647 and gives nullopt; asFloat refuses it
// too, so load skips that key.
std::optional<int> asInt(const nlohmann::json& value) {
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v <= uint64_t(kMax)) return int(v);
  } else if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if (v >= kMin && v <= kMax) return int(v);
  }
  return std::nullopt;
}

// An integer is refused rather than converted, which keeps the types apart: 2 loads as an int and
// 2.0 as a float.
std::optional<float> asFloat(const nlohmann::json& value) {
  if (!value.is_number_float()) return std::nullopt;
  float v = value.get<float>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// The float's shortest decimal text read back as a double, so the file shows 0.1 rather than
// 0.10000000149011612 and still reads back as the very same float.

}  // namespace

Preferences::Preferences(const std::optional<std::filesystem::path>& dataFolder, LogCallback log)
    : log_(std::move(log)) {
  // Otherwise path_ stays empty, which load and save both test to mean memory only.
  if (dataFolder) path_ = *dataFolder / kFileName;
  load();
}

void Preferences::load() {
  if (path_.empty()) return;
  std::error_code error;
  // Only a definite "not there" is silent. If the check itself fails, the read below is still
  // tried, so that the trouble gets logged instead of passing for a missing file.
  if (!std::filesystem::exists(path_, error) && !error) return;
  LimitedRead read = readFileAtMost(path_, kMaxFileBytes);
  if (read.tooLarge) {
    // keepAside runs while the message is being built, so the file is moved even when the log
    // callback is empty.
    report(log_, LogLevel::Warning, "preferences",
           "Preferences file " + path_.string() + " is larger than " + byteSizeText(kMaxFileBytes) +
               "; starting empty" + keepAside());
    return;
  }
  if (!read.bytes) {
    report(log_, LogLevel::Warning, "preferences",
           "Preferences file " + path_.string() + " cannot be read; starting empty");
    return;
  }
  nlohmann::json root;
  std::string problem;
  // Text such as [1] parses but is not an object; problem is then empty and the message leaves out
  // the parentheses.
  if (!parseJsonText(*read.bytes, root, problem) || !root.is_object()) {
    report(log_, LogLevel::Warning, "preferences",
           "Preferences file " + path_.string() + " is corrupt" +
               (problem.empty() ? std::string() : " (" + problem + ")") + "; starting empty" +
               keepAside());
    return;
  }
  // A key skipped here never enters values_, so the next save writes the file without it.
  for (const auto& [key, value] : root.items()) {
    if (std::optional<int> i = asInt(value)) {
      values_.emplace(key, *i);
    } else if (std::optional<float> f = asFloat(value)) {
      values_.emplace(key, *f);
    } else if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else {
      report(log_, LogLevel::Warning, "preferences",
             "Preferences file " + path_.string() + ": ignoring key \"" + key +
                 "\" whose value is not an int, float or string");
    }
  }
}

// The names tried are prefs.json.unreadable, then the same with .2 and .3 added.
std::string Preferences::keepAside() {
  // The next change rewrites the file: a parent's answers in a damaged file stay recoverable
  // beside it instead of being overwritten.
  MovedAside moved = moveAside(path_, kUnreadableSuffix, kUnreadablePlaces);
  if (moved.path) return "; the file is kept as " + moved.path->filename().string();
  // Nothing resets this flag, so it holds for the life of the object.
  fileMustStay_ = true;
  return "; it cannot be moved aside (" + moved.problem +
         "), so it stays as it is and changes are kept in memory only";
}

void Preferences::save() {
  if (path_.empty()) return;  // no data folder: the start-up said once that nothing is saved
  if (fileMustStay_) return;  // the load's line said that changes stay in memory
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    // Floats are handled apart to control their digits; the visit below therefore meets only an
    // int or a string.
    if (const float* f = std::get_if<float>(&value)) {
      root[key] = shortestDecimalOf(*f);
    } else {
      std::visit([&root, &key = key](const auto& v) { root[key] = v; }, value);
    }
  }
  // dump throws on text that is not UTF-8, but storable stops such text from setters and the
  // parser stops it in load. After a failed write the map keeps the change, and the next save
  // tries again with everything.
  if (!writeWholeFile(path_, root.dump(2) + "\n")) {
    report(log_, LogLevel::Error, "preferences",
           "Preferences file " + path_.string() + " cannot be written; change kept in memory only");
  }
}

bool Preferences::storable(std::string_view key, const Value& value) const {
  // The file is JSON, whose text is UTF-8: other bytes would make the writer fail, and a copy
  // with replaced bytes would read back as something the caller never stored.
  const std::string* text = std::get_if<std::string>(&value);
  // When both key and string are bad, the line blames the key. The key is logged through
  // toValidUtf8 so that the line itself stays readable text.
  const bool keyOk = isValidUtf8(key);
  if (keyOk && (!text || isValidUtf8(*text))) return true;
  report(log_, LogLevel::Warning, "preferences",
         "Preferences: " + std::string(keyOk ? "string for key" : "key") + " \"" +
             toValidUtf8(key) + "\" is not valid UTF-8; not stored");
  return false;
}

// A refused value returns before the map is touched, so the earlier value under that key remains.
void Preferences::store(std::string_view key, Value value) {
  if (!storable(key, value)) return;
  // The map's std::less<> allows a lookup by string_view; a std::string is built only for a new
  // key.
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  save();
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

// Numbers are not converted between types: after setInt("a", 3), getFloat("a") gives the default,
// not 3.0.
float Preferences::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void Preferences::setInt(std::string_view key, int value) {
  store(key, value);
}
void Preferences::setFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    // The file format has no text for these, and a stored NaN would only poison later reads.
    report(log_, LogLevel::Warning, "preferences",
           "Preferences: float for key \"" + std::string(key) + "\" is not finite; not stored");
    return;
  }
  store(key, value);
}
void Preferences::setString(std::string_view key, std::string_view value) {
  store(key, std::string(value));
}

bool Preferences::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  // An absent key changes nothing, so the disk write is skipped.
  if (it == values_.end()) return;
  values_.erase(it);
  save();
}

// The file is not removed but rewritten as an empty object.
void Preferences::deleteAll() {
  values_.clear();
  save();
}

}  // namespace engine
