#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One point where two colliders touch, in world space.
struct ContactPoint2D {
  Vec2 point;
  // Surface normal at the point, pointing from the other collider towards the receiving one.
  Vec2 normal;
};

// What a component receives when a collider of its object starts touching another one. Seen
// from the receiving side: `otherCollider` is the receiver's own collider, `collider` the one it
// ran into (the names read "collision with collider"). The pointers are valid during the call.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;       // body of `collider`, if it has one
  Rigidbody2D* otherRigidbody = nullptr;  // body of `otherCollider`, if it has one
  // Velocity of `collider`'s body relative to the receiver's body, at the moment they met.
  Vec2 relativeVelocity;
  std::vector<ContactPoint2D> contacts;
};

}  // namespace engine
