#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Transform::markDirty() const {
  ++changeStamp_;
  // A clean transform always has a clean parent, so a dirty one has dirty descendants already.
  if (dirty_) return;
  dirty_ = true;
  ++version_;
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = q.normalized();
  markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
}

const Affine& Transform::localToWorld() const {
  if (dirty_) {
    Affine local = Affine::trs(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
  // Undo the world rotation and read the diagonal: exact without skew, an approximation with it.
  const Affine& w = localToWorld();
  Quat inv = rotation().inverse();
  Vec3 cx = inv * w.column(0), cy = inv * w.column(1), cz = inv * w.column(2);
  return {cx.x, cy.y, cz.z};
}

void Transform::setPosition(const Vec3& world) {
  setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
  setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return worldToLocal().transformPoint(world);
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->isChildOf(this))) {
    logWarning("core", "Cannot parent " + owner_->name() + " under its own descendant " +
                           newParent->gameObject().name());
    return;
  }
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();

  World& world = owner_->world();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    world.detachRoot(*this);
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    world.attachRoot(*this);
  }
  markDirtyForced();

  if (worldPositionStays) {
    if (parent_) {
      Vec3 ps = parent_->lossyScale();
      auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
      localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
      localRotation_ = (parent_->rotation().inverse() * worldRot).normalized();
      localPosition_ = parent_->worldToLocal().transformPoint(worldPos);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
    markDirtyForced();
  }
  world.propagateActive(*owner_, !parent_ || parent_->gameObject().activeInHierarchy());
}

void Transform::markDirtyForced() const {
  dirty_ = false;
  markDirty();
}

size_t Transform::siblingCount() const {
  return parent_ ? parent_->children_.size() : owner_->world().roots().size();
}

int Transform::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_->world().roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void Transform::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : owner_->world().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

}  // namespace engine
