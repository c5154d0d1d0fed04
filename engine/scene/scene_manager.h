#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_load_operation.h"

namespace engine {

// One call to load a scene, kept for the state dump.
struct SceneLoadRequest {
  std::string scene;  // the name asked for, or the build list's name for the index asked for
  int buildIndex = -1;
  bool byIndex = false;
  bool async = false;
  float time = 0;  // game time of the frame in which it was asked
  long frame = 0;
  std::string outcome;  // "pending", "loaded", "failed" or "superseded"
};

// Changes scenes. The scenes of the game are listed in content/build_list.json (a scene's build
// index is its place there) and each lives in content/scenes/<name>.json.
//
// A load replaces the running scene at the end of a frame: the old scene's objects are
// destroyed, except those kept with World::dontDestroyOnLoad, and the new scene's objects
// wake. A name or index not in the build list, or a scene file that does not load, logs one
// line starting "scene load failed: " and leaves the running scene as it was. When several
// loads are asked for before one happens, the last one wins.
class SceneManager : public WorldSystem {
 public:
  // Reads the build list from the asset store's content folder.
  explicit SceneManager(World& world);

  // Reads the build list of another content folder, where scenes are looked for from now on.
  void setContentRoot(std::filesystem::path root);
  const std::filesystem::path& contentRoot() const { return contentRoot_; }
  const BuildList& buildList() const { return buildList_; }

  // Replaces the scene at the end of this frame.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  // Prepares the scene over the next frames and replaces the running one a frame or more after
  // the call. Never null: a load that cannot start is handed back done and failed.
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);

  // The scene last loaded through the manager; empty and -1 before the first.
  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneBuildIndex() const { return activeIndex_; }
  int sceneCountInBuildSettings() const { return buildList_.size(); }

  // Raised with the scene's name once its objects have woken.
  Event<std::string>& sceneLoaded() { return sceneLoaded_; }
  const std::vector<SceneLoadRequest>& requests() const { return requests_; }
  // The requests as the state dump shows them.
  nlohmann::json requestsJson() const;

  void endOfFrame(World& world) override;

 private:
  struct Pending {
    std::string name;
    int index = -1;
    size_t request = 0;
    std::shared_ptr<SceneLoadOperation> operation;  // null for a load in one frame
    std::optional<nlohmann::json> document;         // read, for a background load
    bool checked = false;
  };
  // Null when the scene is unknown (after logging).
  std::optional<Pending> request(std::string_view name, int index, bool byIndex, bool async);
  std::shared_ptr<SceneLoadOperation> startAsync(std::optional<Pending> pending);
  void supersede();
  void fail(Pending& pending, const std::string& why);
  void activate(Pending& pending);
  std::filesystem::path sceneFile(const std::string& name) const;

  World& world_;
  std::filesystem::path contentRoot_;
  BuildList buildList_;
  std::optional<Pending> pending_;
  std::string activeName_;
  int activeIndex_ = -1;
  Event<std::string> sceneLoaded_;
  std::vector<SceneLoadRequest> requests_;
};

}  // namespace engine
