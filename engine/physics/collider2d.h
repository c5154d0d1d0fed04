#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/affine.h"
#include "engine/math/bounds.h"
#include "engine/math/vec.h"

namespace engine {

class Physics2D;
class Rigidbody2D;
namespace physics_detail {
struct ColliderRecord;
}

// One convex piece of a collider's shape in its object's local space (offset applied).
struct ColliderPiece {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vec2 centre;               // circle
  float radius = 0;          // circle
  std::vector<Vec2> points;  // polygon: convex, 3..8 corners
};

// Half-depth of a collider's world bounds. 2D shapes have no depth; a sliver of it lets a point
// at the object's own depth pass the inclusive box test despite rounding in tweened z values.
inline constexpr float kColliderHalfDepth = 0.001f;

// Base of the 2D collider shapes. A collider takes part in the simulation and in queries while it
// is enabled on an active object. Without a Rigidbody2D on its object or an ancestor it is a
// static collider; the world scale and rotation of its object apply to its shape.
class Collider2D : public Component {
 public:
  static constexpr std::string_view kTypeName = "Collider2D";
  static void describe(TypeBuilder<Collider2D>& t);

  Collider2D();
  Collider2D(const Collider2D& o);
  ~Collider2D() override;

  // Scene fields. Changing them by code is seen at the next physics step; the setters below make
  // the next query see it too.
  bool isTrigger = false;
  Vec2 offset;

  void setTrigger(bool trigger);
  void setOffset(Vec2 value);

  // World axis-aligned box of the shape after offset, scale and rotation, centred on the
  // object's depth. Computed from the fields and the transform as they are now.
  Bounds bounds() const;
  // The body this collider moves with: the nearest enabled Rigidbody2D on its object or an
  // ancestor; none for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // Order of creation; breaks ties between query results.
  uint64_t serial() const { return serial_; }
  // Every number that defines the local shape (offset included), to notice changes; replaces
  // the contents of `out` (a buffer the caller reuses).
  void shapeKey(std::vector<float>& out) const;

  // The shape as convex pieces in local space. False (after one log line per change of the
  // fields) when the fields describe no usable shape.
  virtual bool localPieces(std::vector<ColliderPiece>& out) const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;

  // Grows lo/hi to hold the shape mapped by `m` (object local to world).
  virtual void extendWorldBox(const Affine& m, Vec2& lo, Vec2& hi) const = 0;
  // The subtype's own shape fields as numbers (see shapeKey()).
  virtual void appendShapeKey(std::vector<float>& out) const = 0;
  // Tells the simulation that the shape fields changed, so the next query rebuilds them.
  void shapeChanged();
  // One log line naming this collider's object.
  void logProblem(std::string_view problem) const;

 private:
  friend class Physics2D;

  Physics2D* physics_ = nullptr;  // set while in the simulation; cleared if the system goes first
  physics_detail::ColliderRecord* record_ = nullptr;
  uint64_t serial_;
};

}  // namespace engine
