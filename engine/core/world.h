#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace engine {

class World;

// An engine service that takes part in the frame (physics, tweens, animation, drawing...).
// Hooks run in the order the systems were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void fixedStep(World&) {}     // after the components' fixedUpdate of each physics step
  virtual void beforeUpdate(World&) {}  // after delayed calls, before the components' update
  virtual void afterUpdate(World&) {}   // after update and routines
  virtual void animate(World&) {}       // animation, before lateUpdate
  virtual void afterLateUpdate(World&) {}
  virtual void endOfFrame(World&) {}  // after destruction
  // A transform (with everything below it) has just taken another place in the hierarchy: a
  // new parent, or another place among its siblings.
  virtual void hierarchyMoved(World&, Transform&) {}
};

// The running game: every object of the loaded scene (and those kept across loads), the frame
// loop, time, delayed calls, routines and the engine services.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects -------------------------------------------------------------------------
  GameObject* createObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Deep copy of a template tree with its components; references inside the tree point into the
  // copy. Without a parent the copy keeps the template's world placement; with one, its local
  // placement. Active as the template was; awake/onEnable run before this returns.
  GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  // Marks the object (with its children and components) for destruction at the end of the frame;
  // onDisable runs at once. With a delay, that much game time later.
  void destroy(GameObject* object, float delaySeconds = 0);
  void destroy(Component* component);
  // Keeps a root object (and its children) across scene loads.
  void dontDestroyOnLoad(GameObject* object);
  // Destroys every root not kept across loads, at the end of this frame.
  void destroySceneObjects();

  // While a BuildScope lives, new objects and components get no lifecycle calls; when the last
  // scope closes, every object made inside it wakes up (all awake/onEnable before any start).
  class BuildScope {
   public:
    explicit BuildScope(World& w);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // --- look-ups ------------------------------------------------------------------------
  // An active object by name, or by a path "root/child/grandchild".
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;  // active objects only
  std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  const std::vector<Transform*>& roots() const;
  size_t objectCount() const { return objects_.size(); }

  // Transforms that are watched for moves (Transform::watchMoves) and whose world placement may
  // have changed since they were last handed out, each once, in the order they first moved.
  // Empties the list; a transform freed meanwhile is left out.
  void takeMovedTransforms(std::vector<Transform*>& out);

  // --- frame ---------------------------------------------------------------------------
  // Runs one frame that took `realDelta` seconds of real time.
  void step(float realDelta);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // Takes effect from the next frame; negative values are ignored.
  void setTimeScale(float scale);
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }

  template <class S>
  S& system();
  template <class S>
  S* findSystem() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  GameObject* makeObject(std::string name);
  void placeCreated(GameObject& go, Transform* parent);
  void registerComponent(Component& c);
  void activate(GameObject& go);
  void propagateActive(GameObject& go, bool parentActive);
  void deliverEnable(Component& c);
  void deliverDisable(Component& c);
  void markDestroyed(GameObject& go);
  void runPendingStarts();
  void mergeNewComponents();
  void runHook(const std::vector<Component*>& list, void (Component::*hook)());
  void processDestroys();
  void freeObject(GameObject* go, std::unordered_set<const Component*>& freed);
  void detachRoot(Transform& t);
  void attachRoot(Transform& t);
  void queueMoved(const Transform& t);
  void noteHierarchyMoved(Transform& t);
  // Tag look-ups go through tagged_; "Untagged", the tag of most objects, is not kept there.
  void indexTag(GameObject& go);
  void unindexTag(GameObject& go);
  void inHierarchyOrder(std::vector<GameObject*>& objects) const;
  template <class F>
  void forEachObject(bool includeInactive, F&& f) const;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Top-level objects in hierarchy order. A root that leaves leaves a null behind, removed when
  // the list is next read: taking away every root of a scene one after another stays linear.
  mutable std::vector<Transform*> roots_;
  mutable size_t rootGaps_ = 0;
  std::vector<Transform*> moved_;  // see takeMovedTransforms(); null where a transform was freed
  std::unordered_map<std::string, std::vector<GameObject*>> tagged_;
  // The components whose types have each per-frame hook, in execution order.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Component*> newComponents_;  // merged into those lists between phases
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Ref<GameObject>> builtInScope_;
  struct DelayedDestroy {
    Ref<GameObject> target;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  int buildDepth_ = 0;
  uint64_t nextSequence_ = 0;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;

  Time time_;
  float pendingTimeScale_ = 1;
  double now_ = 0;  // scaled time, kept in double so long sessions do not drift
  double realNow_ = 0;
  double fixedAccumulator_ = 0;
  Random random_;
  Scheduler scheduler_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemOrder_;
};

template <class S>
S& World::system() {
  auto it = systems_.find(typeid(S));
  if (it != systems_.end()) return static_cast<S&>(*it->second);
  auto s = std::make_unique<S>(*this);
  S& ref = *s;
  systemOrder_.push_back(s.get());
  systems_.emplace(typeid(S), std::move(s));
  return ref;
}

template <class S>
S* World::findSystem() const {
  auto it = systems_.find(typeid(S));
  return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

template <class F>
void World::forEachObject(bool includeInactive, F&& f) const {
  // Depth-first over the hierarchy, roots in order, so results follow the scene's layout.
  const std::vector<Transform*>& roots = this->roots();
  std::vector<Transform*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& go = t->gameObject();
    if (go.isBeingDestroyed()) continue;
    if (!includeInactive && !go.activeInHierarchy()) continue;
    if (f(go)) return;
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  forEachObject(includeInactive, [&](GameObject& go) {
    found = go.getComponent<T>();
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  forEachObject(includeInactive, [&](GameObject& go) {
    for (T* c : go.getComponents<T>()) out.push_back(c);
    return false;
  });
  return out;
}

}  // namespace engine
