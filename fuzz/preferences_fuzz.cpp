// Any bytes as the preferences file, then changes with any bytes as keys and values: reading
// never throws; each change is either stored exactly or refused, leaving the key as it was; and
// the saved file reads back to the very same values for every key. The file's bytes are never
// lost: they stay where they were or are kept aside.
//
// Input: the file's bytes, then optionally a line "#changes" and one change a line:
//   "i KEY\tNUMBER" setInt, "f KEY\tNUMBER" setFloat, "s KEY\tTEXT" setString, "d KEY" deleteKey,
//   "a" deleteAll.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr std::string_view kChanges = "\n#changes\n";

struct Reading {
  bool has;
  int i;
  float f;
  std::string s;
};

bool sameFloat(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

Reading read(const engine::Preferences& p, const std::string& key) {
  return {p.hasKey(key), p.getInt(key, -7), p.getFloat(key, -7.5f), p.getString(key, "\x01")};
}

bool same(const Reading& a, const Reading& b) {
  return a.has == b.has && a.i == b.i && sameFloat(a.f, b.f) && a.s == b.s;
}

void fail(const char* what, const std::string& key) {
  std::fprintf(stderr, "%s for key \"%s\"\n", what, key.c_str());
  std::abort();
}

// Applies one change line to `p` and checks it took exactly or not at all.
void change(engine::Preferences& p, std::string_view line, std::vector<std::string>& keys) {
  if (line.size() < 2 && line != "a") return;
  if (line == "a") {
    p.deleteAll();
    for (const auto& key : keys) {
      if (p.hasKey(key)) fail("deleteAll kept a value", key);
    }
    return;
  }
  const char op = line[0];
  std::string_view rest = line.substr(2);
  const size_t tab = rest.find('\t');
  const std::string key(rest.substr(0, tab));
  const std::string value(tab == std::string_view::npos ? "" : rest.substr(tab + 1));
  keys.push_back(key);
  const Reading before = read(p, key);
  if (op == 'i') {
    int v = 0;
    if (std::from_chars(value.data(), value.data() + value.size(), v).ec != std::errc()) return;
    p.setInt(key, v);
    const Reading after = read(p, key);
    if (!(after.has && after.i == v) && !same(after, before)) fail("setInt half took", key);
  } else if (op == 'f') {
    float v = 0;
    if (std::from_chars(value.data(), value.data() + value.size(), v).ec != std::errc()) return;
    p.setFloat(key, v);
    const Reading after = read(p, key);
    if (!(after.has && sameFloat(after.f, v)) && !same(after, before))
      fail("setFloat half took", key);
  } else if (op == 's') {
    p.setString(key, value);
    const Reading after = read(p, key);
    if (!(after.has && after.s == value) && !same(after, before)) fail("setString half took", key);
  } else if (op == 'd') {
    p.deleteKey(key);
    if (p.hasKey(key)) fail("deleteKey kept the value", key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = fuzz::asText(data, size);
  const size_t split = input.find(kChanges);
  const std::string_view file = input.substr(0, split);
  std::string_view changes =
      split == std::string_view::npos ? std::string_view() : input.substr(split + kChanges.size());

  const auto folder = fuzz::scratchFolder() / "prefs";
  // Each input starts alone: copies kept aside by earlier inputs would fill every place.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  fuzz::writeScratchFile("prefs/prefs.json", file);
  engine::Preferences first(folder, {});
  std::filesystem::path kept = folder / engine::Preferences::kFileName;
  kept += std::string(engine::Preferences::kUnreadableSuffix);
  if (engine::readWholeFile(folder / engine::Preferences::kFileName) != file &&
      engine::readWholeFile(kept) != file) {
    std::fprintf(stderr, "the file's bytes are neither in place nor kept aside\n");
    std::abort();
  }
  // The keys the file names, as far as it is JSON at all, and those the changes name.
  std::vector<std::string> keys = {"fuzz.extra"};
  nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
  if (root.is_object()) {
    for (const auto& item : root.items()) keys.push_back(item.key());
  }
  while (!changes.empty()) {
    const size_t end = changes.find('\n');
    change(first, changes.substr(0, end), keys);
    changes.remove_prefix(end == std::string_view::npos ? changes.size() : end + 1);
  }
  first.setInt("fuzz.extra", 7);  // saves every value, whatever the changes did
  engine::Preferences second(folder, {});
  if (second.getInt("fuzz.extra") != 7) std::abort();
  for (const std::string& key : keys) {
    if (!same(read(first, key), read(second, key))) fail("reads back differently", key);
  }
  fuzz::endInput();
  return 0;
}
