#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class World;

// A scene object: a name, a tag, a physics layer, an active flag, a transform and components.
// Made and destroyed only through its World.
class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  static constexpr std::string_view kUntagged = "Untagged";

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // True from Destroy() on, until the object is freed at the end of the frame.
  bool isBeingDestroyed() const { return destroyMarked_; }
  // Kept across scene loads (World::dontDestroyOnLoad marks the root it belongs to).
  bool keptAcrossLoads() const { return transform_.root()->gameObject().persistent_; }

  template <class T>
  T* addComponent();
  // Adds a component made elsewhere (by the type registry or a copy), with the types it requires.
  Component* addComponent(std::unique_ptr<Component> component);
  // For scene files: a component of this type, made by the registry, or the one that an earlier
  // component's requirement already added and no scene entry has claimed yet.
  Component* addComponentOfType(const TypeInfo& type);
  // The first component of exactly this registered type (or derived), if any.
  Component* getComponent(const TypeInfo& type) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // Depth-first through the hierarchy, this object first. Inactive objects are skipped unless
  // includeInactive.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // This object first, then each ancestor.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const;

 private:
  friend class World;
  friend class Transform;
  template <class T, class F>
  bool visitDepthFirst(bool includeInactive, F&& f) const;
  // Adds without requirements: copies of a template already carry theirs.
  Component* attachComponent(std::unique_ptr<Component> component);

  World* world_;
  Transform transform_;
  std::string name_;
  std::string tag_{kUntagged};
  size_t tagSlot_ = 0;  // place in the world's list of objects with this tag
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyMarked_ = false;
  bool everActive_ = false;
  bool persistent_ = false;  // survives scene loads
  size_t storeIndex_ = 0;    // place in the world's object store
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::addComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>();
  c->type_ = &typeInfoOf<T>();
  return static_cast<T*>(addComponent(std::move(c)));
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_) {
    if (c->destroyMarked_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyMarked_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T, class F>
bool GameObject::visitDepthFirst(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  if (destroyMarked_) return false;
  for (const auto& c : components_) {
    if (c->destroyMarked_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (f(t)) return true;
    }
  }
  for (Transform* child : transform_.children()) {
    if (child->gameObject().template visitDepthFirst<T>(includeInactive, f)) return true;
  }
  return false;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  visitDepthFirst<T>(includeInactive, [&](T* t) {
    found = t;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  visitDepthFirst<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return false;
  });
  return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy()) continue;
    if (T* c = go.getComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

}  // namespace engine
