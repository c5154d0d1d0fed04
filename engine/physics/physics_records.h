#pragma once

// Internal to the physics module: what Physics2D keeps per body and per collider. Only the
// module's .cpp files include this (it pulls in Box2D).

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/affine2d.h"
#include "engine/physics/collider2d.h"

namespace engine {

class Rigidbody2D;

namespace physics_detail {

struct ColliderRecord;

// A pose of a transform in the plane: position and rotation about z in degrees.
struct Pose2D {
  Vec2 position;
  float angle = 0;
};

// A simulated body: a Rigidbody2D's, or the static body of a collider that has none.
struct BodyRecord {
  Rigidbody2D* rigidbody = nullptr;  // null for a collider's own static body
  b2Body* body = nullptr;
  // The transform's pose when body and transform last agreed, and the body's pose then: a
  // transform that has left the first was moved by code (a teleport); a body that has left the
  // second was moved by the simulation (written back).
  Pose2D synced;
  Affine2D syncedWorld;  // the frame object's world map then, to skip unmoved ones cheaply
  b2Vec2 bodyPosition{0, 0};
  float bodyAngle = 0;                     // radians
  std::vector<ColliderRecord*> colliders;  // attached colliders, for a rigidbody
  bool massDirty = false;
  // Settings last handed to the body, to apply only changes.
  int appliedType = -1;
  // What a new simulation body starts with, so that a field that differs is applied to it (a
  // gravity scale of 0 included).
  float appliedGravityScale = 1, appliedLinearDrag = 0, appliedAngularDrag = 0, appliedMass = 0;
  bool appliedFixedRotation = false;
  uint64_t syncedVersion = ~uint64_t(0);  // the rigidbody transform's version() when last synced
  uint64_t serial = 0;                    // order of adding, the order bodies are synced in
};

// A collider in the simulation and the fixtures that stand for it.
struct ColliderRecord {
  // What every physics step reads of every collider comes first, in one piece of memory.
  Collider2D* collider = nullptr;
  BodyRecord* home = nullptr;  // the body holding the fixtures (maybe ownBody)
  std::vector<float> shapeKey;
  bool hasShapeKey = false;
  bool trigger = false;
  bool built = false;
  bool fresh = false;  // waiting to be synced as added or reshaped
  size_t slot = 0;     // place in the simulation's list, which keeps the order of adding
  std::unique_ptr<BodyRecord> ownBody;  // when no rigidbody carries the collider
  std::vector<b2Fixture*> fixtures;
  // The collider's local-to-world map seen from its body's frame, when the fixtures were made.
  Affine2D relative;
  // Its local-to-world map when last looked at: unchanged means nothing to do.
  Affine2D lastWorld;
  uint64_t syncedVersion = ~uint64_t(0);  // the transform's version() when last synced
  std::vector<ColliderPiece> pieces;      // local shape, remade only when the fields change
  bool shapeUsable = false;
};

inline ColliderRecord* recordOf(b2Fixture* f) {
  return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
}

// Two colliders by serial, lower first: a stable key and a stable order for contact pairs.
using PairKey = std::pair<uint64_t, uint64_t>;
inline PairKey pairKey(const Collider2D& a, const Collider2D& b) {
  return a.serial() < b.serial() ? PairKey{a.serial(), b.serial()}
                                 : PairKey{b.serial(), a.serial()};
}

}  // namespace physics_detail
}  // namespace engine
