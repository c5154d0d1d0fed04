/*
 * Keeps the hierarchy's links and computes world placement lazily. Local setters store a value and
 * flag the subtree through markDirty(); localToWorld() rebuilds a flagged matrix from the parent's
 * when it is next read. World-space setters convert into the parent's space and then use the local
 * ones. siblingIndex_ mirrors each transform's place in its parent's list or the world's root
 * list, so edits to a list renumber what follows.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Transform::markDirty() const {
  // A clean transform always has a clean parent, so a dirty one has dirty descendants already.
  if (dirty_) return;
  dirty_ = true;
  // Reached on the change from clean to dirty, so repeated writes between two reads raise the
  // version once.
  ++version_;
  if (moveWatchers_ > 0 && !moveQueued_) owner_->world().queueMoved(*this);
  for (Transform* c : children_) c->markDirty();
}

void Transform::renumber(std::vector<Transform*>& list, size_t from) {
  for (size_t i = from; i < list.size(); ++i) {
    // The world's root list may hold null gaps; the entries after them still need their true
    // place.
    if (list[i]) list[i]->siblingIndex_ = i;
  }
}

void Transform::addChild(Transform& child) {
  child.siblingIndex_ = children_.size();
  children_.push_back(&child);
}

void Transform::removeChild(Transform& child) {
  const size_t i = child.siblingIndex_;
  // The stored index is checked against the list first, so a transform that isn't in it removes
  // nothing instead of a neighbour.
  if (i >= children_.size() || children_[i] != &child) return;
  children_.erase(children_.begin() + std::ptrdiff_t(i));
  renumber(children_, i);
}

// Writing the value a transform already has (an animation holding a pose, a tween at rest)
// changes nothing, so nothing that caches world poses needs to look at it again.

void Transform::setLocalPosition(const Vec3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
  const Quat n = q.normalized();
  if (n == localRotation_) return;
  localRotation_ = n;
  markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  markDirty();
}

const Affine& Transform::localToWorld() const {
  if (dirty_) {
    Affine local = Affine::trs(localPosition_, localRotation_, localScale_);
    // Reading the parent's matrix cleans the ancestors first, which upholds the rule behind
    // markDirty()'s early return.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Quat Transform::rotation() const {
  // Built from rotations alone, so scale in the chain doesn't distort it.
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
  // The world pose is read before the links change; afterwards it would be computed under the new
  // parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();

  World& world = owner_->world();
  if (parent_) {
    parent_->removeChild(*this);
  } else {
    world.detachRoot(*this);
  }
  parent_ = newParent;
  if (parent_) {
    parent_->addChild(*this);
  } else {
    world.attachRoot(*this);
  }
  world.noteHierarchyMoved(*this);
  markDirtyForced();

  if (worldPositionStays) {
    if (parent_) {
      Vec3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3. A parent axis near zero keeps the
      // world value instead of dividing towards infinity.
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

// Clearing the flag first gets past markDirty()'s early return, so version_ rises even for a
// transform that was already dirty.
void Transform::markDirtyForced() const {
  dirty_ = false;
  markDirty();
}

size_t Transform::siblingCount() const {
  return parent_ ? parent_->children_.size() : owner_->world().roots().size();
}

int Transform::siblingIndex() const {
  // For a root, roots() must run before siblingIndex_ is read, as closing gaps can change the
  // number.
  const auto& list = parent_ ? parent_->children_ : owner_->world().roots();
  const size_t i = siblingIndex_;
  return i < list.size() && list[i] == this ? int(i) : -1;
}

void Transform::setSiblingIndex(int index) {
  World& world = owner_->world();
  if (!parent_) world.roots();  // closes the gaps, so that the index counts roots
  auto& list = parent_ ? parent_->children_ : world.roots_;
  const size_t from = siblingIndex_;
  if (from >= list.size() || list[from] != this) return;
  list.erase(list.begin() + std::ptrdiff_t(from));
  // Clamped after the erase: in a list of four, index 9 becomes 3, the last place.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
  renumber(list, std::min(from, size_t(index)));
  world.noteHierarchyMoved(*this);
}

// Lifts the deeper transform to the other's depth, then both together until they share a parent,
// where sibling order decides. Two separate trees meet at the null parent of their roots.
bool Transform::comesBefore(const Transform& other) const {
  if (this == &other) return false;
  auto depthOf = [](const Transform* t) {
    int d = 0;
    for (; t->parent_; t = t->parent_) ++d;
    return d;
  };
  const Transform* a = this;
  const Transform* b = &other;
  int da = depthOf(a), db = depthOf(b);
  // An ancestor comes before everything below it.
  for (; da > db; --da) {
    a = a->parent_;
    if (a == b) return false;
  }
  for (; db > da; --db) {
    b = b->parent_;
    if (b == a) return true;
  }
  while (a->parent_ != b->parent_) {
    a = a->parent_;
    b = b->parent_;
  }
  return a->siblingIndex_ < b->siblingIndex_;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as its own child; a null ancestor gives false.
bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

// For "arm/hand" the first pass picks the child arm and leaves "hand" for the second. Among equal
// names the first child wins, and the others aren't tried if the rest of the path fails. An empty
// path gives null.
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
