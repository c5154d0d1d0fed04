#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ContentReport {
  int scenes = 0;     // names in the build list
  int templates = 0;  // files under templates/
  std::vector<std::string>
      problems;  // one line each; any problem means the content is not fit to ship
  std::vector<std::string>
      warnings;  // lines the engine logged while building (say, an unknown sorting layer)
};

// Checks a content folder the way the game will use it: the build list must read, every scene
// it names must have its file under scenes/ and load (in a throwaway world), each file must call
// itself by its build-list name, and every template file under templates/ must load. The
// component types and asset loaders the files name must be registered first. With
// unbuiltScenesAreWarnings, a build-list scene without a file yet is a warning: the list fixes
// every scene's index before all of them are made.
ContentReport checkContent(const std::filesystem::path& contentDir,
                           bool unbuiltScenesAreWarnings = false);

}  // namespace engine
