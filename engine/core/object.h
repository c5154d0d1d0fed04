#pragma once

#include <memory>
#include <unordered_map>

namespace engine {

class Object;

// Shared between an object and every reference to it. The object clears `object` when it is
// actually destroyed, so a reference can never dangle: it reads as none instead.
struct LifeBlock {
  Object* object = nullptr;
};

// Base of everything a reference may point at (game objects, transforms, components).
// Copying an Object (when a template is copied) never copies its identity.
class Object {
 public:
  Object() : life_(std::make_shared<LifeBlock>(LifeBlock{this})) {}
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->object = nullptr; }

  const std::shared_ptr<LifeBlock>& life() const { return life_; }

 protected:
  // Used when copying a template: the copy takes a block made before any of its references were
  // copied, so references inside the copied tree can be pointed at it.
  void adoptLife(std::shared_ptr<LifeBlock> block) {
    life_->object = nullptr;
    life_ = std::move(block);
    life_->object = this;
  }
  friend class World;

 private:
  std::shared_ptr<LifeBlock> life_;
};

// While a template is being copied, maps each original's life block to its copy's, so that
// copying a Ref that points inside the template yields a Ref into the copy.
class CloneMap {
 public:
  static CloneMap* active() { return active_; }
  void add(LifeBlock* original, std::shared_ptr<LifeBlock> copy) {
    map_[original] = std::move(copy);
  }
  const std::shared_ptr<LifeBlock>* find(LifeBlock* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : &it->second;
  }

  // Makes this map the active one for the lifetime of the scope.
  class Scope {
   public:
    explicit Scope(CloneMap& m) : previous_(active_) { active_ = &m; }
    ~Scope() { active_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CloneMap* previous_;
  };

 private:
  static inline thread_local CloneMap* active_ = nullptr;
  std::unordered_map<LifeBlock*, std::shared_ptr<LifeBlock>> map_;
};

// A checked reference to an Object of type T: reads as none once the object is destroyed.
// Holding a Ref does not keep the object alive.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                          // NOLINT: reads like assigning none.
  Ref(T* p) : block_(p ? p->life() : nullptr) {}  // NOLINT: implicit from a live pointer.
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : block_(o.block()) {}  // NOLINT
  Ref(const Ref& o) : block_(remapped(o.block_)) {}
  Ref(Ref&&) noexcept = default;
  Ref& operator=(const Ref& o) {
    block_ = remapped(o.block_);
    return *this;
  }
  Ref& operator=(Ref&&) noexcept = default;

  T* get() const { return block_ && block_->object ? static_cast<T*>(block_->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  const std::shared_ptr<LifeBlock>& block() const { return block_; }

 private:
  static std::shared_ptr<LifeBlock> remapped(const std::shared_ptr<LifeBlock>& b) {
    if (b) {
      if (CloneMap* m = CloneMap::active()) {
        if (auto* copy = m->find(b.get())) return *copy;
      }
    }
    return b;
  }
  std::shared_ptr<LifeBlock> block_;
};

}  // namespace engine
