#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/scene/scene_load_operation.h"

namespace game {

// The hardware back key (Escape on a desktop) leaves a building scene: the scene is saved,
// then the scene named here is loaded straight away. One way out per visit: presses while it
// loads do nothing. A scene that cannot be loaded leaves the child where they are, and the key
// works again.
class BackButtonScript : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "BackButtonScript";
  static void describe(engine::TypeBuilder<BackButtonScript>& t);

  std::string goToSceneName;

  bool leaving() const { return stop; }
  int exitsBegun() const { return exitsBegun_; }
  int exitsFailed() const { return exitsFailed_; }
  // The scene is asked for and what became of it not yet taken in.
  bool exitUnderWay() const { return stop && loading_ != nullptr; }

 protected:
  void update() override;

 private:
  // A load that failed leaves the child here, and the key works again.
  void takeInTheLoad();

  bool stop = false;
  int exitsBegun_ = 0;
  int exitsFailed_ = 0;
  std::shared_ptr<engine::SceneLoadOperation> loading_;
};

}  // namespace game
