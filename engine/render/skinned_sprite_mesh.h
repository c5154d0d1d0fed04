#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/affine.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// A sprite bent by a skeleton (arms, hinged lamp arms). It holds its own sorting layer, order
// and colour, which are what the draw list uses, so they are set here and nowhere else.
//
// The picture is laid along its bones, which run along the sprite's x or y axis in order, from
// the picture's near edge: each bone carries the slice of the picture from its own origin to
// the next bone's origin (the first from the picture's near edge, the last to its far edge),
// and the slice follows the bone as it turns. Each slice reaches a little into its neighbours
// (half the picture's thickness), so a bent joint shows the picture folding over itself
// instead of a gap; later bones draw over earlier ones. The rest pose is taken when the mesh
// wakes (or its bones are set): with the bones there the picture draws exactly as one sprite.
// Without bones, or with bones that do not run along the picture, it draws as its sprite's
// quad under the object's transform.
class SkinnedSpriteMesh : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "SkinnedSpriteMesh";
  static void describe(TypeBuilder<SkinnedSpriteMesh>& t);

  Sprite* sprite() const { return sprite_.get(); }
  void setSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  const std::vector<Ref<Transform>>& bones() const { return bones_; }
  // Takes the bones' placement now as the rest pose.
  void setBones(std::vector<Ref<Transform>> bones);
  // Takes the bones' placement now as the rest pose.
  void bindPose();

  // One slice of the picture: its box on the object at rest and the world placement it
  // follows now.
  struct Slice {
    Rect local;
    Affine world;
  };
  // The slices as they are drawn now (one covering the whole picture when it does not bend).
  std::vector<Slice> slices() const;

  // The box of what it draws now, bent or not.
  Bounds bounds() const override;
  void appendTo(DrawList& list, uint64_t sequence) const override;

 protected:
  void awake() override;
  bool hasContent() const override { return sprite_.get() != nullptr; }

 private:
  // A bone's placement at rest, relative to this object.
  struct Rest {
    Affine boneToMesh;
    float along = 0;  // where its origin lies along the picture
  };

  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  std::vector<Ref<Transform>> bones_;
  std::vector<Rest> rest_;  // one per bone; empty when the picture is drawn whole
  int axis_ = 0;            // 0: the bones run along x, 1: along y
  float direction_ = 1;     // +1 towards the positive end of that axis, -1 towards the other
};

}  // namespace engine
