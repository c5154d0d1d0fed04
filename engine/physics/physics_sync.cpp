/*
 * Carries the scene's state into the Box2D simulation: bodies take poses and settings from
 * rigidbodies, and colliders become fixtures. syncTransforms chooses between a pass over
 * everything and one over only what was moved, added or reshaped, while syncFields compares the
 * settings of every body and collider. A pass handles bodies before colliders, because fixtures
 * are placed relative to the body's synced pose, and masses last, because changed fixtures alter
 * them. The records remember what was last applied, so that only differences reach the simulation.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_recorder.h"
#include "engine/physics/physics_geometry.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

using namespace physics_detail;  // the module's own internals

namespace {

// Surface of every shape: the engine's default material (friction 0.4, no bounce).
constexpr float kFriction = 0.4f;
// For a rigidbody with a usable mass this only sets how mass is shared among its shapes, since
// applyMass scales the total. It must stay above 0, or there would be no mass to scale.
constexpr float kDensity = 1.0f;
// Circles smaller than this (units) are too small to simulate.
constexpr float kMinRadius = 1e-5f;

b2BodyType b2TypeOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// True when the transform's world placement is the one read at `syncedVersion`.
bool unmoved(const Transform& t, uint64_t syncedVersion) {
  // A pending world placement counts as moved even when the version still matches.
  return !t.worldPending() && t.version() == syncedVersion;
}

}  // namespace

// Keeping the simulation in step with the scene -------------------------------------------

void Physics2D::syncTransforms() {
  if (structureDirty_) {
    fullSync();
  } else {
    syncChanged();
  }
}

// Drops the empty entries from the collider list and renumbers the slots to match the new places.
// The order of the rest is unchanged. It has to run before any loop that dereferences the entries.
void Physics2D::closeColliderGaps() {
  if (colliderGaps_ == 0) return;
  std::erase(colliders_, nullptr);
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot = i;
  colliderGaps_ = 0;
}

void Physics2D::fullSync() {
  closeColliderGaps();
  // Everything is read now; what moved before needs no second look.
  world_.takeMovedTransforms(movedScratch_);
  // Every collider is synced below, so nothing needs to wait in the list of fresh ones.
  for (ColliderRecord* r : fresh_) r->fresh = false;
  fresh_.clear();
  for (auto& b : bodies_) {
    syncBody(*b);
    b->syncedVersion = b->rigidbody->transform().version();
  }
  for (auto& c : colliders_) {
    syncCollider(*c);
    c->syncedVersion = c->collider->transform().version();
  }
  for (auto& b : bodies_) {
    if (b->massDirty) applyMass(*b);
  }
  structureDirty_ = false;
  bodiesChanged_ = false;
}

void Physics2D::syncChanged() {
  world_.takeMovedTransforms(movedScratch_);
  if (movedScratch_.empty() && fresh_.empty() && !bodiesChanged_) return;
  closeColliderGaps();
  std::vector<BodyRecord*>& bodies = bodyScratch_;
  std::vector<ColliderRecord*>& colliders = colliderScratch_;
  bodies.clear();
  colliders.clear();
  if (bodiesChanged_) {
    for (auto& b : bodies_) bodies.push_back(b.get());
  }
  colliders.insert(colliders.end(), fresh_.begin(), fresh_.end());
  fresh_.clear();
  for (Transform* t : movedScratch_) {
    auto it = watched_.find(t);
    if (it == watched_.end()) continue;
    // When bodiesChanged_ is set the list already holds every body, so adding the moved one would
    // only repeat it.
    if (it->second.body && !bodiesChanged_) bodies.push_back(it->second.body);
    colliders.insert(colliders.end(), it->second.colliders.begin(), it->second.colliders.end());
  }
  // In the order they were added, as a pass over all of them would go.
  auto bySerial = [](const BodyRecord* a, const BodyRecord* b) { return a->serial < b->serial; };
  std::sort(bodies.begin(), bodies.end(), bySerial);
  // Sorting has put equal pointers side by side, which unique relies on. A collider that is both
  // fresh and moved, for example, is listed twice.
  bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
  auto bySlot = [](const ColliderRecord* a, const ColliderRecord* b) { return a->slot < b->slot; };
  std::sort(colliders.begin(), colliders.end(), bySlot);
  colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());

  for (BodyRecord* b : bodies) {
    // A listed body may have been synced since its transform moved. With bodiesChanged_ set the
    // check is skipped, since the change may lie in the body's settings rather than its pose.
    if (!bodiesChanged_ && b->body && unmoved(b->rigidbody->transform(), b->syncedVersion)) {
      continue;
    }
    syncBody(*b);
    b->syncedVersion = b->rigidbody->transform().version();
  }
  // Cleared only after the loop, which still reads it.
  bodiesChanged_ = false;
  for (ColliderRecord* c : colliders) {
    // Takes and clears the flag in one step. A fresh collider must be synced even if its transform
    // is unmoved, because its shape may have changed.
    const bool fresh = std::exchange(c->fresh, false);
    if (!fresh && c->home && c->built && unmoved(c->collider->transform(), c->syncedVersion)) {
      continue;
    }
    syncCollider(*c);
    c->syncedVersion = c->collider->transform().version();
  }
  // Goes over all bodies, not just the listed ones: a collider that changes home also alters the
  // mass of the body it left.
  for (auto& b : bodies_) {
    if (b->massDirty) applyMass(*b);
  }
}

// Finds changed settings by comparing them with the records. A collider that has only moved is
// passed over here; the list of moved transforms is left untouched for the next syncTransforms.
void Physics2D::syncFields() {
  closeColliderGaps();
  for (auto& b : bodies_) {
    syncBody(*b);
    b->syncedVersion = b->rigidbody->transform().version();
  }
  // Records, colliders and keys lie all over the heap, and in a big room they are not in the
  // caches: asking for those a few places ahead lets them be fetched side by side rather than
  // one after the other.
  constexpr size_t kAhead = 8;
  const size_t count = colliders_.size();
  for (size_t i = 0; i < count; ++i) {
    // The record is requested 16 places ahead and what it points to 8 places ahead, so that the
    // record has had time to arrive before its pointers are read.
    if (i + 2 * kAhead < count) __builtin_prefetch(colliders_[i + 2 * kAhead].get());
    if (i + kAhead < count) {
      const ColliderRecord& ahead = *colliders_[i + kAhead];
      __builtin_prefetch(ahead.collider);
      __builtin_prefetch(reinterpret_cast<const char*>(ahead.collider) + 64);
      __builtin_prefetch(ahead.shapeKey.data());
    }
    ColliderRecord* r = colliders_[i].get();
    Collider2D& c = *r->collider;
    c.shapeKey(keyScratch_);
    if (r->home && r->built && r->hasShapeKey && keyScratch_ == r->shapeKey &&
        r->trigger == c.isTrigger) {
      continue;
    }
    syncCollider(*r);
    r->syncedVersion = c.transform().version();
  }
  for (auto& b : bodies_) {
    if (b->massDirty) applyMass(*b);
  }
}

// Creates the body on first use and afterwards applies only what differs from the record. Changes
// that affect mass just set massDirty; the caller runs applyMass once the colliders are done.
void Physics2D::syncBody(BodyRecord& b) {
  Rigidbody2D& rb = *b.rigidbody;
  const Transform& t = rb.transform();
  Affine2D world = Affine2D::fromAffine(t.localToWorld());
  if (!b.body) {
    Pose2D pose = poseOf(t);
    b2BodyDef def;
    def.type = b2TypeOf(rb.bodyType);
    def.position = toB2(pose.position);
    def.angle = pose.angle * kDegToRad;
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = sim_->CreateBody(&def);
    b.synced = pose;
    b.syncedWorld = world;
    // Read back from the body, so that later checks for movement compare against the body's own
    // numbers.
    b.bodyPosition = b.body->GetPosition();
    b.bodyAngle = b.body->GetAngle();
    b.appliedType = int(def.type);
  } else if (!(world == b.syncedWorld)) {
    // Stored even when the pose below turns out the same, as after a change of scale alone, so
    // that the cheap comparison succeeds next time.
    b.syncedWorld = world;
    Pose2D pose = poseOf(t);
    // The comparison is with the last applied pose, so small moves add up instead of being lost:
    // two shifts of 0.00006 make 0.00012, which is over kPoseTolerance, and the second one moves
    // the body.
    if (!samePose(pose, b.synced)) {
      // Moved by code: the body jumps there, keeping its velocity.
      b.body->SetTransform(toB2(pose.position), pose.angle * kDegToRad);
      b.synced = pose;
      b.bodyPosition = b.body->GetPosition();
      b.bodyAngle = b.body->GetAngle();
    }
  }
  b2BodyType type = b2TypeOf(rb.bodyType);
  if (b.appliedType != int(type)) {
    b.body->SetType(type);
    b.appliedType = int(type);
    // SetType makes Box2D work out the mass from the shapes again, which discards the rigidbody's
    // own mass. SetFixedRotation below does the same.
    b.massDirty = true;
  }
  bool fixedRotation = hasFlag(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
  if (b.appliedFixedRotation != fixedRotation) {
    b.body->SetFixedRotation(fixedRotation);
    b.appliedFixedRotation = fixedRotation;
    b.massDirty = true;
  }
  if (b.appliedGravityScale != rb.gravityScale) {
    b.body->SetGravityScale(rb.gravityScale);
    b.appliedGravityScale = rb.gravityScale;
  }
  if (b.appliedLinearDrag != rb.linearDrag) {
    b.body->SetLinearDamping(std::max(rb.linearDrag, 0.0f));
    // Keeps the raw value, not the clamped one; otherwise a negative drag would differ from the
    // record at every sync.
    b.appliedLinearDrag = rb.linearDrag;
  }
  if (b.appliedAngularDrag != rb.angularDrag) {
    b.body->SetAngularDamping(std::max(rb.angularDrag, 0.0f));
    b.appliedAngularDrag = rb.angularDrag;
  }
  if (b.appliedMass != rb.mass) b.massDirty = true;
}

// Finds the nearest rigidbody on the collider's object or above it. One that belongs to another
// Physics2D or has no record yet is passed over and the walk goes on upwards.
BodyRecord* Physics2D::homeOf(const Collider2D& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    Rigidbody2D* rb = t->gameObject().getComponent<Rigidbody2D>();
    if (rb && rb->physics_ == this && rb->record_) return rb->record_;
  }
  return nullptr;
}

void Physics2D::syncCollider(ColliderRecord& r) {
  Collider2D& c = *r.collider;
  // Without any rigidbody every collider is static; the walk up the hierarchy is skipped.
  BodyRecord* wanted = bodies_.empty() ? nullptr : homeOf(c);
  // A collider on its own static body counts as having no rigidbody, which makes it comparable
  // with a null result of homeOf. A collider with no home at all also gives null, hence the
  // separate test of r.home.
  BodyRecord* current = r.home == r.ownBody.get() ? nullptr : r.home;
  if (!r.home || wanted != current) {
    // Must come before the new home is set, since it removes the fixtures from the body that
    // r.home still names.
    detach(r);
    if (wanted) {
      r.home = wanted;
      wanted->colliders.push_back(&r);
    } else {
      r.ownBody = std::make_unique<BodyRecord>();
      BodyRecord& own = *r.ownBody;
      own.synced = poseOf(c.transform());
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = toB2(own.synced.position);
      def.angle = own.synced.angle * kDegToRad;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&own);
      own.body = sim_->CreateBody(&def);
      r.home = &own;
    }
    r.built = false;
  }

  c.shapeKey(keyScratch_);
  if (!r.hasShapeKey || keyScratch_ != r.shapeKey) {
    r.shapeKey = keyScratch_;
    r.hasShapeKey = true;
    r.pieces.clear();
    r.shapeUsable = c.localPieces(r.pieces);
    r.built = false;
  }
  // The sensor flag is given to fixtures when they are made, so a change of trigger rebuilds them.
  if (r.trigger != c.isTrigger) r.built = false;

  Affine2D world = Affine2D::fromAffine(c.transform().localToWorld());
  if (r.built && world == r.lastWorld) return;  // the usual case: nothing moved
  r.lastWorld = world;
  if (r.home == r.ownBody.get()) {
    Pose2D pose = poseOf(c.transform());
    if (!samePose(pose, r.home->synced)) {
      r.home->body->SetTransform(toB2(pose.position), pose.angle * kDegToRad);
      r.home->synced = pose;
    }
  }
  const Pose2D& frame = r.home->synced;
  // The collider's map as seen from its body. A body at (5, 0) with a collider at (7, 0), both
  // unrotated, gives an offset of (2, 0); when both move by 3 the offset is still (2, 0), so the
  // fixtures and their contacts survive. The frame holds no scale, so scale stays in this map and
  // is built into the fixtures.
  Affine2D relative = Affine2D::frame(frame.position, frame.angle).inverseFrame() * world;
  if (!r.built || !relative.nearlyEquals(r.relative, kPoseTolerance)) {
    // Updated only on a rebuild, so that slow drift is measured from the placement the fixtures
    // really have.
    r.relative = relative;
    buildFixtures(r);
  }
}

// Takes the collider out of the simulation and leaves it without a home. Its own static body goes
// with it, while a rigidbody's body stays and merely forgets the collider.
void Physics2D::detach(ColliderRecord& r) {
  if (!r.home) return;
  destroyFixtures(r);
  if (r.home == r.ownBody.get()) {
    sim_->DestroyBody(r.ownBody->body);
    r.ownBody.reset();
  } else {
    std::erase(r.home->colliders, &r);
  }
  r.home = nullptr;
}

void Physics2D::destroyFixtures(ColliderRecord& r) {
  // Only rigidbody homes are marked, as applyMass reads the rigidbody, which a collider's own
  // static body does not have.
  if (!r.fixtures.empty() && r.home->rigidbody) r.home->massDirty = true;
  for (b2Fixture* f : r.fixtures) r.home->body->DestroyFixture(f);
  r.fixtures.clear();
}

void Physics2D::buildFixtures(ColliderRecord& r) {
  destroyFixtures(r);
  r.trigger = r.collider->isTrigger;
  // Set even if no fixture comes out, so that an unusable shape is not tried again until its key,
  // trigger flag, home or relative placement changes.
  r.built = true;
  if (!r.shapeUsable) return;
  b2FixtureDef def;
  def.density = kDensity;
  def.friction = kFriction;
  def.restitution = 0;
  def.isSensor = r.trigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  for (const ColliderPiece& piece : r.pieces) {
    if (piece.kind == ColliderPiece::Kind::Circle) {
      b2CircleShape circle;
      circle.m_p = toB2(r.relative.apply(piece.centre));
      // The check that follows is written in negated form so that a NaN radius is dropped along
      // with the tiny ones.
      circle.m_radius = piece.radius * r.relative.radiusScale();
      // A collider scaled to nothing (a button tweened to zero) simply leaves the simulation.
      if (!(circle.m_radius >= kMinRadius) || !std::isfinite(circle.m_p.x)) continue;
      def.shape = &circle;
      // CreateFixture copies the shape, so a local one is enough.
      r.fixtures.push_back(r.home->body->CreateFixture(&def));
    } else {
      std::vector<b2Vec2> pts, hull;
      for (Vec2 p : piece.points) pts.push_back(toB2(r.relative.apply(p)));
      // Only this piece is left out; the collider's other pieces still get their fixtures.
      if (!usableConvex(pts, hull)) continue;
      b2PolygonShape polygon;
      polygon.Set(hull.data(), int32(hull.size()));
      def.shape = &polygon;
      r.fixtures.push_back(r.home->body->CreateFixture(&def));
    }
  }
  if (r.home->rigidbody) r.home->massDirty = true;
}

void Physics2D::applyMass(BodyRecord& b) {
  b.massDirty = false;
  // Recorded before the early return, so that a static or kinematic body is not marked again at
  // every sync. If it later becomes dynamic, the type change in syncBody sets massDirty.
  b.appliedMass = b.rigidbody->mass;
  if (b.body->GetType() != b2_dynamicBody) return;
  // Starts from the mass the shapes have at kDensity, so that an earlier scaling is not applied
  // twice.
  b.body->ResetMassData();
  b2MassData data;
  b.body->GetMassData(&data);
  float wanted = b.rigidbody->mass;
  // With no mass from the shapes there is nothing to divide by, and a wanted mass that is zero,
  // negative or not finite leaves the shapes' own mass in place.
  if (data.mass > 0 && wanted > 0 && std::isfinite(wanted)) {
    // Same shapes, another density: centre stays, inertia scales with the mass.
    float scale = wanted / data.mass;
    // Shapes with a total area of 4 weigh 4 at density 1; a wanted mass of 2 gives a scale of 0.5,
    // which halves the inertia as well.
    data.mass = wanted;
    data.I *= scale;
    b.body->SetMassData(&data);
  }
}
}  // namespace engine
