// Any bytes as the preferences file: reading never throws; a change saves every value, and the
// saved file reads back to the very same values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/preferences.h"
#include "fuzz/support/fuzz_support.h"

namespace {

bool sameFloat(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameValue(const engine::Preferences& a, const engine::Preferences& b, const std::string& key) {
  return a.hasKey(key) == b.hasKey(key) && a.getInt(key, -7) == b.getInt(key, -7) &&
         sameFloat(a.getFloat(key, -7.5f), b.getFloat(key, -7.5f)) &&
         a.getString(key, "\x01") == b.getString(key, "\x01");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto folder = fuzz::scratchFolder() / "prefs";
  fuzz::writeScratchFile("prefs/prefs.json", fuzz::asText(data, size));
  engine::Preferences first(folder, {});
  // The keys the file names, as far as it is JSON at all.
  std::vector<std::string> keys = {"fuzz.extra"};
  nlohmann::json root = nlohmann::json::parse(fuzz::asText(data, size), nullptr, false);
  if (root.is_object()) {
    for (const auto& item : root.items()) keys.push_back(item.key());
  }
  first.setInt("fuzz.extra", 7);  // saves every value
  engine::Preferences second(folder, {});
  if (second.getInt("fuzz.extra") != 7) std::abort();
  for (const std::string& key : keys) {
    if (!sameValue(first, second, key)) {
      std::fprintf(stderr, "key \"%s\" reads back differently\n", key.c_str());
      std::abort();
    }
  }
  second.deleteKey("fuzz.extra");
  fuzz::endInput();
  return 0;
}
