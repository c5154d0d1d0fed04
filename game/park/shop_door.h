#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"

namespace game {

// The shop's entrance, in one of two modes.
// Door mode: a tap on the door's own box slides its two leaves apart (or together) and grows
// (or shrinks) the button that leads inside; taps are ignored while the leaves slide.
// Gate mode: two pictures, the open and the shut gate, each its own tap target; a tap on one
// shows the other, and the entrance lights run only while the gate stands open.
class ShopDoor : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ShopDoor";
  static void describe(engine::TypeBuilder<ShopDoor>& t);

  // Seconds for the leaves to slide and the next button to grow or shrink.
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr int kShopBuildIndex = 9;
  static constexpr int kParkBuildIndex = 4;

  engine::Ref<engine::Transform> doorRight;
  engine::Ref<engine::Transform> doorLeft;
  float doorRightMovement = 0;
  float doorLeftMovement = 0;
  engine::Ref<engine::GameObject> nextButton;
  bool isSpriteBased = false;
  engine::Ref<engine::GameObject> OpenGate;
  engine::Ref<engine::GameObject> CloseGate;
  engine::Ref<engine::Animator> Lights;

  void OpeningGate();
  void ClosingGate();
  void NextBtn();
  void ParkScene();

  bool opened() const { return isOpened; }

 protected:
  void start() override;
  void update() override;

 private:
  // Both leaves by their own amounts (+1 apart, -1 together) and the next button to `scale`;
  // when the button is done, the doors stand `openWhenDone` and take taps again.
  void slide(float direction, float scale, bool openWhenDone);
  void tapGate(const engine::Vec3& point);

  engine::Ref<engine::BoxCollider2D> boxCollider;
  bool isOpened = false;
};

}  // namespace game
