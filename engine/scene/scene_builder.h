#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "engine/scene/loaded_scene.h"

namespace engine {

class TemplateShelf;
class Transform;
class World;

// Makes the objects of a scene file (or of one template file) in two passes: first every object
// and component with its id, then every field, so references may point forward. The first
// problem stops the build; what was made is destroyed and error() names the file and the place:
//   scene content/scenes/x.json: objects[2] "Sofa" > components[0] SpriteRenderer >
//   field "sortingOrder": expected a whole number
// The scene loader runs it once into a throwaway world to check, then into the real one.
class SceneBuilder {
 public:
  // Scene objects go into `world` (under `rootParent` when given), the scene's own templates
  // onto `sceneShelf`, template files onto `fileShelf` (which may be the same). `known` offers
  // the template files that earlier loads already built; may be null.
  SceneBuilder(World& world, TemplateShelf& sceneShelf, TemplateShelf& fileShelf,
               const LoadedScene* known, Transform* rootParent = nullptr);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // `source` starts every error: "scene content/scenes/x.json".
  bool buildScene(const nlohmann::json& document, const std::string& source);
  // A template file by its path in the content folder, e.g. "templates/coin.json".
  bool buildTemplateFile(const std::string& path);

  const std::string& error() const { return error_; }
  SceneBuildOutput& output();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace engine
