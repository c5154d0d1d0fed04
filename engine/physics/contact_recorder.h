#pragma once

// Internal to the physics module (pulls in Box2D).

#include <box2d/box2d.h>

#include <map>
#include <vector>

#include "engine/physics/physics_records.h"

namespace engine::physics_detail {

// Listens to the simulation during a step. It only writes down what it sees: game code must
// never run inside the simulation's callbacks (a handler may destroy objects), so notices are
// built and delivered after the step.
class ContactRecorder : public b2ContactListener, public b2ContactFilter {
 public:
  // How two colliders met, as the simulation saw it when they first touched.
  struct Impact {
    uint64_t serialA = 0;  // the collider the normal points away from
    b2Vec2 normal{0, 0};   // from A towards B
    std::vector<b2Vec2> points;
    b2Vec2 velocityA{0, 0}, velocityB{0, 0};
  };

  // Triggers never make simulation contacts: their overlaps are tracked by Physics2D itself, so
  // that bodies of every kind report them and no trigger pushes anything.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;

  // What was seen since the last clear() for this pair, if anything.
  const Impact* impact(const PairKey& key) const;
  void clear() { impacts_.clear(); }

  static Impact impactOf(b2Contact& contact);

 private:
  std::map<PairKey, Impact> impacts_;
};

}  // namespace engine::physics_detail
