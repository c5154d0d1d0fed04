// dump_saved_scene [--json | --records] <file.dat>
//
// Shows a building scene's saved file for support and debugging. By default the MyLevelData
// record as text, one member a line; --json the record as JSON; --records every record of the
// stream with its byte offset, which also shows how far a damaged file reads. A file that does
// not read as a saved scene prints the reader's one-line error and exits 1; wrong usage exits 2.

#include <iostream>
#include <string>
#include <string_view>

#include "engine/io/files.h"
#include "game/scenes/level_data_dump.h"
#include "game/scenes/level_data_file.h"
#include "game/scenes/level_data_format.h"

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (argc < 2 || argc > 3 || (argc == 3 && mode != "--json" && mode != "--records")) {
    std::cerr << "usage: dump_saved_scene [--json | --records] <file.dat>\n";
    return 2;
  }
  const std::string path = argv[argc - 1];
  std::optional<std::string> bytes = engine::readWholeFile(path);
  if (!bytes) {
    std::cerr << path << ": cannot be read\n";
    return 1;
  }
  engine::nrbf::RecordListener listener;
  if (mode == "--records") {
    listener = [](size_t offset, const std::string& description) {
      std::cout << offset << "\t" << description << "\n";
    };
  }
  game::LevelDataRead read = game::decodeLevelData(*bytes, listener);
  if (!read.data) {
    std::cerr << path << ": " << read.error << "\n";
    return 1;
  }
  if (mode == "--json") {
    std::cout << game::levelDataJson(*read.data).dump(2) << "\n";
  } else if (mode.empty()) {
    std::cout << game::levelDataText(*read.data);
  }
  if (read.trailingBytes > 0) {
    std::cerr << path << ": " << read.trailingBytes << " bytes after the end, not read\n";
  }
  if (bytes->size() > game::kMaxLevelDataFileBytes) {
    std::cerr << path << ": larger than the game reads; the game would restore nothing\n";
  }
  return 0;
}
