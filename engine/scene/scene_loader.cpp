/*
 * Builds a parsed scene twice: first in a throwaway Staging world, where a mistake costs nothing,
 * then in the real world. Loads from a file or a text parse their JSON and meet in loadDocument,
 * which runs checkDocument and then loadCheckedDocument; a background load calls those two halves
 * itself, frames apart. Both halves share the world's LoadedScene record, whose shelf holds the
 * templates built from files during the check. Failures come back as a LoadResult whose text
 * starts with the source name.
 */
#include "engine/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include "engine/io/json_file.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/template_shelf.h"

namespace engine {

// generic_string writes forward slashes on every platform, so the same file gives the same error
// text everywhere.
std::string SceneLoader::sourceName(const std::filesystem::path& file) {
  return "scene " + file.generic_string();
}

LoadResult SceneLoader::load(World& world, const std::filesystem::path& file) {
  nlohmann::json document;
  std::string error;
  if (!readJsonFile(file, kMaxFileBytes, document, error)) {
    return LoadResult::failure(sourceName(file) + ": " + error);
  }
  return loadDocument(world, document, sourceName(file));
}

LoadResult SceneLoader::loadText(World& world, std::string_view text, const std::string& source) {
  nlohmann::json document;
  std::string error;
  if (!parseJsonText(text, document, error)) return LoadResult::failure(source + ": " + error);
  return loadDocument(world, document, source);
}

LoadResult SceneLoader::loadDocument(World& world, const nlohmann::json& document,
                                     const std::string& source,
                                     const std::function<void()>& beforeBuild) {
  // Passing the world makes the check put template files on that world's shelf instead of the
  // staging one, so the second build finds them there.
  if (LoadResult checked = checkDocument(document, source, &world); !checked) return checked;
  return loadCheckedDocument(world, document, source, beforeBuild);
}

LoadResult SceneLoader::loadCheckedDocument(World& world, const nlohmann::json& document,
                                            const std::string& source,
                                            const std::function<void()>& beforeBuild) {
  // Runs before the builder exists, so a caller that clears the old scene here has done so before
  // the first new object is made. From this point on the old scene cannot be brought back.
  if (beforeBuild) beforeBuild();
  LoadedScene& record = world.system<LoadedScene>();
  SceneBuilder builder(world, record.shelf(), record.shelf(), &record);
  if (!builder.buildScene(document, source)) return LoadResult::failure(builder.error());
  // Reached only after a successful build, so a failed one never hands its output to the record.
  record.adopt(std::move(builder.output()));
  return LoadResult::success();
}

LoadResult SceneLoader::check(const std::filesystem::path& file) {
  nlohmann::json document;
  std::string error;
  if (!readJsonFile(file, kMaxFileBytes, document, error)) {
    return LoadResult::failure(sourceName(file) + ": " + error);
  }
  // Without a world the template files land on the staging shelf too, and nothing outlives the
  // call.
  return checkDocument(document, sourceName(file));
}

namespace {

// A world to build in and throw away. Its objects sit under an inactive holder so none of them
// ever wakes: a component's awake may publish it as the scene's singleton.
class Staging {
 public:
  // The holder is made in world_, so world_ must stay declared before holder_: members are
  // initialised in declaration order. They are destroyed in reverse, which also takes shelf_ down
  // before the world.
  Staging() : holder_(world_.createObject("staging")) { holder_->setActive(false); }
  World& world() { return world_; }
  TemplateShelf& shelf() { return shelf_; }
  Transform& holder() { return holder_->transform(); }

 private:
  World world_;
  TemplateShelf shelf_;
  GameObject* holder_;
};

}  // namespace

LoadResult SceneLoader::checkDocument(const nlohmann::json& document, const std::string& source,
                                      World* world) {
  Staging staging;
  LoadedScene* record = world ? &world->system<LoadedScene>() : nullptr;
  // The scene's own templates always go to the staging shelf; only those from template files may
  // go to the lasting one.
  TemplateShelf& fileShelf = record ? record->shelf() : staging.shelf();
  SceneBuilder builder(staging.world(), staging.shelf(), fileShelf, record, &staging.holder());
  if (!builder.buildScene(document, source)) return LoadResult::failure(builder.error());
  // The file templates are the one part of the output that is kept. The objects built under the
  // holder go away with staging on return.
  if (record) record->adoptFileTemplates(std::move(builder.output().fileTemplates));
  return LoadResult::success();
}

LoadResult SceneLoader::checkTemplate(const std::string& path) {
  Staging staging;
  SceneBuilder builder(staging.world(), staging.shelf(), staging.shelf(), nullptr,
                       &staging.holder());
  if (!builder.buildTemplateFile(path)) return LoadResult::failure(builder.error());
  return LoadResult::success();
}

}  // namespace engine
