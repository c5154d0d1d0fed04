#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace engine {
namespace {

// Geometry runs in double: outlines come from artists and may hold near-collinear runs, where
// float cross products flip sign.
struct P {
  double x, y;
};

double cross(P o, P a, P b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
double dist(P a, P b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// A turn this small (sine of the angle between neighbouring edges) counts as a straight run.
constexpr double kStraightSine = 1e-6;
// Points closer than this fraction of the outline's size are the same point.
constexpr double kSamePointFraction = 1e-6;

// Sine of the turn at b going a -> b -> c; positive for a left (counter-clockwise) turn.
double turnSine(P a, P b, P c) {
  double l = dist(a, b) * dist(b, c);
  return l > 0 ? cross(a, b, c) / l : 0;
}

// -1, 0 or +1 with a tolerance, so touching counts as meeting.
int side(P a, P b, P p, double tol) {
  double c = cross(a, b, p);
  double l = dist(a, b);
  if (std::fabs(c) <= tol * l) return 0;
  return c > 0 ? 1 : -1;
}

bool onSegment(P a, P b, P p, double tol) {
  return std::min(a.x, b.x) - tol <= p.x && p.x <= std::max(a.x, b.x) + tol &&
         std::min(a.y, b.y) - tol <= p.y && p.y <= std::max(a.y, b.y) + tol;
}

// True when the closed segments meet (crossing or touching).
bool segmentsMeet(P a, P b, P c, P d, double tol) {
  int s1 = side(a, b, c, tol), s2 = side(a, b, d, tol);
  int s3 = side(c, d, a, tol), s4 = side(c, d, b, tol);
  if (s1 * s2 < 0 && s3 * s4 < 0) return true;
  if (s1 == 0 && onSegment(a, b, c, tol)) return true;
  if (s2 == 0 && onSegment(a, b, d, tol)) return true;
  if (s3 == 0 && onSegment(c, d, a, tol)) return true;
  if (s4 == 0 && onSegment(c, d, b, tol)) return true;
  return false;
}

bool crossesItself(const std::vector<P>& p, double tol) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share a corner by construction.
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;
      if (segmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n], tol)) return true;
    }
  }
  return false;
}

// Drops repeated points and straight-run points until none is left.
void simplify(std::vector<P>& p, double sameTol) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t n = p.size();
      P a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (dist(a, b) <= sameTol || std::fabs(turnSine(a, b, c)) <= kStraightSine) {
        p.erase(p.begin() + std::ptrdiff_t(i));
        changed = true;
        break;
      }
    }
  }
}

bool insideTriangle(P a, P b, P c, P p) {
  // Inclusive: a corner lying on an ear's cut would make the pieces overlap.
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

using Piece = std::vector<int>;

// Ear clipping of a counter-clockwise simple polygon. False when no ear can be found.
bool clipEars(const std::vector<P>& p, std::vector<Piece>& triangles) {
  std::vector<int> ring(p.size());
  std::iota(ring.begin(), ring.end(), 0);
  while (ring.size() > 3) {
    size_t m = ring.size();
    bool clipped = false;
    for (size_t k = 0; k < m && !clipped; ++k) {
      int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
      if (turnSine(p[a], p[b], p[c]) <= kStraightSine) continue;  // reflex or straight
      bool blocked = false;
      for (int v : ring) {
        if (v == a || v == b || v == c) continue;
        if (insideTriangle(p[a], p[b], p[c], p[v])) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      triangles.push_back({a, b, c});
      ring.erase(ring.begin() + std::ptrdiff_t(k));
      clipped = true;
    }
    if (clipped) continue;
    // Clipping can leave a corner on a straight run between its neighbours; drop it and go on.
    bool dropped = false;
    for (size_t k = 0; k < m; ++k) {
      int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
      if (std::fabs(turnSine(p[a], p[b], p[c])) <= kStraightSine) {
        ring.erase(ring.begin() + std::ptrdiff_t(k));
        dropped = true;
        break;
      }
    }
    if (!dropped) return false;
  }
  if (ring.size() == 3 && turnSine(p[ring[0]], p[ring[1]], p[ring[2]]) > kStraightSine) {
    triangles.push_back(ring);
  }
  return true;
}

// Convex and counter-clockwise after removing straight-run corners, within the size limit.
bool convexUnion(const std::vector<P>& p, Piece& piece, int maxVertices) {
  bool changed = true;
  while (changed && piece.size() > 3) {
    changed = false;
    size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
      P a = p[piece[(i + n - 1) % n]], b = p[piece[i]], c = p[piece[(i + 1) % n]];
      if (std::fabs(turnSine(a, b, c)) <= kStraightSine) {
        piece.erase(piece.begin() + std::ptrdiff_t(i));
        changed = true;
        break;
      }
    }
  }
  if (int(piece.size()) > maxVertices) return false;
  size_t n = piece.size();
  for (size_t i = 0; i < n; ++i) {
    if (turnSine(p[piece[(i + n - 1) % n]], p[piece[i]], p[piece[(i + 1) % n]]) <= 0) {
      return false;
    }
  }
  return true;
}

// Joins neighbouring pieces across their shared edge while the union stays convex and small
// (a greedy pass; fewer pieces mean fewer fixtures and cheaper queries).
void mergePieces(const std::vector<P>& p, std::vector<Piece>& pieces, int maxVertices) {
  bool merged = true;
  while (merged) {
    merged = false;
    std::map<std::pair<int, int>, size_t> edgeOwner;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Piece& pc = pieces[i];
      for (size_t k = 0; k < pc.size(); ++k) edgeOwner[{pc[k], pc[(k + 1) % pc.size()]}] = i;
    }
    for (size_t i = 0; i < pieces.size() && !merged; ++i) {
      const Piece& a = pieces[i];
      for (size_t k = 0; k < a.size() && !merged; ++k) {
        int u = a[k], v = a[(k + 1) % a.size()];
        auto it = edgeOwner.find({v, u});
        if (it == edgeOwner.end() || it->second == i) continue;
        size_t j = it->second;
        const Piece& b = pieces[j];
        // a from v round to u, then b's corners strictly between u and v.
        Piece joined;
        for (size_t s = 0; s < a.size(); ++s) joined.push_back(a[(k + 1 + s) % a.size()]);
        size_t bu = size_t(std::find(b.begin(), b.end(), u) - b.begin());
        for (size_t s = 1; s + 1 < b.size(); ++s) joined.push_back(b[(bu + s) % b.size()]);
        if (!convexUnion(p, joined, maxVertices)) continue;
        pieces[i] = std::move(joined);
        pieces.erase(pieces.begin() + std::ptrdiff_t(j));
        merged = true;
      }
    }
  }
}

}  // namespace

float twiceSignedArea(const std::vector<Vec2>& outline) {
  double a = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2& p = outline[i];
    const Vec2& q = outline[(i + 1) % outline.size()];
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  return float(a);
}

PolygonDecomposition decomposePolygon(const std::vector<Vec2>& outline, int maxVertices) {
  PolygonDecomposition out;
  maxVertices = std::max(maxVertices, 3);
  std::vector<P> p;
  p.reserve(outline.size());
  for (const Vec2& v : outline) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      out.problem = "outline has a point that is not a number";
      return out;
    }
    p.push_back({v.x, v.y});
  }
  double size = 0;
  for (const P& a : p) size = std::max({size, std::fabs(a.x), std::fabs(a.y)});
  for (size_t i = 1; i < p.size(); ++i) size = std::max(size, dist(p[0], p[i]));
  double sameTol = std::max(size, 1e-30) * kSamePointFraction;

  simplify(p, sameTol);
  if (p.size() < 3) {
    out.problem = "outline has fewer than three corners";
    return out;
  }
  if (crossesItself(p, sameTol)) {
    out.problem = "outline crosses or touches itself";
    return out;
  }
  double area2 = 0;
  for (size_t i = 0; i < p.size(); ++i) area2 += cross({0, 0}, p[i], p[(i + 1) % p.size()]);
  if (std::fabs(area2) <= sameTol * size) {
    out.problem = "outline has no area";
    return out;
  }
  if (area2 < 0) std::reverse(p.begin(), p.end());

  std::vector<Piece> pieces;
  if (!clipEars(p, pieces) || pieces.empty()) {
    out.problem = "outline could not be split into convex pieces";
    return out;
  }
  mergePieces(p, pieces, maxVertices);
  for (const Piece& pc : pieces) {
    std::vector<Vec2> pts;
    for (int i : pc) pts.push_back({float(p[i].x), float(p[i].y)});
    out.pieces.push_back(std::move(pts));
  }
  return out;
}

}  // namespace engine
