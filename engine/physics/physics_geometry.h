#pragma once

// Internal to the physics module: conversions and exact shape tests shared by the sync, query and
// contact code (pulls in Box2D).

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::physics_detail {

// Poses closer than this (units, and matrix entries) are the same: float noise from writing
// poses back must not rebuild shapes, which would also break up resting contacts.
inline constexpr float kPoseTolerance = 1e-4f;
inline constexpr float kAngleTolerance = 1e-3f;  // degrees
// Shapes this close still overlap (units), so that touching counts despite rounding.
inline constexpr float kTouchTolerance = 1e-5f;

inline b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
  return {v.x, v.y};
}

Pose2D poseOf(const Transform& t);
bool samePose(const Pose2D& a, const Pose2D& b);

inline bool hasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (int(set) & int(flag)) != 0;
}

// The convex hull of a piece's corners if the simulation can take it as a polygon.
bool usableConvex(const std::vector<b2Vec2>& in, std::vector<b2Vec2>& hull);

// Radius around a shape's core that belongs to the shape itself: a circle's radius. A polygon's
// skin radius is left out, so that queries see its exact outline.
inline float coreRadius(const b2Shape& s) {
  return s.GetType() == b2Shape::e_circle ? s.m_radius : 0;
}

// Distance between two shapes' cores (no radii).
float coreDistance(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                   const b2Transform& xb);
// Exact overlap of two fixtures' shapes, touching included.
bool fixturesOverlap(const b2Fixture& f, const b2Fixture& g);

// Lets a lambda serve as the simulation's query callback.
template <class F>
class QueryAdapter : public b2QueryCallback {
 public:
  explicit QueryAdapter(F f) : f_(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

 private:
  F f_;
};

// Calls f(fixture) for every fixture whose broad-phase box meets [lo, hi] (a superset of the
// shapes there: callers test shapes exactly); f returns false to stop early.
template <class F>
void queryBox(b2World& sim, Vec2 lo, Vec2 hi, F f) {
  QueryAdapter<F> adapter(std::move(f));
  b2AABB box;
  box.lowerBound = toB2(lo);
  box.upperBound = toB2(hi);
  sim.QueryAABB(&adapter, box);
}

}  // namespace engine::physics_detail
