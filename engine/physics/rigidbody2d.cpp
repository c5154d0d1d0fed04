/*
 * Bridges the component's scene fields and the Box2D body that Physics2D keeps for it. Enabling
 * adds the body, and disabling or destruction removes it. Readers ask simulatedBody() first and
 * fall back on the transform or the stored velocities when it gives null. Angles are degrees here
 * and radians in Box2D, so they are converted on each crossing.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics2d.h"

namespace engine {

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
  fields(t)
      .field("bodyType", &Rigidbody2D::bodyType)
      .field("mass", &Rigidbody2D::mass, {.min = 0})
      .field("linearDrag", &Rigidbody2D::linearDrag, {.min = 0})
      .field("angularDrag", &Rigidbody2D::angularDrag, {.min = 0})
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("constraints", &Rigidbody2D::constraints);
}

// Copies the scene fields only. The physics pointers, velocities and pending move keep their
// defaults, so a copy never shares the original's body record.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType(o.bodyType),
      mass(o.mass),
      linearDrag(o.linearDrag),
      angularDrag(o.angularDrag),
      gravityScale(o.gravityScale),
      constraints(o.constraints) {}

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->removeBody(*this);
}

void Rigidbody2D::onEnable() {
  world().system<Physics2D>().addBody(*this);
}

void Rigidbody2D::onDisable() {
  // A move requested before disabling must not carry over to when the body is enabled again.
  pendingMove_.reset();
  if (physics_) physics_->removeBody(*this);
}

void Rigidbody2D::setIsKinematic(bool kinematic) {
  bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
  if (physics_) physics_->markBodyChanged();
}

bool Rigidbody2D::freezeRotation() const {
  return (int(constraints) & int(RigidbodyConstraints2D::FreezeRotation)) != 0;
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  // Clears the rotation bit alone, so frozen axes survive: FreezeAll (7) becomes FreezePosition
  // (3) when `freeze` is false.
  int flags = int(constraints) & ~int(RigidbodyConstraints2D::FreezeRotation);
  if (freeze) flags |= int(RigidbodyConstraints2D::FreezeRotation);
  constraints = RigidbodyConstraints2D(flags);
  if (physics_) physics_->markBodyChanged();
}

Vec2 Rigidbody2D::position() const {
  if (b2Body* b = physics_ ? physics_->simulatedBody(*this) : nullptr) {
    return {b->GetPosition().x, b->GetPosition().y};
  }
  Vec3 p = transform().position();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (b2Body* b = physics_ ? physics_->simulatedBody(*this) : nullptr) {
    return b->GetAngle() * kRadToDeg;
  }
  return transform().eulerAngles().z;
}

void Rigidbody2D::setPosition(Vec2 position) {
  // The body follows the transform at the next sync, like any move by code.
  Vec3 p = transform().position();
  // Keeps the transform's z, which the 2D position doesn't carry.
  transform().setPosition({position.x, position.y, p.z});
}

Vec2 Rigidbody2D::velocity() const {
  if (b2Body* b = physics_ ? physics_->simulatedBody(*this) : nullptr) {
    return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  }
  return velocity_;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
  // Stored even when a body exists, but velocity() prefers the body's own value, which the
  // simulation may have changed since.
  velocity_ = velocity;
  if (b2Body* b = physics_ ? physics_->simulatedBody(*this) : nullptr) {
    b->SetLinearVelocity({velocity.x, velocity.y});
  }
}

float Rigidbody2D::angularVelocity() const {
  if (b2Body* b = physics_ ? physics_->simulatedBody(*this) : nullptr) {
    return b->GetAngularVelocity() * kRadToDeg;
  }
  return angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (b2Body* b = physics_ ? physics_->simulatedBody(*this) : nullptr) {
    b->SetAngularVelocity(degreesPerSecond * kDegToRad);
  }
}

void Rigidbody2D::movePosition(Vec2 target) {
  // Without physics_ the request is dropped, not kept for later. A second call overwrites the
  // first.
  if (physics_) pendingMove_ = target;
}

}  // namespace engine
