#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/interactables/locker_object.h"

namespace game {

// A tap target that opens and closes lockers which do not listen to touches on their own: a
// cabinet's push button, the doors of a wardrobe. A touch going down on this object's 2D
// collider writes the same CurrentState to every listed locker: open when the first of them is
// closed, closed otherwise. The camera pan is held while that touch is down.
class LockerButton : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LockerButton";
  static void describe(engine::TypeBuilder<LockerButton>& t);

  std::vector<engine::Ref<LockerObject>> arrayOfLockers;
  // The button's own click; the lockers play their opening and closing sounds themselves.
  engine::Ref<engine::AudioClip> tappingSound;

  void OnTapDown();

 protected:
  void onPointerDown() override { OnTapDown(); }
  void onPointerUp() override;
};

}  // namespace game
