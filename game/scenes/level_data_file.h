#pragma once

#include <filesystem>
#include <optional>

#include "game/scenes/my_level_data.h"

namespace game {

// Files larger than this are not read: a real scene's file is a few hundred kilobytes at most.
inline constexpr uintmax_t kMaxLevelDataFileBytes = uintmax_t(32) << 20;

// Replaces the file at `path` with the record, atomically: a crash or power cut during the save
// leaves the previous file whole. False (with one log line) when it could not be written; the
// previous file is then untouched.
bool saveLevelDataFile(const std::filesystem::path& path, const MyLevelData& data);

// The record stored at `path`. Nullopt when there is no file, and also, with one log line, when
// the file cannot be read or is not a whole MyLevelData stream: then nothing of it may be used.
std::optional<MyLevelData> loadLevelDataFile(const std::filesystem::path& path);

}  // namespace game
