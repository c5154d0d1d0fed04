#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// A sprite bent by a skeleton (arms, hinged lamp arms). It holds its own sorting layer, order
// and colour, which are what the draw list uses, so they are set here and nowhere else. The
// picture is drawn as its sprite's quad under the object's transform; the bone transforms go
// to the backend with it.
class SkinnedSpriteMesh : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "SkinnedSpriteMesh";
  static void describe(TypeBuilder<SkinnedSpriteMesh>& t);

  Sprite* sprite() const { return sprite_.get(); }
  void setSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  const std::vector<Ref<Transform>>& bones() const { return bones_; }
  void setBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }

  // The sprite's box in its rest placement under the object's transform.
  Bounds bounds() const override;
  void appendTo(DrawList& list, uint64_t sequence) const override;

 protected:
  bool hasContent() const override { return sprite_.get() != nullptr; }

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  std::vector<Ref<Transform>> bones_;
};

}  // namespace engine
