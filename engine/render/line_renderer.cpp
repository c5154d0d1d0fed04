/*
 * Builds a flat strip with one quad for each segment that has length in the xy plane. Points are
 * first brought to world space and measured along the line; the share of the total length reached
 * at a point sets the width and texture position there. The bounds start from the same world
 * points and are widened by half the strip's width.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/field.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
  t.inherits<Renderer>();
  fields(t)
      .heading("Line")
      .field("positions", &LineRenderer::positions_)
      .field("useWorldSpace", &LineRenderer::useWorldSpace_)
      .field("startWidth", &LineRenderer::startWidth_, {.min = 0})
      .field("endWidth", &LineRenderer::endWidth_, {.min = 0})
      .field("startColor", &LineRenderer::startColor_)
      .field("endColor", &LineRenderer::endColor_)
      .field("sprite", &LineRenderer::sprite_, {.tooltip = "a picture along the line, or none"});
}

void LineRenderer::setPositionCount(int count) {
  // After a failed check the count becomes zero, which removes all points.
  if (!ENGINE_CHECK(count >= 0, "a line cannot have a negative number of points")) count = 0;
  positions_.resize(size_t(count));
}

Vec3 LineRenderer::position(int index) const {
  if (!ENGINE_CHECK(index >= 0 && index < positionCount(), "line point index out of range")) {
    return {};
  }
  return positions_[size_t(index)];
}

void LineRenderer::setPosition(int index, const Vec3& p) {
  if (!ENGINE_CHECK(index >= 0 && index < positionCount(), "line point index out of range")) {
    return;
  }
  positions_[size_t(index)] = p;
}

std::vector<Vec3> LineRenderer::worldPositions() const {
  if (useWorldSpace_) return positions_;
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  const Affine& m = transform().localToWorld();
  for (const Vec3& p : positions_) out.push_back(m.transformPoint(p));
  return out;
}

Bounds LineRenderer::bounds() const {
  std::vector<Vec3> pts = worldPositions();
  if (pts.empty()) return {transform().position(), {}};
  Bounds b{pts.front(), {}};
  for (const Vec3& p : pts) b.encapsulate(p);
  // The wider end is used for the whole line. Only x and y grow, because the width is laid out in
  // that plane.
  const float halfWidth = std::max(startWidth_, endWidth_) / 2;
  b.extents.x += halfWidth;
  b.extents.y += halfWidth;
  return b;
}

void LineRenderer::appendTo(DrawList& list, uint64_t sequence) const {
  const std::vector<Vec3> pts = worldPositions();
  std::vector<float> along(pts.size(), 0);  // distance from the first point
  for (size_t i = 1; i < pts.size(); ++i)
    along[i] = along[i - 1] + Vec3::distance(pts[i - 1], pts[i]);
  // Needs at least one point, as back() on an empty vector is undefined; hasContent() asks for
  // two.
  const float total = along.back();

  DrawItem item;
  item.kind = DrawKind::Line;
  item.key = sortKey(sequence);
  item.renderer = this;
  item.world = transform().localToWorld();
  item.color = startColor_;
  item.sprite = sprite_.get();
  // Without a picture the uv only say how far along the line a corner is.
  const Rect uv = sprite_ ? sprite_->uvRect() : Rect{0, 0, 1, 1};
  item.firstQuad = uint32_t(list.quads.size());
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 d = Vec2(pts[i + 1]) - Vec2(pts[i]);
    // Without extent in xy there is no direction to set the width across. The skipped segment's
    // change in z still counts in the distances.
    if (d.sqrLength() <= 0) continue;
    // Points (0,0), (3,0), (3,1) lie at distances 0, 3 and 4, so the segments cover 0..0.75 and
    // 0.75..1.
    const float t0 = total > 0 ? along[i] / total : 0, t1 = total > 0 ? along[i + 1] / total : 1;
    // The direction turned a quarter left: (2,0) gives (0,1), so subtracting a side gives the
    // bottom corners.
    const Vec2 n = Vec2{-d.y, d.x}.normalized();
    const Vec3 side0 = Vec3(n * (lerp(startWidth_, endWidth_, t0) / 2));
    const Vec3 side1 = Vec3(n * (lerp(startWidth_, endWidth_, t1) / 2));
    Quad q;
    q.corners = {pts[i] - side0, pts[i + 1] - side1, pts[i + 1] + side1, pts[i] + side0};
    const float u0 = uv.x + t0 * uv.width, u1 = uv.x + t1 * uv.width;
    q.uv = {Vec2{u0, uv.yMin()}, Vec2{u1, uv.yMin()}, Vec2{u1, uv.yMax()}, Vec2{u0, uv.yMax()}};
    q.color = Color::lerp(startColor_, endColor_, (t0 + t1) / 2);
    list.quads.push_back(q);
  }
  // Taken as a difference because skipped segments add no quad.
  item.quadCount = uint32_t(list.quads.size()) - item.firstQuad;
  list.items.push_back(item);
}

}  // namespace engine
