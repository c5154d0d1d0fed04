/*
 * Queues at most one scene load and carries it out from endOfFrame, so a scene is never replaced
 * in the middle of a frame. The loadScene and loadSceneAsync calls go through request, which
 * checks the build list and records the call, then put the result in pending_, pushing out a load
 * already waiting there. endOfFrame moves a background load on step by step and hands a ready one
 * to activate, which swaps the scenes. Each path ends by writing an outcome into requests_ and,
 * for a background load, into the operation its caller holds.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/io/json_file.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_loader.h"

namespace engine {
namespace {

// Progress of a background load: the file has been read, then the scene has been checked and
// waits only for activation. The last step to 1 is the scene replacing the old one.
constexpr float kReadProgress = 0.45f;
// Must stay below 1, which activate sets once the new scene is in place.
constexpr float kPreparedProgress = 0.9f;

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
  world_.system<LoadedScene>();  // made now rather than while the frame walks the systems
  setContentRoot(AssetStore::instance().contentRoot());
}

void SceneManager::setContentRoot(std::filesystem::path root) {
  contentRoot_ = std::move(root);
  BuildList list;
  // A list that cannot be read is logged and does not stop the manager. The old folder's list is
  // replaced either way, so its indices do not carry over to the new root.
  if (LoadResult read = BuildList::read(contentRoot_ / "build_list.json", list); !read) {
    logError("scene", read.error);
  }
  buildList_ = std::move(list);
}

std::filesystem::path SceneManager::sceneFile(const std::string& name) const {
  return contentRoot_ / "scenes" / (name + ".json");
}

// Records each call, also a refused one, so the state dump shows it. It leaves pending_ alone: the
// callers supersede the waiting load only once a request is accepted, so asking for an unknown
// scene does not cancel a good load already queued.
std::optional<SceneManager::Pending> SceneManager::request(std::string_view name, int index,
                                                           bool byIndex, bool async) {
  SceneLoadRequest r;
  r.byIndex = byIndex;
  r.async = async;
  r.time = world_.time().time;
  r.frame = world_.time().frameCount;
  std::string unknown;
  if (byIndex) {
    r.buildIndex = index;
    if (const std::string* listed = buildList_.nameAt(index)) {
      r.scene = *listed;
    } else {
      unknown = "no scene at build index " + std::to_string(index) + " (the build list has " +
                std::to_string(buildList_.size()) + ")";
    }
  } else {
    r.scene = std::string(name);
    // indexOf gives a negative number for a name that is not listed, and the refused request keeps
    // that number.
    r.buildIndex = buildList_.indexOf(name);
    if (r.buildIndex < 0) unknown = "unknown scene \"" + r.scene + "\"";
  }
  if (!unknown.empty()) {
    r.outcome = "failed";
    requests_.push_back(std::move(r));
    logError("scene", "scene load failed: " + unknown);
    return std::nullopt;
  }
  r.outcome = "pending";
  Pending p;
  p.name = r.scene;
  p.index = r.buildIndex;
  // The size before the push is the place the record is about to take: with two earlier requests
  // it is 2. An index is kept rather than a pointer because later requests can make the vector
  // move its records.
  p.request = requests_.size();
  requests_.push_back(std::move(r));
  return p;
}

void SceneManager::loadScene(std::string_view name) {
  if (auto p = request(name, -1, false, false)) {
    supersede();
    pending_ = std::move(p);
  }
}

void SceneManager::loadScene(int buildIndex) {
  if (auto p = request({}, buildIndex, true, false)) {
    supersede();
    pending_ = std::move(p);
  }
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name) {
  return startAsync(request(name, -1, false, true));
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex) {
  return startAsync(request({}, buildIndex, true, true));
}

// A refused request still gets an operation, already done and with succeeded() false, so callers
// can poll it without a null check.
std::shared_ptr<SceneLoadOperation> SceneManager::startAsync(std::optional<Pending> pending) {
  auto operation = std::make_shared<SceneLoadOperation>();
  if (!pending) {
    operation->done_ = true;
    return operation;
  }
  operation->sceneName_ = pending->name;
  pending->operation = operation;
  // Must come before the assignment below, since it marks whatever pending_ holds at that moment.
  supersede();
  pending_ = std::move(pending);
  return operation;
}

void SceneManager::supersede() {
  if (!pending_) return;
  requests_[pending_->request].outcome = "superseded";
  // Ends the wait of whoever holds the operation; succeeded_ stays false and progress_ stays where
  // it was.
  if (pending_->operation) pending_->operation->done_ = true;
  pending_.reset();
}

// Does not touch pending_, so callers take the load out of it first. Otherwise the next endOfFrame
// would try the same load again.
void SceneManager::fail(Pending& pending, const std::string& why) {
  logError("scene", "scene load failed: " + why);
  requests_[pending.request].outcome = "failed";
  if (pending.operation) pending.operation->done_ = true;
}

// A background load asked for during frame 10 is read at the end of frame 10 (progress 0.45), then
// checked (0.9) and, if allowed, activated at the end of frame 11. A plain load has no operation,
// skips these steps and goes to activate in the same frame.
void SceneManager::endOfFrame(World&) {
  if (!pending_) return;
  if (pending_->operation) {
    SceneLoadOperation& op = *pending_->operation;
    const std::filesystem::path file = sceneFile(pending_->name);
    if (!pending_->document) {
      nlohmann::json document;
      std::string error;
      if (!readJsonFile(file, SceneLoader::kMaxFileBytes, document, error)) {
        // Moved out before the reset because fail needs its name in requests_ and its operation,
        // and both are reached through this object.
        Pending failed = std::move(*pending_);
        pending_.reset();
        fail(failed, SceneLoader::sourceName(file) + ": " + error);
        return;
      }
      pending_->document = std::move(document);
      op.progress_ = kReadProgress;
      return;
    }
    // The flag survives in pending_, so a load held back for many frames is checked once and not
    // on each of them.
    if (!pending_->checked) {
      LoadResult checked =
          SceneLoader::checkDocument(*pending_->document, SceneLoader::sourceName(file), &world_);
      if (!checked) {
        Pending failed = std::move(*pending_);
        pending_.reset();
        fail(failed, checked.error);
        return;
      }
      pending_->checked = true;
      op.progress_ = kPreparedProgress;
    }
    // pending_ is left in place, so every later frame comes back to this line until activation is
    // allowed or another load supersedes this one.
    if (!op.allowActivation_) return;
  }
  // Taken out first: the new scene's awake may ask for the next load.
  Pending p = std::move(*pending_);
  pending_.reset();
  activate(p);
}

void SceneManager::activate(Pending& p) {
  const std::filesystem::path file = sceneFile(p.name);
  const std::string source = SceneLoader::sourceName(file);
  auto clearOldScene = [this] {
    // Runs as beforeBuild, after the check has passed, so a scene that fails the check leaves the
    // old objects and templates alone. The templates have to be forgotten before the build brings
    // in the new scene's own.
    world_.destroySceneObjects();
    world_.system<LoadedScene>().forgetSceneTemplates();
  };
  LoadResult loaded;
  // Only a background load arrives checked, with its document already parsed. The other branch
  // reads, checks and builds in one go, so the frame takes as long as the whole load.
  if (p.checked) {
    loaded = SceneLoader::loadCheckedDocument(world_, *p.document, source, clearOldScene);
  } else {
    nlohmann::json document;
    std::string error;
    loaded = readJsonFile(file, SceneLoader::kMaxFileBytes, document, error)
                 ? SceneLoader::loadDocument(world_, document, source, clearOldScene)
                 : LoadResult::failure(source + ": " + error);
  }
  if (!loaded) {
    fail(p, loaded.error);
    return;
  }
  // Set after the build, so a failed load keeps the previous name and index. While the new objects
  // are being built, the manager still names the old scene.
  activeName_ = p.name;
  activeIndex_ = p.index;
  requests_[p.request].outcome = "loaded";
  if (p.operation) {
    p.operation->progress_ = 1;
    p.operation->done_ = true;
    p.operation->succeeded_ = true;
  }
  // Raised last, so listeners find the active name, the request's outcome and the operation up to
  // date. A listener may ask for another load: pending_ is already empty, and the new request
  // waits for a later endOfFrame.
  sceneLoaded_.raise(p.name);
}

nlohmann::json SceneManager::requestsJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const SceneLoadRequest& r : requests_) {
    out.push_back({{"scene", r.scene},
                   {"buildIndex", r.buildIndex},
                   {"by", r.byIndex ? "index" : "name"},
                   {"mode", r.async ? "async" : "sync"},
                   {"time", r.time},
                   {"frame", r.frame},
                   {"outcome", r.outcome}});
  }
  return out;
}

}  // namespace engine
