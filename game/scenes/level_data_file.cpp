/*
 * Moves one scene record between memory and disk. Saving encodes the whole record before the write
 * starts. Loading goes from cheap tests to costly ones: existence, size, reading, decoding. Each
 * failed step ends the load with nullopt.
 */
#include "game/scenes/level_data_file.h"

#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/scenes/level_data_format.h"

namespace game {
namespace {

constexpr std::string_view kLogTag = "scenes";

}  // namespace

bool saveLevelDataFile(const std::filesystem::path& path, const MyLevelData& data) {
  if (engine::writeWholeFile(path, encodeLevelData(data))) return true;
  engine::logError(kLogTag,
                   "saved scene: cannot write " + path.string() + "; the previous file is kept");
  return false;
}

std::optional<MyLevelData> loadLevelDataFile(const std::filesystem::path& path) {
  // A missing file returns before the logging lambda exists, so it leaves no log line.
  if (!engine::fileExists(path)) return std::nullopt;
  const auto unreadable = [&](const std::string& why) {
    engine::logError(
        kLogTag, "saved scene: cannot read " + path.string() + ": " + why + "; nothing restored");
    return std::nullopt;
  };
  // With an error_code, file_size reports a failure here instead of throwing, for instance when
  // the file vanishes after the existence test.
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return unreadable(error.message());
  if (size > kMaxLevelDataFileBytes) {
    return unreadable("the file has " + std::to_string(size) + " bytes, more than any scene");
  }
  std::optional<std::string> bytes = engine::readWholeFile(path);
  if (!bytes) return unreadable("the file cannot be opened");
  LevelDataRead read = decodeLevelData(*bytes);
  if (!read.data) return unreadable(read.error);
  if (read.trailingBytes > 0) {
    engine::logWarning(kLogTag, "saved scene: " + path.string() + " has " +
                                    std::to_string(read.trailingBytes) +
                                    " bytes after the end of its record; they are ignored");
  }
  // The move is explicit because a member of a local is not moved implicitly; without it the
  // arrays would be copied.
  return std::move(read.data);
}

}  // namespace game
