#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field.h"
#include "engine/math/vec.h"

namespace game {

// What the self-dragged pieces of the shop's games share: pressed on its own collider a piece
// remembers where it was, follows the finger at its grab offset at depth 0, and on release
// decides for itself (onto its outline, or back to where it was picked up). Subtypes say how a
// held piece is sorted and what the release does.
class PieceDrag : public engine::Component {
 public:
  // Raised at the end of the press, of each drag step and of the release; nothing in the game
  // listens, a scene or a test may.
  engine::Event<> ActionDownEvent;
  engine::Event<> ActionMoveEvent;
  engine::Event<> ActionUpEvent;
  // Where the piece was at the last press: a piece that does not lock goes back there.
  engine::Vec3 pos;

  // A piece let go this close to its outline on both axes (strictly) locks onto it.
  static constexpr float kLockDistance = 0.2f;
  // Seconds a returning piece takes to reach where it was picked up; its collider is off
  // meanwhile, so it cannot be caught on the way.
  static constexpr float kReturnSeconds = 1;
  // Seconds a locking piece takes to slide onto its outline.
  static constexpr float kLockSeconds = 0.5f;

  template <class T>
  static void declareFields(engine::TypeBuilder<T>& t) {
    engine::fields(t).field("pos", &PieceDrag::pos);
  }

  // `piece` lies strictly within kLockDistance of `outline` on both x and y.
  static bool onTarget(const engine::Vec3& piece, const engine::Vec3& outline);

 protected:
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  // The sorting of a piece while it is held.
  virtual void sortWhileHeld() = 0;
  virtual void release() = 0;

  void setOwnOrder(int order);
  // Collider off, back to `pos` in kReturnSeconds, then collider on and the own sprite at
  // `restOrder`.
  void returnToStart(int restOrder);
  // The outline named after this piece plus "Shadow", when it is there (logged when not).
  engine::GameObject* outline() const;

 private:
  // The finger in the scene, at the depth of screenPoint (from the camera).
  bool fingerPoint(engine::Vec3& out) const;

  // Only its depth is read, as the depth of the pointer conversion; it stays zero, so the
  // finger converts to the camera's own depth and the grab offset carries the difference.
  engine::Vec3 screenPoint;
  engine::Vec3 offset;
};

}  // namespace game
