#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"
#include "engine/physics/collision2d.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
namespace physics_detail {
struct BodyRecord;
struct ColliderRecord;
class ContactRecorder;
}  // namespace physics_detail

// One collider met by a ray.
struct RaycastHit2D {
  Collider2D* collider = nullptr;  // valid until the end of the frame at least
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // distance over the ray's length
};

// The 2D physics of a world: simulation, queries and contact notices. Components reach it through
// world.system<Physics2D>(). Colliders and bodies are added and removed by their own
// enable/disable. Transforms moved by code or tweens are picked up before each query and each
// step, without waiting for a step.
class Physics2D : public WorldSystem {
 public:
  static constexpr Vec2 kDefaultGravity{0, -9.81f};
  // An "endless" ray is cast this far (units): long enough for any scene, short enough for floats.
  static constexpr float kMaxRayLength = 1e6f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit Physics2D(World& world);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  Vec2 gravity() const;
  void setGravity(Vec2 gravity);

  // --- queries: enabled colliders on active objects whose layer is in the mask, triggers too --
  // Colliders touching or inside the circle, by increasing z, then creation order.
  std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius,
                                            int layerMask = layers::kDefaultQueryMask);
  // The one with the lowest z, or none.
  Collider2D* overlapCircle(Vec2 centre, float radius, int layerMask = layers::kDefaultQueryMask);
  // Colliders containing the point (edges included), by increasing z, then creation order.
  std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask = layers::kDefaultQueryMask);
  Collider2D* overlapPoint(Vec2 point, int layerMask = layers::kDefaultQueryMask);
  // Every collider the ray meets within `distance`, nearest first (ties in creation order). A
  // collider containing the origin is met at distance 0 with the normal against the ray.
  std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                       int layerMask = layers::kDefaultQueryMask);
  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                      int layerMask = layers::kDefaultQueryMask);

  // Brings the simulation up to date with the transforms and fields now. Queries do it
  // themselves; cheap when nothing changed.
  void syncTransforms();

  void fixedStep(World& world) override;

  // --- for colliders and bodies -------------------------------------------------------------
  void addCollider(Collider2D& collider);
  void removeCollider(Collider2D& collider);
  void addBody(Rigidbody2D& body);
  void removeBody(Rigidbody2D& body);
  void markShapeChanged(Collider2D& collider);
  void markBodyChanged() { bodiesChanged_ = true; }
  // The live simulation body of a rigidbody, after syncing; null when it is not simulated.
  b2Body* simulatedBody(const Rigidbody2D& body);

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;  // collider serials, lower first
  struct Pair {
    Ref<Collider2D> first, second;
  };
  enum class NoticeKind { TriggerExit, TriggerEnter, CollisionEnter };
  struct Notice {
    NoticeKind kind;
    Ref<Collider2D> a, b;
    Collision2D seenByA, seenByB;  // collisions only; pointers filled at delivery
  };

  bool passes(const Collider2D& c, int layerMask) const;
  // Everything: after a body came or went, which can move colliders onto other bodies.
  void fullSync();
  // What can have changed without that: colliders added or reshaped through their setters,
  // transforms moved (as the world hands them out), bodies whose settings were set. A query
  // needs no more.
  void syncChanged();
  // The fields of every body and collider, which code may set directly; a physics step looks
  // at them.
  void syncFields();
  void closeColliderGaps();
  void markFresh(physics_detail::ColliderRecord& record);
  template <class F>
  void forgetWatched(const Transform& t, F&& change) {
    auto it = watched_.find(&t);
    if (it == watched_.end()) return;
    change(it->second);
    if (!it->second.body && it->second.colliders.empty()) watched_.erase(it);
  }
  void syncBody(physics_detail::BodyRecord& body);
  void syncCollider(physics_detail::ColliderRecord& record);
  physics_detail::BodyRecord* homeOf(const Collider2D& c) const;
  void detach(physics_detail::ColliderRecord& record);
  void buildFixtures(physics_detail::ColliderRecord& record);
  void destroyFixtures(physics_detail::ColliderRecord& record);
  void applyMass(physics_detail::BodyRecord& body);
  void writeBack();
  void trackTriggers(std::vector<Notice>& notices);
  void trackCollisions(std::vector<Notice>& notices);
  void deliver(std::vector<Notice>& notices);
  void send(Collider2D& self, Collider2D& other, const Notice& n, const Collision2D* seen);
  void forgetPairs(const Collider2D& c);
  static PairKey keyOf(const Collider2D& a, const Collider2D& b);

  World& world_;
  std::unique_ptr<b2World> sim_;
  std::unique_ptr<physics_detail::ContactRecorder> recorder_;
  std::vector<std::unique_ptr<physics_detail::BodyRecord>> bodies_;  // rigidbodies
  // In the order they were added; a collider that leaves leaves a null until the next sync, so
  // that taking every collider of a scene away stays linear.
  std::vector<std::unique_ptr<physics_detail::ColliderRecord>> colliders_;
  size_t colliderGaps_ = 0;
  std::vector<physics_detail::ColliderRecord*> fresh_;  // added or reshaped since the last sync
  // What the physics keeps for each watched transform, to go from a moved transform straight
  // to its records.
  struct Watched {
    physics_detail::BodyRecord* body = nullptr;
    std::vector<physics_detail::ColliderRecord*> colliders;
  };
  std::unordered_map<const Transform*, Watched> watched_;
  std::vector<Transform*> movedScratch_;
  std::vector<physics_detail::BodyRecord*> bodyScratch_;
  std::vector<physics_detail::ColliderRecord*> colliderScratch_;
  uint64_t nextBodySerial_ = 0;
  std::map<PairKey, Pair> triggerPairs_;
  std::map<PairKey, Pair> touchingPairs_;
  std::vector<Notice> pendingExits_;  // from colliders that left between steps
  std::vector<float> keyScratch_;
  bool structureDirty_ = true;
  bool bodiesChanged_ = false;
};

}  // namespace engine
