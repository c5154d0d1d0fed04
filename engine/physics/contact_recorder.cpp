/*
 * Filters sensor pairs out of the simulation and keeps, per collider pair, how the two first met
 * during a step. Physics2D reads the impacts after the step and then clears them.
 */
#include "engine/physics/contact_recorder.h"

namespace engine::physics_detail {

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return !a->IsSensor() && !b->IsSensor();
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  const ColliderRecord* a = recordOf(contact->GetFixtureA());
  const ColliderRecord* b = recordOf(contact->GetFixtureB());
  if (!a || !b) return;
  // The first touch of the step is the one that carries the impact.
  impacts_.try_emplace(pairKey(*a->collider, *b->collider), impactOf(*contact));
}

const ContactRecorder::Impact* ContactRecorder::impact(const PairKey& key) const {
  auto it = impacts_.find(key);
  return it == impacts_.end() ? nullptr : &it->second;
}

ContactRecorder::Impact ContactRecorder::impactOf(b2Contact& contact) {
  Impact out;
  const ColliderRecord* a = recordOf(contact.GetFixtureA());
  // Box2D's normal runs from fixture A to B, so A's serial records which way it points.
  out.serialA = a ? a->collider->serial() : 0;
  b2WorldManifold world;
  contact.GetWorldManifold(&world);
  out.normal = world.normal;
  // Only the first pointCount entries of the world manifold are filled in.
  for (int i = 0; i < contact.GetManifold()->pointCount; ++i) out.points.push_back(world.points[i]);
  // When called from BeginContact, these are the speeds before the solver answers this contact.
  out.velocityA = contact.GetFixtureA()->GetBody()->GetLinearVelocity();
  out.velocityB = contact.GetFixtureB()->GetBody()->GetLinearVelocity();
  return out;
}

}  // namespace engine::physics_detail
