#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/sprite.h"
#include "game/interactables/interactable.h"
#include "game/interactables/thread_renderer.h"

namespace game {

// A draggable object tied to a fixed place by a drawn thread, like a telephone on its cord. It
// can be dropped onto one of its placing areas; dropped anywhere else it slides back to where
// it started. It knows no floor.
class AttacherObjects : public Interactable {
 public:
  static constexpr std::string_view kTypeName = "AttacherObjects";
  static void describe(engine::TypeBuilder<AttacherObjects>& t);

  // Seconds to slide back to the start.
  static constexpr float kSlideBackSeconds = 0.25f;

  // The anchor: the thread's first point is placed here once.
  engine::Ref<engine::Transform> startingStaticPoint;
  // The point on this object that the thread's last point follows.
  engine::Ref<engine::Transform> endingMovingPoint;
  // The thread template: a ThreadRenderer with its points and a line.
  engine::Ref<engine::GameObject> ThreadPrefab;
  // The picture the line is drawn with, or none for plain colour.
  engine::Ref<engine::Sprite> threadMaterial;
  engine::Color threadColor = engine::Color::white();
  float threadWidth = 0.1f;

  void InteractedWith() override;
  // Slides back to the start parent, placement and sorting (the drag flag is left alone).
  void ResetAttacherObject();

  // The thread copy of the current activation; none while inactive.
  ThreadRenderer* thread() const { return threadUsing.get(); }

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void lateUpdate() override;

 private:
  engine::Ref<ThreadRenderer> threadUsing;
  engine::Ref<engine::Transform> endPoint;
  engine::Vec3 initialPosition;
  // Home is known only from the first frame on; a reset before that (the bar closing at
  // start) finds it where the scene put it.
  bool homeKnown = false;
};

}  // namespace game
