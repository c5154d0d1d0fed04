/*
 * Turns a JSON array of scene names into a list searchable both ways, by name and by index. read()
 * collects the names in a local vector and assigns the result last, so each early failure leaves
 * the caller's list as it was.
 */
#include "engine/scene/build_list.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/io/json_file.h"

namespace engine {

LoadResult BuildList::read(const std::filesystem::path& file, BuildList& out) {
  const std::string source = "build list " + file.generic_string() + ": ";
  nlohmann::json doc;
  std::string error;
  if (!readJsonFile(file, kMaxFileBytes, doc, error)) return LoadResult::failure(source + error);
  if (!doc.is_array()) return LoadResult::failure(source + "expected an array of scene names");
  std::vector<std::string> names;
  for (size_t i = 0; i < doc.size(); ++i) {
    const std::string place = source + "[" + std::to_string(i) + "]: ";
    if (!doc[i].is_string() || doc[i].get<std::string>().empty()) {
      return LoadResult::failure(place + "expected a scene name");
    }
    std::string name = doc[i].get<std::string>();
    // A repeated name would own two build indices, while indexOf() could report just the first.
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      return LoadResult::failure(place + "\"" + name + "\" is listed twice");
    }
    names.push_back(std::move(name));
  }
  out = BuildList(std::move(names));
  return LoadResult::success();
}

int BuildList::indexOf(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : int(it - names_.begin());
}

const std::string* BuildList::nameAt(int index) const {
  // The negative test comes before the cast to size_t, so indexOf()'s -1 can be passed straight in
  // and gives null.
  if (index < 0 || index >= size()) return nullptr;
  return &names_[size_t(index)];
}

}  // namespace engine
