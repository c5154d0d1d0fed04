#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace bench {

// A content folder, made fresh under the system temp folder and removed with everything in it,
// holding the build list and one generated scene; pictures and sounds still come from the real
// content folder through the asset store.
class GeneratedContent {
 public:
  GeneratedContent(const std::string& sceneName, const nlohmann::json& scene);
  ~GeneratedContent();
  GeneratedContent(const GeneratedContent&) = delete;
  GeneratedContent& operator=(const GeneratedContent&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Bytes of the scene file written.
  size_t sceneBytes() const { return sceneBytes_; }

 private:
  std::filesystem::path root_;
  size_t sceneBytes_ = 0;
};

}  // namespace bench
