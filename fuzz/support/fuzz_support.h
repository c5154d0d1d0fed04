#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What the fuzz targets share: a scratch folder for readers that take a file, and the game's
// content set up as the game itself sets it up.
namespace fuzz {

std::string_view asText(const uint8_t* data, size_t size);

// A folder for this fuzzing process, in memory (/dev/shm) where it can be, since most targets
// write a file for every input; removed when the process ends normally.
const std::filesystem::path& scratchFolder();

// Writes the input to `relative` inside the scratch folder, replacing what was there, and
// returns the file's path.
std::filesystem::path writeScratchFile(const std::string& relative, std::string_view bytes);

// Registers the engine modules and every game component type, and points the asset store at a
// content folder that shows the real content (each of its entries linked) plus a folder
// "fuzz/" of the target's own. Safe to call on every input; the work happens once.
void startGame();

// The content folder startGame() set up.
const std::filesystem::path& contentFolder();
// Writes the input to `relative` (under "fuzz/") in that content folder and returns `relative`,
// the name the game's loaders know it by.
std::string writeContentFile(const std::string& relative, std::string_view bytes);

// Forgets what one input left behind in process-wide stores (loaded assets, log lines, the
// list of files written), so every input runs as if it were the first and a crash replays from
// its file alone.
void endInput();

}  // namespace fuzz
