#pragma once

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/tap_target.h"
#include "engine/render/sprite_renderer.h"

// How the park's machines and drop receivers read the pointer: the machines are tap targets
// that test their own colliders in the frame the finger goes down; the receivers look at what
// the scene controller holds in the frame the finger lifts.
namespace game::park {

// The primary pointer in the scene at depth 0, in the frame it went down; none in any other
// frame or without a main camera.
std::optional<engine::Vec3> tapThisFrame(engine::World& world);

// Whether the primary pointer came up (or was cancelled) this frame.
bool releasedThisFrame(engine::World& world);

// Whether a tap at `point` lands on the collider of this kind on `object`; a missing or
// disabled collider takes no tap.
template <class Collider>
bool takesTap(const engine::GameObject* object, const engine::Vec3& point);

// What the park's scene controller is carrying right now, or none. In the frame the finger
// lifts, the receivers (which run before the controller) still see the released object here.
engine::GameObject* carriedByController();

// Whether the world bounds of a receiver's collider and of the object's own sprite overlap,
// edges included. An object without a sprite is over nothing.
bool isOver(const engine::Collider2D& receiver, const engine::GameObject& object);

template <class Collider>
bool takesTap(const engine::GameObject* object, const engine::Vec3& point) {
  if (!object) return false;
  const Collider* collider = object->getComponent<Collider>();
  return collider && engine::colliderContainsPoint(*collider, point);
}

}  // namespace game::park
