#include "engine/render/sprite_geometry.h"

#include <cmath>
#include <utility>

#include "engine/render/sprite.h"

namespace engine {

Bounds spriteLocalBox(Vec2 size, Vec2 pivot, bool flipX, bool flipY) {
  float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
  float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
  if (flipX) x0 = -std::exchange(x1, -x0);
  if (flipY) y0 = -std::exchange(y1, -y0);
  return Bounds::fromMinMax({x0, y0, -kSpriteHalfDepth}, {x1, y1, kSpriteHalfDepth});
}

Bounds transformBounds(const Affine& world, const Bounds& local) {
  // Each world extent is the sum of the local extents projected onto that axis; this equals
  // the min/max over the eight transformed corners, and never goes negative.
  Vec3 c = world.transformPoint(local.center);
  const Vec3& e = local.extents;
  Vec3 ext;
  float* out[3] = {&ext.x, &ext.y, &ext.z};
  for (int i = 0; i < 3; ++i) {
    *out[i] = std::fabs(world.m[i][0]) * e.x + std::fabs(world.m[i][1]) * e.y +
              std::fabs(world.m[i][2]) * e.z;
  }
  return {c, ext};
}

namespace {

// Splits one axis into three spans [start, a, b, end] of the drawn length, keeping the two
// borders unless they do not fit.
std::array<float, 4> splitAxis(float start, float length, float lowBorder, float highBorder) {
  float sum = lowBorder + highBorder;
  if (sum > length && sum > 0) {
    float k = length / sum;
    lowBorder *= k;
    highBorder *= k;
  }
  return {start, start + lowBorder, start + length - highBorder, start + length};
}

}  // namespace

std::array<SlicePatch, 9> slicedPatches(const Sprite& sprite, Vec2 drawnSize) {
  const float ppu = sprite.pixelsPerUnit();
  const SpriteBorder b = sprite.border();
  const Vec2 pivot = sprite.pivot();
  auto xs = splitAxis(-pivot.x * drawnSize.x, drawnSize.x, b.left / ppu, b.right / ppu);
  auto ys = splitAxis(-pivot.y * drawnSize.y, drawnSize.y, b.bottom / ppu, b.top / ppu);

  const Rect uv = sprite.uvRect();
  const Vec2 tex = sprite.textureSize();
  const std::array<float, 4> us = {uv.xMin(), uv.xMin() + b.left / tex.x,
                                   uv.xMax() - b.right / tex.x, uv.xMax()};
  const std::array<float, 4> vs = {uv.yMin(), uv.yMin() + b.bottom / tex.y,
                                   uv.yMax() - b.top / tex.y, uv.yMax()};
  std::array<SlicePatch, 9> patches;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SlicePatch& p = patches[size_t(row * 3 + col)];
      p.local = {xs[size_t(col)], ys[size_t(row)], xs[size_t(col) + 1] - xs[size_t(col)],
                 ys[size_t(row) + 1] - ys[size_t(row)]};
      p.uv = {us[size_t(col)], vs[size_t(row)], us[size_t(col) + 1] - us[size_t(col)],
              vs[size_t(row) + 1] - vs[size_t(row)]};
    }
  }
  return patches;
}

}  // namespace engine
