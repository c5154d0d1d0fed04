#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"

namespace game {

class Interactable;

// The drag controller of the building scenes: picks the topmost draggable object under the
// finger, carries it, and hands it to its own drop resolution shortly after the finger lifts.
class ItemMover : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ItemMover";
  static void describe(engine::TypeBuilder<ItemMover>& t);

  // Radius of the pick search around the finger, in world units.
  static constexpr float kPickRadius = 0.1f;
  // Orders at or below this are never picked.
  static constexpr int kLowestPickableOrder = -100;
  // Wait after a lift before the drop: lets the character bar claim a character first.
  static constexpr float kDropWaitSeconds = 0.05f;

  static inline engine::Ref<ItemMover> instance;
  int interactableLayer = 1 << engine::layers::kInteractableObject;
  float TopYLimit = 0;
  float BottomYLimit = -2;
  float minScaling = 0.4f;
  float maxScaling = 1;
  engine::Ref<engine::Camera> myCamera;
  engine::Vec3 location;
  static inline engine::Ref<engine::GameObject> selectedItem;
  static inline engine::Vec3 previousPosition;
  bool stop = false;
  engine::Vec3 offset;
  engine::Vec3 curScreenPoint;
  engine::Vec3 curPosition;
  float screenMaxHeight = 0;

  void OnTouchBegin(engine::Vec3 mosPos);
  void OnTouchMoved();
  void OnTouchEnded();
  engine::Routine x();
  void ChangeMyScaleAccordingToWorld(engine::Transform& objectToScale);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  Interactable* pickAt(const engine::Vec3& worldPoint) const;
  void pickUp(Interactable& item);
  engine::Vec3 pointerWorldPoint() const;
};

}  // namespace game
