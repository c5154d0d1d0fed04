// lint_scenes <content-dir>
//
// Checks the game's content before it ships: every scene in the build list must have its file,
// and every scene file and template file must load, built in a throwaway world exactly as the
// game would build it. Prints each problem on one line; exits 1 when there is any, 2 on wrong
// usage. With --unbuilt-ok, build-list scenes that have no file yet are warnings: the list
// fixes every scene's index before all of them are made.

#include <iostream>
#include <string>
#include <string_view>

#include "engine/scene/content_check.h"
#include "engine/setup/engine_setup.h"
#include "game/register_types.h"

int main(int argc, char** argv) {
  bool unbuiltOk = argc == 3 && std::string_view(argv[1]) == "--unbuilt-ok";
  if (argc != 2 && !unbuiltOk) {
    std::cerr << "usage: lint_scenes [--unbuilt-ok] <content-dir>\n";
    return 2;
  }
  engine::registerEngineModules();
  game::registerAllTypes();
  engine::ContentReport report = engine::checkContent(argv[argc - 1], unbuiltOk);
  for (const auto& line : report.warnings) std::cout << "warning: " << line << "\n";
  for (const auto& line : report.problems) std::cout << line << "\n";
  const size_t n = report.problems.size();
  std::cout << "lint_scenes: " << report.scenes << " scenes and " << report.templates
            << " templates checked, " << n << (n == 1 ? " problem" : " problems") << "\n";
  return n == 0 ? 0 : 1;
}
