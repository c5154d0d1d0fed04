#pragma once

#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// A line through a list of points (threads and cords), drawn as a flat strip whose width goes
// from startWidth to endWidth and colour from startColor to endColor along its length. With a
// sprite, that picture is stretched along the whole strip (its left edge at the first point)
// and tinted by the colours; without one the strip is plain colour.
class LineRenderer : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "LineRenderer";
  static constexpr float kDefaultWidth = 0.1f;  // world units
  static void describe(TypeBuilder<LineRenderer>& t);

  int positionCount() const { return int(positions_.size()); }
  // New points start at the origin.
  void setPositionCount(int count);
  Vec3 position(int index) const;
  void setPosition(int index, const Vec3& p);
  const std::vector<Vec3>& positions() const { return positions_; }
  void setPositions(std::vector<Vec3> points) { positions_ = std::move(points); }

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setStartWidth(float w) { startWidth_ = w; }
  void setEndWidth(float w) { endWidth_ = w; }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void setStartColor(Color c) { startColor_ = c; }
  void setEndColor(Color c) { endColor_ = c; }
  // One solid colour along the whole line.
  void setColor(Color c) { startColor_ = endColor_ = c; }
  Sprite* sprite() const { return sprite_.get(); }
  void setSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
  // World points as given, or points in the object's space.
  bool useWorldSpace() const { return useWorldSpace_; }
  void setUseWorldSpace(bool on) { useWorldSpace_ = on; }

  std::vector<Vec3> worldPositions() const;
  Bounds bounds() const override;
  void appendTo(DrawList& list, uint64_t sequence) const override;

 protected:
  bool hasContent() const override { return positions_.size() >= 2; }
  float sortDepth() const override { return bounds().center.z; }

 private:
  std::vector<Vec3> positions_;
  float startWidth_ = kDefaultWidth;
  float endWidth_ = kDefaultWidth;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  Ref<Sprite> sprite_;
};

}  // namespace engine
