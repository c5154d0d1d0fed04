/*
 * Turns scene transforms into plane poses, reduces loose corner lists to convex hulls that Box2D
 * accepts, and measures how far apart two shapes are. The overlap test rests on the distance
 * between shape cores and adds the radii back afterwards, so circles and polygons share one path.
 * The functions keep no state between calls.
 */
#include "engine/physics/physics_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine::physics_detail {
namespace {

// Corners the simulation would weld together (it merges points closer than half a slop).
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Smallest area (square units) of a convex piece the simulation can take.
constexpr float kMinPieceArea = 1e-6f;

}  // namespace

Pose2D poseOf(const Transform& t) {
  Vec3 p = t.position();
  return {{p.x, p.y}, t.eulerAngles().z};
}

bool samePose(const Pose2D& a, const Pose2D& b) {
  return std::fabs(a.position.x - b.position.x) <= kPoseTolerance &&
         std::fabs(a.position.y - b.position.y) <= kPoseTolerance &&
         std::fabs(deltaAngle(a.angle, b.angle)) <= kAngleTolerance;
}

bool usableConvex(const std::vector<b2Vec2>& in, std::vector<b2Vec2>& hull) {
  std::vector<b2Vec2> pts;
  for (const b2Vec2& p : in) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    bool unique = std::none_of(pts.begin(), pts.end(), [&](const b2Vec2& q) {
      // The limit is (2 * kWeldDistance) squared, so kept corners are at least one b2_linearSlop
      // apart, twice the distance at which the simulation merges them. The first corner of a close
      // group stays.
      return b2DistanceSquared(p, q) < 4 * kWeldDistance * kWeldDistance;
    });
    if (unique) pts.push_back(p);
  }
  if (pts.size() < 3 || pts.size() > size_t(b2_maxPolygonVertices)) return false;
  // Monotone chain.
  std::sort(pts.begin(), pts.end(), [](const b2Vec2& a, const b2Vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  auto turn = [](b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); };
  hull.assign(2 * pts.size(), b2Vec2{0, 0});
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Starting the limit t at k + 1 keeps this upper chain from popping corners of the finished
  // lower one.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && turn(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The upper chain ends on the corner the lower one began with, so the last entry is a repeat.
  // Corners all on one line leave two here and are refused.
  hull.resize(k - 1);
  if (hull.size() < 3) return false;
  float area2 = 0;
  for (size_t i = 0; i < hull.size(); ++i) area2 += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
  return area2 * 0.5f >= kMinPieceArea;
}

float coreDistance(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                   const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA = a;
  in.proxyB = b;
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = false;
  b2SimplexCache cache;
  // b2Distance reads the cache as a starting guess; a count of 0 makes it start afresh.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance;
}

bool fixturesOverlap(const b2Fixture& f, const b2Fixture& g) {
  b2DistanceProxy a, b;
  a.Set(f.GetShape(), 0);
  b.Set(g.GetShape(), 0);
  float d = coreDistance(a, f.GetBody()->GetTransform(), b, g.GetBody()->GetTransform());
  return d <= coreRadius(*f.GetShape()) + coreRadius(*g.GetShape()) + kTouchTolerance;
}

}  // namespace engine::physics_detail
