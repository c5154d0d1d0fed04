/*
 * Keeps a Box2D world in step with the engine's components and runs the fixed step. Colliders and
 * bodies register here and get a record each; component and record point at each other until
 * removal or teardown. A step first syncs components into Box2D, then applies move requests and
 * frozen axes, solves, writes poses back to the transforms, and last sends notices. That order
 * matters, since handlers may add or remove colliders and bodies and must find the step finished.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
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

// Solver passes per step: the engine's usual balance of stability and cost.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

// --- life -----------------------------------------------------------------------------------

Physics2D::Physics2D(World& world)
    : world_(world),
      sim_(std::make_unique<b2World>(toB2(kDefaultGravity))),
      recorder_(std::make_unique<ContactRecorder>()) {
  // The world keeps plain pointers to the recorder, so the recorder has to outlive it or be
  // unhooked first.
  sim_->SetContactListener(recorder_.get());
  sim_->SetContactFilter(recorder_.get());
  // The game has a handful of moving bodies; sleeping would only add ways for a body to miss a
  // platform or trigger moved by code.
  sim_->SetAllowSleeping(false);
}

Physics2D::~Physics2D() {
  // The world tears systems down before objects: leave no component pointing here.
  for (auto& r : colliders_) {
    // Slots of colliders removed since the last sync are null.
    if (!r) continue;
    r->collider->physics_ = nullptr;
    r->collider->record_ = nullptr;
    r->collider->transform().unwatchMoves();
  }
  for (auto& b : bodies_) {
    b->rigidbody->physics_ = nullptr;
    b->rigidbody->record_ = nullptr;
    b->rigidbody->transform().unwatchMoves();
  }
  // recorder_ is declared after sim_ and would be destroyed before it; unhooking it and ending the
  // world here avoids a world that points at a dead listener.
  sim_->SetContactListener(nullptr);
  sim_->SetContactFilter(nullptr);
  sim_.reset();
}

Vec2 Physics2D::gravity() const {
  return fromB2(sim_->GetGravity());
}

void Physics2D::setGravity(Vec2 gravity) {
  sim_->SetGravity(toB2(gravity));
}

void Physics2D::addCollider(Collider2D& collider) {
  if (collider.physics_ == this) return;
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  // The index this record gets from the push_back below; removeCollider uses it to find the slot
  // without a search.
  record->slot = colliders_.size();
  collider.physics_ = this;
  collider.record_ = record.get();
  collider.transform().watchMoves();
  watched_[&collider.transform()].colliders.push_back(record.get());
  markFresh(*record);
  colliders_.push_back(std::move(record));
}

void Physics2D::markShapeChanged(Collider2D& collider) {
  if (collider.physics_ == this && collider.record_) markFresh(*collider.record_);
}

void Physics2D::markFresh(ColliderRecord& record) {
  // The flag keeps a record from being listed twice, however often its shape changes between
  // syncs.
  if (record.fresh) return;
  record.fresh = true;
  fresh_.push_back(&record);
}

void Physics2D::removeCollider(Collider2D& collider) {
  ColliderRecord* record = collider.record_;
  if (collider.physics_ != this || !record) return;
  // Pairs are forgotten first, while the collider is still registered; this queues the trigger
  // exits for the next step.
  forgetPairs(collider);
  detach(*record);
  collider.physics_ = nullptr;
  collider.record_ = nullptr;
  collider.transform().unwatchMoves();
  forgetWatched(collider.transform(), [&](Watched& w) { std::erase(w.colliders, record); });
  // The record is freed just below, so no list may still hold its address.
  if (record->fresh) std::erase(fresh_, record);
  // Emptied rather than erased, because erasing would shift the slots of the later records.
  colliders_[record->slot].reset();
  ++colliderGaps_;
}

void Physics2D::addBody(Rigidbody2D& body) {
  if (body.physics_ == this) return;
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = &body;
  record->serial = nextBodySerial_++;
  body.physics_ = this;
  body.record_ = record.get();
  body.transform().watchMoves();
  watched_[&body.transform()].body = record.get();
  bodies_.push_back(std::move(record));
  structureDirty_ = true;  // colliders below it move onto it at the next sync
}

void Physics2D::removeBody(Rigidbody2D& body) {
  BodyRecord* record = body.record_;
  if (body.physics_ != this || !record) return;
  for (ColliderRecord* c : record->colliders) {
    // Box2D frees a body's fixtures along with the body, so they are taken off first to leave no
    // record with dangling pointers.
    destroyFixtures(*c);
    c->home = nullptr;
  }
  record->colliders.clear();
  if (record->body) {
    // The velocities go back into the component, so they outlast the Box2D body. Box2D turns in
    // radians per second, the component in degrees.
    body.velocity_ = fromB2(record->body->GetLinearVelocity());
    body.angularVelocity_ = record->body->GetAngularVelocity() * kRadToDeg;
    sim_->DestroyBody(record->body);
  }
  body.physics_ = nullptr;
  body.record_ = nullptr;
  body.transform().unwatchMoves();
  forgetWatched(body.transform(), [&](Watched& w) {
    if (w.body == record) w.body = nullptr;
  });
  // Frees the record, so this has to come after its last use above.
  std::erase_if(bodies_, [&](const auto& b) { return b.get() == record; });
  structureDirty_ = true;  // its colliders fall back to another body or their own
}

b2Body* Physics2D::simulatedBody(const Rigidbody2D& body) {
  if (body.physics_ != this || !body.record_) return nullptr;
  syncTransforms();
  // The record is looked up afresh after the sync rather than kept from before it.
  return body.record_ ? body.record_->body : nullptr;
}
// --- the physics step -------------------------------------------------------------------------

void Physics2D::fixedStep(World&) {
  const float dt = Time::kFixedDeltaTime;
  // A full sync is needed only when bodies came or went; otherwise the changed items and the
  // directly set fields are enough.
  if (structureDirty_) {
    fullSync();
  } else {
    syncChanged();
    syncFields();
  }

  // Move-position: the velocity that reaches the target in this step, with gravity and drag
  // held off for it; the body's own velocity comes back afterwards.
  struct Moved {
    BodyRecord* record;
    b2Vec2 velocity;
    float gravityScale, damping;
  };
  std::vector<Moved> moved;
  struct Frozen {
    BodyRecord* record;
    b2Vec2 position;
    bool x, y;
  };
  std::vector<Frozen> frozen;
  for (auto& b : bodies_) {
    Rigidbody2D& rb = *b->rigidbody;
    // Taking the request out makes it last one step, and a static body's request is dropped too.
    std::optional<Vec2> target = std::exchange(rb.pendingMove_, std::nullopt);
    b2Body* body = b->body;
    if (body->GetType() == b2_staticBody) continue;
    if (target) {
      moved.push_back(
          {b.get(), body->GetLinearVelocity(), body->GetGravityScale(), body->GetLinearDamping()});
      // Distance over time: with a dt of 0.02, a target 0.1 units away needs a speed of 5.
      body->SetLinearVelocity((1.0f / dt) * (toB2(*target) - body->GetPosition()));
      body->SetGravityScale(0);
      body->SetLinearDamping(0);
    }
    bool fx = hasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionX);
    bool fy = hasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionY);
    if (fx || fy) {
      b2Vec2 v = body->GetLinearVelocity();
      // Clears the frozen axes for move requests as well, so a body frozen in x moves only in y.
      body->SetLinearVelocity({fx ? 0 : v.x, fy ? 0 : v.y});
      frozen.push_back({b.get(), body->GetPosition(), fx, fy});
    }
  }

  sim_->Step(dt, kVelocityIterations, kPositionIterations);

  // Restored before the frozen axes are handled, because the saved velocity may still have a part
  // along a frozen axis that the next loop must clear.
  for (const Moved& m : moved) {
    m.record->body->SetLinearVelocity(m.velocity);
    m.record->body->SetGravityScale(m.gravityScale);
    m.record->body->SetLinearDamping(m.damping);
  }
  for (const Frozen& f : frozen) {
    b2Body* body = f.record->body;
    b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
    // Contacts can push a body during the step even with its speed zeroed, so the frozen
    // coordinates are put back to where they were.
    body->SetTransform({f.x ? f.position.x : p.x, f.y ? f.position.y : p.y}, body->GetAngle());
    body->SetLinearVelocity({f.x ? 0 : v.x, f.y ? 0 : v.y});
  }

  writeBack();
  std::vector<Notice> notices = std::move(pendingExits_);
  // A moved-from vector has no promised contents; clearing makes it empty for exits queued by
  // handlers during delivery.
  pendingExits_.clear();
  trackTriggers(notices);
  trackCollisions(notices);
  deliver(notices);
}

void Physics2D::writeBack() {
  for (auto& b : bodies_) {
    b2Body* body = b->body;
    if (body->GetType() == b2_staticBody) continue;
    b2Vec2 p = body->GetPosition();
    float angle = body->GetAngle();
    // An exact comparison is enough: a body the step did not move keeps the same numbers, and its
    // transform is left untouched.
    if (p == b->bodyPosition && angle == b->bodyAngle) continue;
    Transform& t = b->rigidbody->transform();
    Vec3 now = t.position();
    // Depth and the x and y angles belong to the scene, so they are kept; the simulation supplies
    // only x, y and the turn about z.
    t.setPosition({p.x, p.y, now.z});
    if (angle != b->bodyAngle) {
      Vec3 e = t.eulerAngles();
      t.setRotation(Quat::euler(e.x, e.y, angle * kRadToDeg));
    }
    // Read back from the transform after the write, so the stored pose is what it really holds,
    // rounding included.
    b->synced = poseOf(t);
    b->syncedWorld = Affine2D::fromAffine(t.localToWorld());
    b->bodyPosition = p;
    b->bodyAngle = angle;
  }
}
}  // namespace engine
