#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/io/log_callback.h"

namespace engine {

// Values a player or packager may change without touching scene data. Each member's initialiser
// is the built-in default used when the file does not set it properly.
struct Settings {
  static constexpr const char* kFileName = "playtown.json";
  // A few named values; a file far beyond this is not a settings file.
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  std::string promotionBaseUrl = "https://promo.playtown.invalid/";
  int windowWidth = 1280;  // pixels
  int windowHeight = 800;  // pixels
  bool fullscreen = false;
  float musicVolume = 1.0f;    // 0 (silent) to 1 (full)
  float effectsVolume = 1.0f;  // 0 (silent) to 1 (full)
  // The local stand-ins for the advertising services show a labelled card where an advert
  // would be; false keeps them to their log lines.
  bool adPlaceholderCards = true;

  bool operator==(const Settings&) const = default;
};

// Reads the settings file at `file`. A missing file gives the defaults and is not created. A
// malformed file, or a field of the wrong type or out of range, logs one line naming the file and
// the field and keeps that field's default; the other fields keep their values.
Settings loadSettings(const std::filesystem::path& file, const LogCallback& log);

}  // namespace engine
