#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"

namespace game {

// One of a pair of door objects that stand in for each other (a bathroom door, open or shut):
// a tap inside this object's box collider switches it off and the other one on, with the door
// sound of the scene's "DoorClosingSound" object when this one is the "open door", else of
// "DoorOpeningSound". Each of the two carries its own Bathroom naming the other.
class Bathroom : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Bathroom";
  static void describe(engine::TypeBuilder<Bathroom>& t);

  static constexpr std::string_view kOpenDoorName = "open door";
  static constexpr std::string_view kOpeningSoundObject = "DoorOpeningSound";
  static constexpr std::string_view kClosingSoundObject = "DoorClosingSound";

  engine::Ref<engine::GameObject> otherDoor;

 protected:
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  void playSoundOf(std::string_view soundObject);

  engine::Ref<engine::BoxCollider2D> door;
  // The input frame in which this door appeared: the tap that brought it is not its own.
  long shownInInputFrame_ = -1;
};

}  // namespace game
