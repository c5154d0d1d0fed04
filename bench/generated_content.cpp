/*
 * The constructor has a one-entry build list and the scene's text on disk before it returns, so
 * the scene can be loaded by name from root() for as long as the object lives.
 */
#include "bench/generated_content.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace bench {

GeneratedContent::GeneratedContent(const std::string& sceneName, const nlohmann::json& scene) {
  std::string pattern = (std::filesystem::temp_directory_path() / "playtown-bench-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so pattern then holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
  root_ = pattern;
  std::filesystem::create_directories(root_ / "scenes");
  std::ofstream(root_ / "build_list.json") << nlohmann::json::array({sceneName}).dump();
  const std::string text = scene.dump();
  sceneBytes_ = text.size();
  std::ofstream(root_ / "scenes" / (sceneName + ".json")) << text;
}

GeneratedContent::~GeneratedContent() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

}  // namespace bench
