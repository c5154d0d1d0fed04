#include "engine/render/skinned_sprite_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/field.h"
#include "engine/render/sprite_geometry.h"

namespace engine {
namespace {

float component(const Vec3& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

void SkinnedSpriteMesh::describe(TypeBuilder<SkinnedSpriteMesh>& t) {
  t.inherits<Renderer>();
  fields(t)
      .heading("Mesh")
      .field("sprite", &SkinnedSpriteMesh::sprite_)
      .field("color", &SkinnedSpriteMesh::color_)
      .field("bones", &SkinnedSpriteMesh::bones_,
             {.tooltip = "in order along the picture, from its near edge"});
}

void SkinnedSpriteMesh::awake() {
  bindPose();
}

void SkinnedSpriteMesh::setBones(std::vector<Ref<Transform>> bones) {
  bones_ = std::move(bones);
  bindPose();
}

void SkinnedSpriteMesh::bindPose() {
  rest_.clear();
  if (bones_.empty()) return;
  for (const Ref<Transform>& bone : bones_) {
    if (!bone) return;  // a missing bone: drawn whole
  }
  const Affine toMesh = transform().worldToLocal();
  std::vector<Affine> boneToMesh;
  for (const Ref<Transform>& bone : bones_) boneToMesh.push_back(toMesh * bone->localToWorld());

  // The axis the chain runs along: from the first bone's origin to the last one's, or along a
  // single bone's own length.
  const Vec3 first = boneToMesh.front().translation();
  const Vec3 run = bones_.size() > 1 ? boneToMesh.back().translation() - first
                                     : boneToMesh.front().transformVector({1, 0, 0});
  axis_ = std::fabs(run.y) > std::fabs(run.x) ? 1 : 0;
  direction_ = component(run, axis_) < 0 ? -1.0f : 1.0f;

  float previous = std::numeric_limits<float>::lowest();
  for (const Affine& b : boneToMesh) {
    const float along = direction_ * component(b.translation(), axis_);
    if (along <= previous) {
      rest_.clear();  // the bones do not run along the picture in order
      return;
    }
    previous = along;
    rest_.push_back({b, along});
  }
}

std::vector<SkinnedSpriteMesh::Slice> SkinnedSpriteMesh::slices() const {
  std::vector<Slice> out;
  if (!sprite_) return out;
  const Bounds box = spriteLocalBox(sprite_->size(), sprite_->pivot());
  const Rect whole{box.min().x, box.min().y, box.size().x, box.size().y};
  bool bent = !rest_.empty() && rest_.size() == bones_.size();
  for (const Ref<Transform>& bone : bones_) bent = bent && bone;
  if (!bent) {
    out.push_back({whole, transform().localToWorld()});
    return out;
  }

  // Along the chain, the picture runs from `nearEdge` to `farEdge`; across it, it is `thick`.
  const float lo = component(box.min(), axis_), hi = component(box.max(), axis_);
  const float nearEdge = direction_ > 0 ? lo : -hi, farEdge = direction_ > 0 ? hi : -lo;
  const float thick = axis_ == 0 ? whole.height : whole.width;
  const float overlap = thick / 2;
  for (size_t i = 0; i < rest_.size(); ++i) {
    float from = i == 0 ? nearEdge : rest_[i].along;
    float to = i + 1 == rest_.size() ? farEdge : rest_[i + 1].along;
    from = std::max(nearEdge, from - (i == 0 ? 0 : overlap));
    to = std::min(farEdge, to + (i + 1 == rest_.size() ? 0 : overlap));
    if (to <= from) continue;
    // Back from along-the-chain numbers to the picture's own x or y.
    const float a = direction_ > 0 ? from : -to, b = direction_ > 0 ? to : -from;
    Rect local = whole;
    if (axis_ == 0) {
      local.x = a;
      local.width = b - a;
    } else {
      local.y = a;
      local.height = b - a;
    }
    // The slice keeps its place relative to its bone: world = bone now x (bone at rest)^-1.
    out.push_back({local, bones_[i]->localToWorld() * rest_[i].boneToMesh.inverse()});
  }
  return out;
}

Bounds SkinnedSpriteMesh::bounds() const {
  if (!sprite_) return {transform().position(), {}};
  Bounds result;
  bool first = true;
  for (const Slice& s : slices()) {
    const Bounds local = Bounds::fromMinMax({s.local.xMin(), s.local.yMin(), -kSpriteHalfDepth},
                                            {s.local.xMax(), s.local.yMax(), kSpriteHalfDepth});
    const Bounds b = transformBounds(s.world, local);
    if (first) {
      result = b;
      first = false;
    } else {
      result.encapsulate(b);
    }
  }
  return result;
}

void SkinnedSpriteMesh::appendTo(DrawList& list, uint64_t sequence) const {
  const Sprite& s = *sprite_;
  DrawItem item;
  item.kind = DrawKind::SkinnedMesh;
  item.key = sortKey(sequence);
  item.renderer = this;
  item.sprite = &s;
  item.world = transform().localToWorld();
  item.color = color_;
  item.size = s.size();
  item.firstQuad = uint32_t(list.quads.size());
  const Bounds box = spriteLocalBox(item.size, s.pivot());
  const Rect uv = s.uvRect();
  for (const Slice& slice : slices()) {
    // The slice's part of the picture, by where it lies in the picture's box.
    const Rect& l = slice.local;
    const float u0 = uv.x + (l.xMin() - box.min().x) / box.size().x * uv.width;
    const float u1 = uv.x + (l.xMax() - box.min().x) / box.size().x * uv.width;
    const float v0 = uv.y + (l.yMin() - box.min().y) / box.size().y * uv.height;
    const float v1 = uv.y + (l.yMax() - box.min().y) / box.size().y * uv.height;
    list.addQuad(slice.world, l, {u0, v0, u1 - u0, v1 - v0}, color_);
  }
  item.quadCount = uint32_t(list.quads.size()) - item.firstQuad;
  list.items.push_back(item);
}

}  // namespace engine
