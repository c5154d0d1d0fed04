#pragma once

#include <functional>

#include "engine/core/world.h"
#include "engine/math/vec.h"

namespace engine {

// Calls `hook` on every component of `object`, disabled ones included, stopping as soon as the
// object goes inactive or is being destroyed (a handler may do either, or add and remove
// components, while the rest wait). Shared with the user interface's own pointer routing.
void sendPointerEvent(GameObject& object, void (Component::*hook)());

// Sends the primary pointer's press, drag and release to the components of the scene object it
// pressed, through Component::onPointerDown / onPointerDrag / onPointerUp:
// - down: in the frame the pointer goes down, the picker names the object under it (the app
//   wires it to the main camera, the physics colliders and the draw order; without a picker
//   nothing is ever pressed) and every component of that object gets onPointerDown;
// - drag: every later frame while the pointer is held, whether it moved or not, so a handler
//   that follows the finger need not track movement itself;
// - up: when the pointer is released (or its touch cancelled), to the pressed object wherever
//   the pointer is then.
// All components of the object hear these, disabled ones included, like contact notices; an
// object that is inactive or being destroyed hears nothing, and one destroyed mid-press simply
// stops hearing (the press is held by a checked reference).
//
// Delivery happens before the components' update (beforeUpdate), so that their update already
// sees what this frame's press did. dispatch() may also be called by hand; a second call for the
// same frame of input does nothing.
class PointerEvents : public WorldSystem {
 public:
  using Picker = std::function<GameObject*(Vec2 screenPx)>;

  explicit PointerEvents(World& world) : world_(world) {}

  void setPicker(Picker picker) { picker_ = std::move(picker); }
  void dispatch();
  // The object pressed by the current press, or null.
  GameObject* pressedObject() const { return pressed_.get(); }

  void beforeUpdate(World&) override { dispatch(); }

 private:
  World& world_;
  Picker picker_;
  Ref<GameObject> pressed_;
  bool pressActive_ = false;
  long dispatchedFrame_ = -1;
};

}  // namespace engine
