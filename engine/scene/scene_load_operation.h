#pragma once

#include <string>

namespace engine {

// A background scene load, as handed out by SceneManager::loadSceneAsync. Held by whoever
// waits for it and by the manager; the manager advances it once per frame.
class SceneLoadOperation {
 public:
  // 0 when asked for, up to 0.9 while the scene is read and checked, 1 once it has replaced the
  // running scene. A load held back by allowSceneActivation stays at 0.9.
  float progress() const { return progress_; }
  // True once the scene has replaced the old one, and also when the load failed or another
  // load took its place (see succeeded()).
  bool isDone() const { return done_; }
  bool succeeded() const { return succeeded_; }
  // When false, the scene is prepared but does not replace the running one until this is set
  // to true again. True by default.
  bool allowSceneActivation() const { return allowActivation_; }
  void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  bool succeeded_ = false;
  bool allowActivation_ = true;
};

}  // namespace engine
