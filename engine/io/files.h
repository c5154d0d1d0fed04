#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True when `path` names an existing regular file (a folder of that name does not count).
bool fileExists(const std::filesystem::path& path);

// The file's bytes exactly as stored, or nullopt when it is missing or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Reads a file that is expected to be small. Holding more than `maxBytes`, it is not read whole:
// `tooLarge` is set and `bytes` is empty, so a huge or endless file (a device, a pipe) costs no
// more than the limit.
struct LimitedRead {
  std::optional<std::string> bytes;  // nullopt when missing, unreadable or too large
  bool tooLarge = false;
};
LimitedRead readFileAtMost(const std::filesystem::path& path, size_t maxBytes);

// "8 MiB", "64 KiB", "300 bytes": a limit as people read it.
std::string byteSizeText(size_t bytes);

// Replaces the file with `bytes` so that a crash at any moment leaves either the previous
// complete file or the new complete file, never a mix: the bytes go to a fresh temporary file in
// the same folder, which is flushed to disk and then renamed over the target. Returns false (and
// leaves the previous file untouched) when any step fails.
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Moves a file that cannot be used out of the way, to the first free name among `path` plus
// `suffix`, then plus ".2" and so on up to `places`, so that a new file written where it was
// destroys nothing. A copy kept earlier is never replaced, and no more than `places` are kept.
struct MovedAside {
  std::optional<std::filesystem::path> path;  // where the file went; nullopt when it stayed
  std::string problem;  // why it stayed: the move's error, or every place being taken
};
MovedAside moveAside(const std::filesystem::path& path, std::string_view suffix, int places);

// A writer killed between creating its temporary file and renaming it leaves the temporary
// file behind; nothing else ever removes it. Removes from `folder` (not below it) every regular
// file named like ours (".NAME.tmp-XXXXXX") whose last change is more than `minAge` away from
// now, so that a write still going on in another copy of the game is left alone. Returns how
// many went.
constexpr std::chrono::seconds kStaleTemporaryFileAge{60};
size_t removeStaleTemporaryFiles(const std::filesystem::path& folder,
                                 std::chrono::seconds minAge = kStaleTemporaryFileAge);

// Every file written whole since the program started (or since clearWrittenFiles()), in order;
// the headless runner reports them.
std::vector<std::filesystem::path> writtenFiles();
void clearWrittenFiles();

// `base` / `fileName` when `fileName` is a plain name that stays inside `base`; nullopt for
// names taken from data that could point elsewhere: empty, ".", containing "..", a slash, a
// backslash or a NUL byte.
std::optional<std::filesystem::path> childPath(const std::filesystem::path& base,
                                               std::string_view fileName);

}  // namespace engine
