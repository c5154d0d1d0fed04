#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween_handle.h"

namespace game {

class Interactable;

// Stored as a 32-bit int, so saved files and scenes can name the state by number.
enum class lockerState : int32_t { open = 0, close = 1 };

// Anything in a building scene that opens and closes and holds objects inside: a wardrobe, a
// fridge, a cabinet. While it is closed the objects on its placing areas cannot be picked up and
// nothing can be dropped in, and, if so set, the areas vanish with everything on them. It shows
// its state either by swinging about its vertical axis or by swapping an open picture for a
// closed one. It listens to the touch dispatcher on its own, or is driven through CurrentState.
class LockerObject : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LockerObject";
  static void describe(engine::TypeBuilder<LockerObject>& t);

  // How long a swinging locker takes to open or close.
  static constexpr float kSwingSeconds = 1;

  lockerState CurrentState() const { return currentState; }
  // Stores the state, then runs its transition, even when the locker is already in that state
  // (the sound and, for a swinging locker, the swing play again).
  void CurrentState(lockerState value);

  // The placing areas inside; each collider's object carries a PlacingObjectData.
  std::vector<engine::Ref<engine::Collider2D>> arrayOfAreaUnderConsidration;
  // While closed, also switch each area's object off, hiding what lies on it.
  bool isToHideAlsoWhenClosed = false;
  // Listens to the touch dispatcher and toggles itself.
  bool isWorkingIndependently = true;
  // Swings about the vertical axis; otherwise it swaps two pictures.
  bool isAngleBased = true;
  // Local rotation about the vertical axis when open, in degrees.
  float rotationAngleY = 0;
  engine::Ref<engine::GameObject> OpenStateImage;
  engine::Ref<engine::GameObject> CloseStateImage;
  // Take the pictures' tap areas from their 2D colliders instead of their sprites.
  bool isColliderBased = false;
  engine::Ref<engine::AudioClip> openingSound;
  engine::Ref<engine::AudioClip> closingSound;

  // The transitions alone; they leave CurrentState as it is.
  void OpenTheLocker();
  void CloseTheLocker();
  // Makes the contents undraggable and the areas deaf to drops (and hidden, if so set). The
  // saved-scene writer calls it on every locker before it saves.
  void LockObjects();
  // Gives an open locker's contents back after such a save when the child stayed (a way out
  // that led nowhere), and after a saved arrangement came back with them locked. A swing still
  // opening unlocks them itself when it ends; a closed locker keeps them shut in.
  void UnlockObjectsIfOpen();

  // What lies inside: on an area with points the object on each point (the first child of each
  // of the area's first n children, n being the number of points), on an area without points
  // each direct child; only those that carry an Interactable.
  std::vector<Interactable*> contents() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;
  // Keeps a closed locker's contents shut in, whatever came back into it this frame.
  void lateUpdate() override;

 private:
  void UnlockObjects();
  void OnTouchBegin(engine::Vec3 screenPosition);
  void OnTouchEnded();

  void setContentsDraggable(bool draggable);
  void setAreasOpen(bool open);
  // Starts the swing to `angleY`; a swing still under way is dropped, so only the newest one's
  // ending (which may unlock the contents) ever runs.
  void swingTo(float angleY, bool unlockWhenDone);
  engine::Bounds tapAreaOf(const engine::GameObject* picture) const;

  lockerState currentState = lockerState::open;  // open until start
  float defaultRotationY = 0;                    // the closed angle: the world angle at start
  bool stop = false;                             // a tap's swing is under way
  engine::Bounds openStateBound;
  engine::Bounds closeStateBound;
  bool listening_ = false;
  engine::TweenHandle swing_;
};

}  // namespace game
