// Any bytes as the settings file: every field ends up either as the file gave it or at its
// default, always within its range; each problem is one tagged line; reading never throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/settings.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::writeScratchFile("playtown.json", fuzz::asText(data, size));
  engine::Settings s = engine::loadSettings(file, [](const engine::LogRecord& record) {
    if (record.text.empty() || record.tag.empty()) std::abort();
  });
  auto within = [](float v) { return v >= 0.0f && v <= 1.0f; };
  if (s.promotionBaseUrl.empty() || s.windowWidth < 1 || s.windowWidth > 16384 ||
      s.windowHeight < 1 || s.windowHeight > 16384 || !within(s.musicVolume) ||
      !within(s.effectsVolume)) {
    std::abort();
  }
  return 0;
}
