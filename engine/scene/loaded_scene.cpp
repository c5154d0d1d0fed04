/*
 * Keeps the records of built scenes and answers lookups about them. adopt() replaces the name and
 * source but adds the templates, ids and asset descriptions to those already held. Ids and
 * descriptions are keyed by an object's life block, and prune() clears out entries whose object is
 * gone.
 */
#include "engine/scene/loaded_scene.h"

namespace engine {

GameObject* LoadedScene::fileTemplate(const std::string& path) const {
  auto it = fileTemplates_.find(path);
  return it == fileTemplates_.end() ? nullptr : it->second.get();
}

// Matches by address against template roots alone, so a child inside a template gives an empty key
// and leaves fromFile untouched.
std::string LoadedScene::templateKey(const GameObject& object, bool* fromFile) const {
  for (const auto& [name, root] : sceneTemplates_) {
    if (root.get() == &object) {
      if (fromFile) *fromFile = false;
      return name;
    }
  }
  for (const auto& [path, root] : fileTemplates_) {
    if (root.get() == &object) {
      if (fromFile) *fromFile = true;
      return path;
    }
  }
  return {};
}

std::string LoadedScene::idOf(const Object& object) const {
  auto it = ids_.find(object.life().get());
  return it == ids_.end() ? std::string() : it->second.value;
}

const nlohmann::json* LoadedScene::assetDescriptionOf(const Object& asset) const {
  auto it = assetDescriptions_.find(asset.life().get());
  return it == assetDescriptions_.end() ? nullptr : &it->second.value;
}

void LoadedScene::adopt(SceneBuildOutput output) {
  prune();
  name_ = std::move(output.sceneName);
  source_ = std::move(output.source);
  for (auto& t : output.sceneTemplates) sceneTemplates_.push_back(std::move(t));
  for (auto& [path, root] : output.fileTemplates) fileTemplates_[path] = std::move(root);
  for (auto& [life, id] : output.ids) {
    // The raw pointer is read before the move on the next line empties life.
    const LifeBlock* key = life.get();
    ids_[key] = {std::move(life), std::move(id)};
  }
  for (auto& [life, description] : output.assetDescriptions) {
    const LifeBlock* key = life.get();
    assetDescriptions_[key] = {std::move(life), std::move(description)};
  }
}

void LoadedScene::adoptFileTemplates(
    std::vector<std::pair<std::string, Ref<GameObject>>> templates) {
  for (auto& [path, root] : templates) fileTemplates_[path] = std::move(root);
}

void LoadedScene::forgetSceneTemplates() {
  // The references are copied out first, because clearing the list would leave nothing to hand to
  // the shelf. Pruning comes last to catch objects that the discard ended.
  std::vector<Ref<GameObject>> roots;
  for (auto& [name, root] : sceneTemplates_) roots.push_back(root);
  sceneTemplates_.clear();
  shelf_.discard(roots);
  prune();
}

void LoadedScene::prune() {
  // The entry shares ownership of the life block, so it can still be read after its object has
  // gone.
  std::erase_if(ids_, [](const auto& entry) { return !entry.second.life->object; });
  std::erase_if(assetDescriptions_, [](const auto& entry) { return !entry.second.life->object; });
  std::erase_if(fileTemplates_, [](const auto& entry) { return !entry.second; });
}

}  // namespace engine
