#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/scene/scene_load_operation.h"
#include "engine/ui/button.h"

namespace game {

// A doorway a child opens and closes with a tap and leaves a building scene through. A tap on
// the closed door's picture opens it and shows the "next" button; a tap on the open door's
// picture closes it and hides the button. The button saves the scene, closes the curtain over
// it and loads the next scene once the curtain is shut.
class DoorScripts : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "DoorScripts";
  static void describe(engine::TypeBuilder<DoorScripts>& t);

  // From the button to the next scene's loading: time for the curtain to close.
  static constexpr float kLoadDelaySeconds = 2;

  engine::Ref<engine::GameObject> openDoor;
  engine::Ref<engine::GameObject> closeDoor;
  engine::Ref<engine::Button> nextButton;
  std::string nextSceneName;
  engine::Ref<engine::AudioClip> openingSound;
  engine::Ref<engine::AudioClip> closingSound;  // also at the scene's start

  // The "next" button's action: leaves once; further presses are ignored.
  void LoadNextScene();

  bool isOpen() const;
  // The child is on the way out: waiting for the curtain or for the next scene to load.
  bool leaving() const { return stop; }
  // Ways out begun since the scene started, and those whose scene could not be loaded (after
  // which the curtain opens again and the door can be used once more).
  int exitsBegun() const { return exitsBegun_; }
  int exitsFailed() const { return exitsFailed_; }
  // A way out is begun and still under way: its wait or its load is running.
  bool exitUnderWay() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  void OnTouchBegin(engine::Vec3 mousePosition);
  void OpenTheDoor();
  void CloseTheDoor();
  engine::Routine LoadAfterTheCurtain();

  bool stop = false;
  int exitsBegun_ = 0;
  int exitsFailed_ = 0;
  engine::RoutineId leavingRoutine_ = 0;
  std::shared_ptr<engine::SceneLoadOperation> loading_;
};

}  // namespace game
