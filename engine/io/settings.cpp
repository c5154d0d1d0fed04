/*
 * Builds a Settings value by laying the valid fields of a JSON file over the built-in defaults.
 * loadSettings checks the file as a whole first, and any failure there returns pure defaults. It
 * then has a FieldReader check each field separately, so one bad field does not affect the others.
 * A last pass over the keys reports names that no reader asked for.
 */
#include "engine/io/settings.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/io/files.h"
#include "engine/io/json_file.h"

namespace engine {
namespace {

// Larger than any display and the usual texture size limit; beyond it the number is a typo.
constexpr int kMaxWindowSide = 16384;  // pixels

// Must list the same names that loadSettings reads: a field read there but absent here would take
// effect and still be logged as unknown.
constexpr std::string_view kKnownFields[] = {"promotionBaseUrl",  "windowWidth", "windowHeight",
                                             "fullscreen",        "musicVolume", "effectsVolume",
                                             "adPlaceholderCards"};

// Each read method leaves its target alone when the field is absent, and logs and leaves it alone
// when the value is unsuitable, so the target must already hold the default. The reader keeps
// references only, so the path, JSON tree and callback must outlive it.
class FieldReader {
 public:
  FieldReader(const std::filesystem::path& file, const nlohmann::json& root, const LogCallback& log)
      : file_(file), root_(root), log_(log) {}

  void readString(const char* name, std::string& target) {
    const nlohmann::json* value = find(name);
    if (!value) return;
    // The type test must come first, because get_ref throws when the value is not a string.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
      reject(name, "a non-empty string");
      return;
    }
    target = value->get<std::string>();
  }

  void readInt(const char* name, int minimum, int maximum, int& target) {
    const nlohmann::json* value = find(name);
    if (!value) return;
    // Stays empty for anything that is not an integer, including 1280.0, which the parser stores
    // as a float.
    std::optional<int64_t> v;
    if (value->is_number_unsigned()) {
      // Compared as unsigned before the cast, since a huge value could turn negative in int64_t.
      // With a maximum of 16384, 20000 leaves v empty and is rejected below. The maximum itself
      // must not be negative.
      if (value->get<uint64_t>() <= uint64_t(maximum)) v = int64_t(value->get<uint64_t>());
    } else if (value->is_number_integer()) {
      v = value->get<int64_t>();
    }
    if (!v || *v < minimum || *v > maximum) {
      reject(name,
             "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum));
      return;
    }
    target = int(*v);
  }

  void readBool(const char* name, bool& target) {
    const nlohmann::json* value = find(name);
    if (!value) return;
    if (!value->is_boolean()) {
      reject(name, "true or false");
      return;
    }
    target = value->get<bool>();
  }

  void readVolume(const char* name, float& target) {
    const nlohmann::json* value = find(name);
    if (!value) return;
    // The -1.0 stands for "not a number" and fails the range test, so both mistakes share one
    // message. Whole numbers 0 and 1 are accepted.
    double v = value->is_number() ? value->get<double>() : -1.0;
    // Tested as a double, before narrowing: 1.00000001 is refused here but would round to exactly
    // 1 as a float. The negated form would also refuse NaN.
    if (!(v >= 0.0 && v <= 1.0)) {
      reject(name, "a number from 0 to 1");
      return;
    }
    target = float(v);
  }

 private:
  // A null result means the field is absent. A field written as JSON null is present, so it is
  // rejected as the wrong type.
  const nlohmann::json* find(const char* name) const {
    auto it = root_.find(name);
    return it == root_.end() ? nullptr : &*it;
  }

  void reject(const char* name, const std::string& expected) {
    report(log_, LogLevel::Warning, "settings",
           "Settings file " + file_.string() + ": field \"" + name + "\" must be " + expected +
               "; using the default");
  }

  const std::filesystem::path& file_;
  const nlohmann::json& root_;
  const LogCallback& log_;
};

}  // namespace

Settings loadSettings(const std::filesystem::path& file, const LogCallback& log) {
  Settings settings;
  std::error_code error;
  // A failed check is not taken for a missing file; the read goes ahead and its failure is logged.
  if (!std::filesystem::exists(file, error) && !error) return settings;
  LimitedRead read = readFileAtMost(file, Settings::kMaxFileBytes);
  if (read.tooLarge) {
    report(log, LogLevel::Warning, "settings",
           "Settings file " + file.string() + " is larger than " +
               byteSizeText(Settings::kMaxFileBytes) + "; using the defaults");
    return settings;
  }
  if (!read.bytes) {
    report(log, LogLevel::Warning, "settings",
           "Settings file " + file.string() + " cannot be read; using the defaults");
    return settings;
  }
  nlohmann::json root;
  std::string problem;
  // The object test matters for the loop at the end: items() on a list yields its indexes as keys,
  // and each would be reported as an unknown field.
  if (!parseJsonText(*read.bytes, root, problem) || !root.is_object()) {
    report(log, LogLevel::Warning, "settings",
           "Settings file " + file.string() + " is not a JSON object; using the defaults");
    return settings;
  }
  FieldReader reader(file, root, log);
  reader.readString("promotionBaseUrl", settings.promotionBaseUrl);
  reader.readInt("windowWidth", 1, kMaxWindowSide, settings.windowWidth);
  reader.readInt("windowHeight", 1, kMaxWindowSide, settings.windowHeight);
  reader.readBool("fullscreen", settings.fullscreen);
  reader.readVolume("musicVolume", settings.musicVolume);
  reader.readVolume("effectsVolume", settings.effectsVolume);
  reader.readBool("adPlaceholderCards", settings.adPlaceholderCards);
  // A misspelt name would otherwise be ignored without a trace.
  for (const auto& [key, value] : root.items()) {
    // The comparison is exact, so "Fullscreen" is reported while the fullscreen default stays in
    // place.
    if (std::find(std::begin(kKnownFields), std::end(kKnownFields), key) ==
        std::end(kKnownFields)) {
      report(log, LogLevel::Warning, "settings",
             "Settings file " + file.string() + ": unknown field \"" + key + "\" ignored");
    }
  }
  return settings;
}

}  // namespace engine
