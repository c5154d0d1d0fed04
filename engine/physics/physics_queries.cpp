/*
 * Answers overlap and ray queries about the scene's colliders. A query first syncs the simulation,
 * so that it sees poses changed by code, then takes candidates from the broad phase, filters them
 * by layer and tests the remaining fixtures exactly. One collider may own several fixtures, so
 * results are reduced to one entry per collider before sorting. Overlaps come ordered by z and ray
 * hits by distance, with the collider's serial breaking ties; the single-result queries return the
 * front of the full list.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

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

// A ray refined against one fixture reaches this far past the fixture's box (units).
constexpr float kRefineMargin = 1.0f;

// Collects every fixture whose box the ray crosses, without clipping the ray.
class RayCandidates {
 public:
  RayCandidates(const b2BroadPhase& broadPhase, std::vector<b2FixtureProxy*>& out)
      : broadPhase_(broadPhase), out_(out) {}
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    out_.push_back(static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId)));
    // Handing back the unchanged fraction lets the tree walk go on at full length. A smaller value
    // would shorten the ray and lose candidates behind this one, and 0 would end the walk.
    return input.maxFraction;
  }

 private:
  const b2BroadPhase& broadPhase_;
  std::vector<b2FixtureProxy*>& out_;
};

// Lowest z first. Each depth is read once into a key rather than at every comparison, and the
// serial settles equal depths so that the same scene gives the same order.
void sortByDepth(std::vector<Collider2D*>& found) {
  std::vector<std::pair<float, Collider2D*>> keyed;
  keyed.reserve(found.size());
  for (Collider2D* c : found) keyed.push_back({c->transform().position().z, c});
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->serial() < b.second->serial();
  });
  for (size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].second;
}

void addUnique(std::vector<Collider2D*>& found, Collider2D* c) {
  if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
}

}  // namespace

// --- queries ----------------------------------------------------------------------------------

bool Physics2D::passes(const Collider2D& c, int layerMask) const {
  int layer = c.gameObject().layer();
  // A shift by a negative amount or by more than 31 would be undefined, so such layers match no
  // mask. Layer 5 with mask 0x20 shifts down to 1 and passes; a mask of -1 passes layers 0 to 31.
  if (layer < 0 || layer > 31) return false;
  return ((uint32_t(layerMask) >> uint32_t(layer)) & 1u) != 0;
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 centre, float radius, int layerMask) {
  syncTransforms();
  std::vector<Collider2D*> found;
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius)) return found;
  // A negative radius acts as 0, which still finds shapes touching the centre.
  radius = std::max(radius, 0.0f);
  b2Vec2 point = toB2(centre);
  b2DistanceProxy probe;
  probe.Set(&point, 1, 0);
  b2Transform identity;
  identity.SetIdentity();
  // The box is widened by the same tolerance as the exact test below, so that the broad phase does
  // not drop a shape that just touches.
  Vec2 reach{radius + kTouchTolerance, radius + kTouchTolerance};
  queryBox(*sim_, centre - reach, centre + reach, [&](b2Fixture* f) {
    Collider2D* c = recordOf(f)->collider;
    if (!passes(*c, layerMask)) return true;
    b2DistanceProxy shape;
    shape.Set(f->GetShape(), 0);
    // The distance runs from the centre to the shape's core, so both radii go on the other side: a
    // circle of radius 2 centred 5 units away is found by a query of radius 3, as 5 <= 3 + 2.
    float d = coreDistance(shape, f->GetBody()->GetTransform(), probe, identity);
    if (d <= radius + coreRadius(*f->GetShape()) + kTouchTolerance) addUnique(found, c);
    return true;
  });
  sortByDepth(found);
  return found;
}

Collider2D* Physics2D::overlapCircle(Vec2 centre, float radius, int layerMask) {
  std::vector<Collider2D*> all = overlapCircleAll(centre, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, int layerMask) {
  syncTransforms();
  std::vector<Collider2D*> found;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return found;
  b2Vec2 p = toB2(point);
  // TestPoint has no touch tolerance, so overlapCircleAll with radius 0 can accept a point just
  // outside an edge that this query refuses.
  queryBox(*sim_, point, point, [&](b2Fixture* f) {
    Collider2D* c = recordOf(f)->collider;
    if (passes(*c, layerMask) && f->TestPoint(p)) addUnique(found, c);
    return true;
  });
  sortByDepth(found);
  return found;
}

Collider2D* Physics2D::overlapPoint(Vec2 point, int layerMask) {
  std::vector<Collider2D*> all = overlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask) {
  syncTransforms();
  std::vector<RaycastHit2D> hits;
  Vec2 dir = direction.normalized();
  if (dir == Vec2{} || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
      std::isnan(distance)) {
    return hits;
  }
  // An infinite distance becomes kMaxRayLength and a negative one becomes 0, which reports only
  // colliders around the origin. NaN had to be refused earlier because clamp would let it through.
  float length = std::clamp(distance, 0.0f, kMaxRayLength);

  // Colliders around the origin first: the simulation's ray test does not see a shape it starts
  // in, and the game's "what is below me" casts start inside the dragged object's own surface.
  std::vector<Collider2D*> containing = overlapPointAll(origin, layerMask);
  // Such a hit has no surface point to report, so it sits at the origin with distance 0 and a
  // normal facing back along the ray.
  for (Collider2D* c : containing) hits.push_back({c, origin, -dir, 0, 0});

  if (length > 0) {
    std::vector<b2FixtureProxy*> candidates;
    const b2BroadPhase& broadPhase = sim_->GetContactManager().m_broadPhase;
    RayCandidates collect(broadPhase, candidates);
    b2RayCastInput input;
    input.p1 = toB2(origin);
    input.p2 = toB2(origin + dir * length);
    input.maxFraction = 1;
    broadPhase.RayCast(&collect, input);

    size_t firstRayHit = hits.size();
    // One hit per collider: the nearest of its pieces.
    auto keep = [&](const RaycastHit2D& hit) {
      auto same = std::find_if(hits.begin() + std::ptrdiff_t(firstRayHit), hits.end(),
                               [&](const RaycastHit2D& h) { return h.collider == hit.collider; });
      if (same == hits.end()) {
        hits.push_back(hit);
      } else if (hit.distance < same->distance) {
        *same = hit;
      }
    };
    for (b2FixtureProxy* proxy : candidates) {
      b2Fixture* f = proxy->fixture;
      Collider2D* c = recordOf(f)->collider;
      if (!passes(*c, layerMask)) continue;
      // Another piece of a collider that contains the origin may lie further along the ray;
      // skipping it keeps that collider to its one hit at distance 0.
      if (std::find(containing.begin(), containing.end(), c) != containing.end()) continue;
      // Refine with a ray that just passes the fixture: precision of the hit then depends on
      // the distance to the shape, not on the endless ray's length.
      if (f->GetShape()->GetType() == b2Shape::e_circle) {
        // Circles are solved here in double: the simulation's own test squares distances in
        // float and loses a small circle entirely a few thousand units away.
        const auto& circle = static_cast<const b2CircleShape&>(*f->GetShape());
        b2Vec2 centre = b2Mul(f->GetBody()->GetTransform(), circle.m_p);
        double sx = double(origin.x) - centre.x, sy = double(origin.y) - centre.y;
        // Splits the origin's offset from the centre into a part along the ray and a part across
        // it. With origin (0, 0), direction (1, 0), centre (10, 3) and radius 5, along is -10 and
        // the part across is (0, -3), so disc is 25 - 9 = 16 and d is 10 - 4 = 6. The hit is at
        // (6, 0) with normal (-0.8, -0.6).
        double along = sx * dir.x + sy * dir.y;
        double px = sx - along * dir.x, py = sy - along * dir.y;
        double r = circle.m_radius;
        double disc = r * r - (px * px + py * py);
        // A negative value means the ray's line misses the circle; exactly 0 is a graze and counts
        // as a hit.
        if (disc < 0) continue;
        double d = -along - std::sqrt(disc);
        // Only the entry point counts, so a circle behind the origin gives a negative d and is
        // dropped.
        if (d < 0 || d > double(length)) continue;
        Vec2 point{float(origin.x + d * dir.x), float(origin.y + d * dir.y)};
        Vec2 normal{float((sx + d * dir.x) / r), float((sy + d * dir.y) / r)};
        keep(RaycastHit2D{c, point, normal, float(d), float(d / double(length))});
        continue;
      }
      const b2AABB& box = f->GetAABB(proxy->childIndex);
      float reach = 0;
      for (b2Vec2 corner :
           {box.lowerBound, box.upperBound, b2Vec2{box.lowerBound.x, box.upperBound.y},
            b2Vec2{box.upperBound.x, box.lowerBound.y}}) {
        reach = std::max(reach, (fromB2(corner) - origin).length());
      }
      // No point of the box is further from the origin than its furthest corner, so this segment
      // passes the whole fixture. With length 100 and a furthest corner 12 away, the ray tested is
      // 13 long.
      float segment = std::min(length, reach + kRefineMargin);
      b2RayCastInput near;
      near.p1 = toB2(origin);
      near.p2 = toB2(origin + dir * segment);
      near.maxFraction = 1;
      b2RayCastOutput out;
      if (!f->RayCast(&out, near, proxy->childIndex)) continue;
      // The fraction is of the short segment and must be turned back into units: 0.5 of 13 is 6.5.
      // The reported fraction is then taken over the full length, 6.5 / 100 = 0.065.
      float d = out.fraction * segment;
      if (d > length) continue;
      keep(RaycastHit2D{c, origin + dir * d, fromB2(out.normal), d, d / length});
    }
  }
  // Colliders around the origin all have distance 0, so the serial orders them here, not the depth
  // order they arrived in.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->serial() < b.collider->serial();
  });
  return hits;
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance,
                                               int layerMask) {
  std::vector<RaycastHit2D> all = raycastAll(origin, direction, distance, layerMask);
  if (all.empty()) return std::nullopt;
  return all.front();
}
}  // namespace engine
