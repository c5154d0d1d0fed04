/*
 * Tests the splitting of an outline into convex pieces by checking properties of the result rather
 * than exact cuts, so another valid split also passes. Hand-made shapes add a limit on the number
 * of pieces, random stars give variety, and unusable outlines must return a reason and no pieces.
 */
#include "engine/physics/polygon_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Outline = std::vector<Vec2>;

std::string show(const Outline& o) {
  std::ostringstream os;
  for (Vec2 p : o) os << p << " ";
  return os.str();
}

// Even-odd test, for points well inside or outside.
bool inside(const Outline& o, Vec2 p) {
  bool in = false;
  // j trails i by one and starts at the last corner, so the closing edge is tested too. Each edge
  // crossed to the right of p flips the answer.
  for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
    if ((o[i].y > p.y) != (o[j].y > p.y) &&
        p.x < (o[j].x - o[i].x) * (p.y - o[i].y) / (o[j].y - o[i].y) + o[i].x) {
      in = !in;
    }
  }
  return in;
}

// Every piece convex, counter-clockwise and small enough; together they cover the outline's
// area exactly, and each lies inside the outline.
void expectValidSplit(const Outline& outline, const PolygonDecomposition& d, int maxVertices) {
  SCOPED_TRACE("outline " + show(outline));
  ASSERT_TRUE(d.problem.empty()) << d.problem;
  ASSERT_FALSE(d.pieces.empty());
  double total = 0;
  for (const Outline& piece : d.pieces) {
    SCOPED_TRACE("piece " + show(piece));
    ASSERT_GE(piece.size(), 3u);
    EXPECT_LE(int(piece.size()), maxVertices);
    for (size_t i = 0; i < piece.size(); ++i) {
      // The indices wrap, so the corners at the end of the list are checked as well.
      Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
      // The cross product of two successive edges is positive for a left turn: (0,0), (1,0), (1,1)
      // gives 1. Zero fails too, so a piece may not keep a corner on a straight run.
      EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0) << "corner " << i;
    }
    // Signed, so a clockwise piece would lower the sum instead of adding to it.
    total += twiceSignedArea(piece);
    Vec2 centroid;
    for (Vec2 p : piece) centroid += p;
    EXPECT_TRUE(inside(outline, centroid / float(piece.size())));
  }
  // The outline may itself run clockwise and have a negative area, hence the absolute value.
  EXPECT_NEAR(total, std::fabs(twiceSignedArea(outline)),
              1e-3 * std::fabs(twiceSignedArea(outline)));
}

TEST(PolygonDecompositionTest, ShapesSplitIntoFewValidConvexPieces) {
  std::vector<Vec2> round;
  for (int i = 0; i < 20; ++i) {
    float a = float(i) * 2 * 3.14159265f / 20;
    round.push_back({std::cos(a), std::sin(a)});
  }
  struct Case {
    std::string name;
    Outline outline;
    // An upper bound. One cut per inward corner is enough: the L has one and needs two pieces, the
    // U has two and needs three.
    size_t maxPieces;
  };
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
      {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 3},
      {"20-gon", round, 4},
      {"repeats and straight runs", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},
      {"arrow", {{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolygonDecomposition d = decomposePolygon(c.outline);
    expectValidSplit(c.outline, d, kMaxConvexVertices);
    EXPECT_LE(d.pieces.size(), c.maxPieces);
  }
  // A smaller limit is honoured.
  expectValidSplit(round, decomposePolygon(round, 4), 4);
}

TEST(PolygonDecompositionTest, RandomStarsSplitValidly) {
  // The fixed seed gives the same stars on every run, so a failure can be repeated.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> radius(0.3f, 2.0f);
  for (int n : {5, 9, 17, 40}) {
    for (int trial = 0; trial < 10; ++trial) {
      Outline star;
      for (int i = 0; i < n; ++i) {
        // The angle grows evenly around the origin, so however much the radii jump, the outline
        // cannot cross itself.
        float a = float(i) * 2 * 3.14159265f / float(n);
        float r = radius(rng);
        star.push_back({r * std::cos(a), r * std::sin(a)});
      }
      expectValidSplit(star, decomposePolygon(star), kMaxConvexVertices);
    }
  }
}

TEST(PolygonDecompositionTest, UnusableOutlinesAreRefusedWithAReason) {
  const float nan = std::nanf("");
  // Corners are counted after repeats and straight runs are dropped, so three points in a line or
  // four equal ones are too few. In the second crossing case (2,0) merely lies on the edge from
  // (0,0) to (4,0), and that is refused too.
  const std::pair<Outline, std::string> cases[] = {
      {{}, "outline has fewer than three corners"},
      {{{0, 0}, {1, 0}}, "outline has fewer than three corners"},
      {{{0, 0}, {1, 0}, {2, 0}}, "outline has fewer than three corners"},
      {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, "outline has fewer than three corners"},
      {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "outline crosses or touches itself"},
      {{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, "outline crosses or touches itself"},
      {{{0, 0}, {nan, 0}, {1, 1}}, "outline has a point that is not a number"},
  };
  for (const auto& [outline, problem] : cases) {
    PolygonDecomposition d = decomposePolygon(outline);
    EXPECT_EQ(d.problem, problem) << show(outline);
    EXPECT_TRUE(d.pieces.empty()) << show(outline);
  }
}

}  // namespace
}  // namespace engine
