#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;
class World;
struct Collision2D;

// A behaviour attached to a game object. The world calls the hooks below at fixed moments:
// awake (once, when the object first becomes active, even if this component is disabled),
// onEnable / onDisable (each time it becomes active and enabled, or stops being so), start (once,
// before its first update), fixedUpdate (each physics step), update (each frame), lateUpdate
// (each frame after animation), onDestroy (once, when actually destroyed, if it ever woke up).
class Component : public Object {
 public:
  Component() = default;
  // A copy (of a template) takes the field values but none of the original's state.
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo& typeInfo() const { return *type_; }
  const std::string& typeName() const { return type_->name; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isBeingDestroyed() const { return destroyMarked_; }

  // Calls the named method (declared in describe()) after `seconds` of game time. Disabling the
  // component or deactivating its object does not cancel it; destroying either does.
  void invoke(std::string_view method, float seconds);
  void invokeRepeating(std::string_view method, float seconds, float repeatRate);
  void cancelInvoke();
  void cancelInvoke(std::string_view method);
  bool isInvoking(std::string_view method) const;

  // Runs the routine now up to its first wait. It stops when this component is destroyed or its
  // object deactivated (not when only the component is disabled). Returns 0 and logs when the
  // object is inactive, where routines cannot start.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const;

  // Contacts, sent during physics steps to the components of the objects involved (also to
  // disabled components, as trigger notices always are).
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
  // Pointer events on this object's own collider: pressed on it, dragged after pressing on it,
  // released after pressing on it.
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  // Screen overlay drawing; may be called more than once per frame.
  virtual void onOverlay() {}

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDestroy() {}

 private:
  friend class World;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint64_t sequence_ = 0;  // creation order, the tie rule for execution order
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // onEnable delivered and not yet undone by onDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyMarked_ = false;
  bool addedAsRequirement_ = false;  // not yet claimed by a scene file entry
};

}  // namespace engine
