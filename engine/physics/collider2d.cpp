/*
 * Holds what the collider shapes share: joining and leaving the simulation, reporting changed
 * fields, world bounds and the search for the body they move with. Enabling registers the collider
 * with Physics2D, which sets physics_; until then the setters only store their values.
 */
#include "engine/physics/collider2d.h"

#include <limits>
#include <string>

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/affine2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

// Creation order across every world; copies made from templates count as new colliders.
uint64_t nextSerial() {
  // Serials start at 1, which leaves 0 free to mean no collider.
  static uint64_t counter = 0;
  return ++counter;
}

}  // namespace

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
  fields(t).field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset);
}

Collider2D::Collider2D() : serial_(nextSerial()) {}

// physics_ and record_ are left at null on purpose: the copy is not in the simulation until its
// own onEnable.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o), isTrigger(o.isTrigger), offset(o.offset), serial_(nextSerial()) {}

Collider2D::~Collider2D() {
  // Normally gone already through onDisable; this covers a collider freed while still listed.
  if (physics_) physics_->removeCollider(*this);
}

void Collider2D::setTrigger(bool trigger) {
  isTrigger = trigger;
  shapeChanged();
}

void Collider2D::setOffset(Vec2 value) {
  offset = value;
  shapeChanged();
}

Bounds Collider2D::bounds() const {
  Affine m = transform().localToWorld();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Starts inside out so that the first point added sets both corners.
  Vec2 lo{kInf, kInf}, hi{-kInf, -kInf};
  extendWorldBox(m, lo, hi);
  float z = m.translation().z;
  // Still inside out means no usable extent: radius -1 at x = 5, unscaled, gives lo 6 and hi 4.
  // The result is then a box of no width or height at the offset.
  if (lo.x > hi.x || lo.y > hi.y) {
    Vec2 p = Affine2D::fromAffine(m).apply(offset);
    return {{p.x, p.y, z}, {0, 0, kColliderHalfDepth}};
  }
  return Bounds::fromMinMax({lo.x, lo.y, z - kColliderHalfDepth},
                            {hi.x, hi.y, z + kColliderHalfDepth});
}

void Collider2D::shapeKey(std::vector<float>& out) const {
  out.assign({offset.x, offset.y});
  appendShapeKey(out);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (Rigidbody2D* rb : t->gameObject().getComponents<Rigidbody2D>()) {
      // A disabled body is passed over and the search goes on upwards.
      if (rb->isActiveAndEnabled()) return rb;
    }
  }
  return nullptr;
}

void Collider2D::onEnable() {
  world().system<Physics2D>().addCollider(*this);
}

void Collider2D::onDisable() {
  if (physics_) physics_->removeCollider(*this);
}

void Collider2D::shapeChanged() {
  if (physics_) physics_->markShapeChanged(*this);
}

void Collider2D::logProblem(std::string_view problem) const {
  logWarning("physics", typeName() + " on '" + gameObject().name() + "': " + std::string(problem));
}

}  // namespace engine
