#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/affine.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent, and its place in the
// hierarchy. Owned by its game object and lives exactly as long.
class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(Quat::euler(deg)); }

  Vec3 position() const { return localToWorld().translation(); }
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  // Read-only world scale; exact unless an ancestor combines rotation with non-uniform scale.
  Vec3 lossyScale() const;
  void setPosition(const Vec3& world);
  void setRotation(const Quat& world);
  void setEulerAngles(const Vec3& deg) { setRotation(Quat::euler(deg)); }

  const Affine& localToWorld() const;
  Affine worldToLocal() const { return localToWorld().inverse(); }
  Vec3 transformPoint(const Vec3& local) const { return localToWorld().transformPoint(local); }
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and (as far as a 3-vector
  // allows) scale are kept. A null parent moves the object to the scene root.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t i) const { return children_.at(i); }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(int(siblingCount()) - 1); }
  void setAsFirstSibling() { setSiblingIndex(0); }
  Transform* root() const;
  bool isChildOf(const Transform* ancestor) const;
  // Direct child by name, or a descendant by a path like "arm/hand".
  Transform* find(std::string_view path) const;

  // True when this transform comes before `other` in the hierarchy's depth-first order (roots
  // in order, a parent before its children, siblings in order). Costs the depth of the two.
  bool comesBefore(const Transform& other) const;

  // A system that caches this transform's world pose (the physics) watches it: from then on,
  // each time the world placement may have changed, the transform is queued once in its world,
  // to be handed out by World::takeMovedTransforms(). Calls pair up; several watchers may share
  // a transform.
  void watchMoves() { ++moveWatchers_; }
  void unwatchMoves() {
    if (moveWatchers_ > 0) --moveWatchers_;
  }
  // Goes up each time the world placement may have changed since it was last read; together
  // with worldPending() it lets a cache tell an unmoved transform apart without any maths.
  uint64_t version() const { return version_; }
  bool worldPending() const { return dirty_; }

 private:
  friend class World;
  size_t siblingCount() const;
  void markDirty() const;
  void markDirtyForced() const;

  // Keeps siblingIndex_ right for every member of `list` from `from` on.
  static void renumber(std::vector<Transform*>& list, size_t from);
  void addChild(Transform& child);
  void removeChild(Transform& child);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // Place in the parent's children, or among the world's roots (where removed roots leave gaps
  // until the list is next read, so the number only keeps the order there).
  size_t siblingIndex_ = 0;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  mutable Affine world_;
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 0;
  uint32_t moveWatchers_ = 0;
  mutable bool moveQueued_ = false;  // waiting in the world's list of moved transforms
  mutable size_t moveSlot_ = 0;      // its place there
};

}  // namespace engine
