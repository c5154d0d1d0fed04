/*
 * Teaches the asset store to build clips and controllers from JSON descriptions. Both loaders take
 * a path from the description, and a controller fetches its clips back through the store, so the
 * clip loader must be registered before any controller with clips is loaded. A failed load returns
 * null with the reason in the error string.
 */
#include "engine/anim/animation_assets.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip_loader.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/asset_store.h"

namespace engine {
namespace {

constexpr std::string_view kClipSuffix = ".anim.json";

AnimationClip* storedClip(const std::string& path, std::string& error) {
  return AssetStore::instance().load<AnimationClip>(nlohmann::json(path), error);
}

std::unique_ptr<Asset> loadClip(const nlohmann::json& description,
                                const std::filesystem::path& root, std::string& error) {
  std::string path = AssetStore::descriptionPath(description);
  return loadAnimationClipFile(root / path, path, error);
}

std::unique_ptr<Asset> loadController(const nlohmann::json& description,
                                      const std::filesystem::path& root, std::string& error) {
  std::string path = AssetStore::descriptionPath(description);
  std::unique_ptr<AnimatorController> controller;
  // A path such as "anim/door_open.anim.json" names a clip, which becomes the controller's one
  // state; other paths are parsed as controller files.
  if (path.ends_with(kClipSuffix)) {
    AnimationClip* clip = storedClip(path, error);
    if (!clip) return nullptr;
    controller = std::make_unique<AnimatorController>();
    controller->addState(Ref<AnimationClip>(clip));
  } else {
    nlohmann::json data;
    std::string problem;
    if (!readAnimationJsonFile(root / path, data, problem)) {
      error = path + ": " + problem;
      return nullptr;
    }
    // The parser gets storedClip as its way to look up the clips that the controller names.
    controller = parseAnimatorController(data, storedClip, problem);
    if (!controller) {
      error = path + ": " + problem;
      return nullptr;
    }
  }
  // Both branches end here, so a controller wrapped around a clip carries the clip's own path.
  controller->setIdentity(path, animationFileStem(path));
  return controller;
}

}  // namespace

void registerAnimationAssetLoaders() {
  AssetStore& store = AssetStore::instance();
  store.registerLoader<AnimationClip>(loadClip);
  store.registerLoader<AnimatorController>(loadController);
}

}  // namespace engine
