#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/template_shelf.h"

namespace engine {

// What one successful build handed over: the scene's name and source, the ids its file gave,
// the templates it made and the asset descriptions it named.
struct SceneBuildOutput {
  std::string sceneName;
  std::string source;
  std::vector<Ref<GameObject>> roots;
  std::vector<std::pair<std::string, Ref<GameObject>>> sceneTemplates;  // by name, file order
  std::vector<std::pair<std::string, Ref<GameObject>>> fileTemplates;   // by path in content
  std::vector<std::pair<std::shared_ptr<LifeBlock>, std::string>> ids;
  std::vector<std::pair<std::shared_ptr<LifeBlock>, nlohmann::json>> assetDescriptions;
};

// What the scene loader keeps about the scenes it built in a world: their ids (so a saved scene
// keeps them), their templates (on a shelf of their own) and how each asset was named.
// Templates of a scene go when the scene manager replaces it; templates from their own files
// are shared by every scene and stay for the whole run.
class LoadedScene : public WorldSystem {
 public:
  explicit LoadedScene(World&) {}

  const std::string& name() const { return name_; }
  const std::string& source() const { return source_; }

  TemplateShelf& shelf() { return shelf_; }
  const TemplateShelf& shelf() const { return shelf_; }
  // Templates of the loaded scenes, by name, in file order.
  const std::vector<std::pair<std::string, Ref<GameObject>>>& sceneTemplates() const {
    return sceneTemplates_;
  }
  GameObject* fileTemplate(const std::string& path) const;
  // The name a scene template root goes by, or the path of a template file's root; empty for
  // anything else.
  std::string templateKey(const GameObject& object, bool* fromFile = nullptr) const;

  // The id a scene file gave this object or component; empty when it had none.
  std::string idOf(const Object& object) const;
  // How a scene file named this asset; null when it came from elsewhere.
  const nlohmann::json* assetDescriptionOf(const Object& asset) const;

  void adopt(SceneBuildOutput output);
  // Template files built while a scene was checked, kept so the scene's real build finds them.
  void adoptFileTemplates(std::vector<std::pair<std::string, Ref<GameObject>>> templates);
  // Drops the scene templates (their copies live on) before another scene replaces this one.
  void forgetSceneTemplates();

 private:
  template <class V>
  struct Keyed {
    std::shared_ptr<LifeBlock> life;  // held so no new object can reuse the key's address
    V value;
  };
  void prune();

  std::string name_;
  std::string source_;
  TemplateShelf shelf_;
  std::vector<std::pair<std::string, Ref<GameObject>>> sceneTemplates_;
  std::map<std::string, Ref<GameObject>> fileTemplates_;
  std::unordered_map<const LifeBlock*, Keyed<std::string>> ids_;
  std::unordered_map<const LifeBlock*, Keyed<nlohmann::json>> assetDescriptions_;
};

}  // namespace engine
