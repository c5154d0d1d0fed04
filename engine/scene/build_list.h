#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/load_result.h"

namespace engine {

// The scenes of the game in build order: a scene's build index is its place in the list.
// Read from content/build_list.json, a JSON array of scene names.
class BuildList {
 public:
  // A list of scene names: a few hundred bytes today, and never near this.
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  BuildList() = default;
  explicit BuildList(std::vector<std::string> names) : names_(std::move(names)) {}

  // Replaces `out` only when the whole file is good: unique, non-empty names.
  static LoadResult read(const std::filesystem::path& file, BuildList& out);

  int indexOf(std::string_view name) const;    // -1 when the scene is not in the list
  const std::string* nameAt(int index) const;  // null outside the list
  int size() const { return int(names_.size()); }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace engine
