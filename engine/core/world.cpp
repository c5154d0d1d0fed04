/*
 * Keeps a scene of game objects alive: creates, wakes, copies, finds and frees them, and advances
 * them one frame per step(). Waking runs through propagateActive and activate, which a BuildScope
 * holds back until a whole tree stands. Callbacks may change the world in mid-walk, so new
 * components, starts and destroys wait in queues that step() drains between phases. Destruction
 * has two halves: marking and onDisable at once, freeing in processDestroys near the end of the
 * frame. objects_ owns the objects; the root, tag, move and hook lists hold plain pointers, which
 * must be dropped before the memory goes.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "engine/core/log.h"

namespace engine {
namespace {

// Physics steps due in a frame are counted with a little slack so that 0.05 s frames give
// exactly 2, 3, 2, 3... steps of 0.02 s despite float sums.
constexpr double kStepSlack = 1e-7;

}  // namespace

World::World() = default;

World::~World() {
  // Tear down without lifecycle calls into half-destroyed state: systems first (they may hold
  // references to components), then objects.
  systemOrder_.clear();
  systems_.clear();
  roots_.clear();
  moved_.clear();
  tagged_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  newComponents_.clear();
  objects_.clear();
}

// --- creation ----------------------------------------------------------------------------

GameObject* World::createObject(std::string name, Transform* parent) {
  GameObject* go = makeObject(std::move(name));
  placeCreated(*go, parent);
  return go;
}

// Kept apart from placeCreated so that instantiate can give the object its prepared identity
// first; placeCreated may already store a Ref to it. storeIndex_ must match the position in
// objects_, because freeObject removes by that index.
GameObject* World::makeObject(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* go = objects_.back().get();
  go->storeIndex_ = objects_.size() - 1;
  return go;
}

void World::placeCreated(GameObject& object, Transform* parent) {
  GameObject* go = &object;
  if (parent) {
    go->transform_.parent_ = parent;
    parent->addChild(go->transform_);
  } else {
    attachRoot(go->transform_);
  }
  // Inside a scope the object is only noted and wakes when the last scope closes. Outside one it
  // takes its active state now, so components registered later on an active object wake at once.
  if (buildDepth_ > 0) {
    builtInScope_.push_back(Ref<GameObject>(go));
  } else {
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    propagateActive(*go, parentActive);
  }
}

void World::registerComponent(Component& c) {
  // The sequence number breaks ties between components of equal execution order, so those run in
  // the order they were registered.
  c.sequence_ = nextSequence_++;
  newComponents_.push_back(&c);
  GameObject& go = c.gameObject();
  if (buildDepth_ > 0 && go.activeInHierarchy()) {
    // An object that woke before the scope: the component wakes with what the scope built.
    builtInScope_.push_back(Ref<GameObject>(&go));
  } else if (buildDepth_ == 0 && go.activeInHierarchy()) {
    c.awoken_ = true;
    c.awake();
    // awake() may have disabled or destroyed the component or deactivated its object, so all three
    // are checked again before onEnable. A component on an inactive object gets neither call here;
    // activate() delivers them once the object becomes active.
    if (c.enabled_ && !c.destroyMarked_ && go.activeInHierarchy()) deliverEnable(c);
  }
}

World::BuildScope::BuildScope(World& w) : world_(w) {
  ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
  // Scopes nest, and only the outermost one wakes anything: with two open, the inner close takes
  // buildDepth_ from 2 to 1 and returns.
  if (--world_.buildDepth_ > 0) return;
  std::vector<Ref<GameObject>> built;
  // Swapped out before any callback runs, because awake or onEnable may open a new scope and fill
  // builtInScope_ again while this list is being walked.
  built.swap(world_.builtInScope_);
  // Wake every object built in the scope whose parent was not itself built in it (the roots of
  // what was built); propagation reaches the rest.
  for (auto& ref : built) {
    GameObject* go = ref.get();
    if (!go || go->destroyMarked_) continue;
    Transform* p = go->transform_.parent();
    bool parentActive = !p || p->gameObject().activeInHierarchy();
    // An object listed more than once, or already reached through its parent, lands here. Running
    // activate() again does no harm, since awoken_ and enabledState_ stop a second delivery to
    // components that had theirs.
    if (go->activeInHierarchy_ == (parentActive && go->activeSelf_)) {
      // Already right (woken through its parent); still wake components added in the scope.
      if (go->activeInHierarchy_) world_.activate(*go);
      continue;
    }
    world_.propagateActive(*go, parentActive);
  }
}

// --- activation --------------------------------------------------------------------------

void World::deliverEnable(Component& c) {
  if (c.enabledState_) return;
  // Set before the callback, so that a nested call from onEnable finds the state already switched
  // and does not deliver twice. deliverDisable does the same.
  c.enabledState_ = true;
  c.onEnable();
  // start() runs once in a component's life. startQueued_ keeps a component that is switched off
  // and on again before its start from entering the queue twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(Ref<Component>(&c));
  }
}

void World::deliverDisable(Component& c) {
  if (!c.enabledState_) return;
  c.enabledState_ = false;
  c.onDisable();
}

// Wakes and enables the components of an object that is active in the hierarchy.
void World::activate(GameObject& go) {
  go.everActive_ = true;
  // Index loop: a callback may add components to this object.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    // The reference stays valid if a callback grows components_, since the vector holds owning
    // pointers and the component itself does not move. One added to this active object outside a
    // scope has already been woken by registerComponent, so the loop passes over it without
    // effect.
    Component& c = *go.components_[i];
    if (c.destroyMarked_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    if (!go.activeInHierarchy_) return;  // a callback deactivated it again
    if (c.enabled_ && !c.destroyMarked_) deliverEnable(c);
    if (!go.activeInHierarchy_) return;
  }
}

void World::propagateActive(GameObject& go, bool parentActive) {
  if (go.destroyMarked_) return;
  bool nowActive = parentActive && go.activeSelf_;
  // Nothing below can change if this object's own state does not, so the walk stops here.
  // Switching on a child of an inactive parent, for example, gives false both before and after.
  if (nowActive == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = nowActive;
  std::vector<Transform*> children = go.transform_.children_;  // callbacks may re-parent
  if (nowActive) {
    activate(go);
    for (Transform* child : children) {
      // A callback may have moved the child elsewhere, in which case its new place decides its
      // state. The flag is read afresh for each child, as a callback may also have switched this
      // object off meanwhile.
      if (child->parent_ == &go.transform_)
        propagateActive(child->gameObject(), go.activeInHierarchy_);
    }
  } else {
    // Children before their parent, components in their listed order.
    for (Transform* child : children) {
      if (child->parent_ == &go.transform_) propagateActive(child->gameObject(), false);
    }
    for (size_t i = 0; i < go.components_.size(); ++i) {
      Component& c = *go.components_[i];
      deliverDisable(c);
      scheduler_.stopAll(c);  // routines stop with their object; delayed calls go on
    }
  }
}

// --- copies ------------------------------------------------------------------------------

namespace {

// Prepares a new identity for each object, transform and component before copying starts. A
// component copied early can then refer to one that is copied later, as the map already knows
// both.
void collectLives(const GameObject& go, CloneMap& map) {
  map.add(go.life().get(), std::make_shared<LifeBlock>());
  map.add(go.transform().life().get(), std::make_shared<LifeBlock>());
  for (const auto& c : go.components()) map.add(c->life().get(), std::make_shared<LifeBlock>());
  for (Transform* child : go.transform().children()) collectLives(child->gameObject(), map);
}

}  // namespace

GameObject* World::instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  collectLives(original, map);
  GameObject* copy = nullptr;
  {
    BuildScope build(*this);
    std::function<GameObject*(const GameObject&, Transform*)> copyTree =
        [&](const GameObject& src, Transform* dstParent) -> GameObject* {
      // Take the pre-made identities before anything holds a reference to the copy.
      GameObject* go = makeObject(src.name());
      go->adoptLife(*map.find(src.life().get()));
      go->transform_.adoptLife(*map.find(src.transform().life().get()));
      placeCreated(*go, dstParent);
      go->setTag(src.tag_);
      go->layer_ = src.layer_;
      // Written straight to the field, without propagation: the enclosing BuildScope works out the
      // active state and wakes the copy when it closes.
      go->activeSelf_ = src.activeSelf_;
      go->transform_.localPosition_ = src.transform_.localPosition_;
      go->transform_.localRotation_ = src.transform_.localRotation_;
      go->transform_.localScale_ = src.transform_.localScale_;
      go->transform_.markDirtyForced();
      for (const auto& c : src.components()) {
        if (c->destroyMarked_) continue;
        if (!c->type_->clone) {
          logWarning("core", "cannot copy component " + c->typeName() + " of " + src.name());
          continue;
        }
        std::unique_ptr<Component> cc = c->type_->clone(*c);
        cc->adoptLife(*map.find(c->life().get()));
        cc->type_ = c->type_;
        go->attachComponent(std::move(cc));
      }
      for (Transform* child : src.transform().children()) {
        if (!child->gameObject().destroyMarked_) copyTree(child->gameObject(), &go->transform_);
      }
      return go;
    };
    {
      // Only the copying itself remaps references; awake/onEnable run after, outside it.
      CloneMap::Scope scope(map);
      copy = copyTree(original, parent);
    }
    if (!parent) {
      // Without the old parent, local placement alone would shift the copy. A template at local
      // (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) has world position (11, 0, 0),
      // which becomes the copy's local position. This happens inside the scope, so awake already
      // sees it.
      copy->transform_.localPosition_ = original.transform().position();
      copy->transform_.localRotation_ = original.transform().rotation();
      copy->transform_.markDirtyForced();
    }
  }
  return copy;
}

GameObject* World::instantiate(const GameObject& original, const Vec3& position,
                               const Quat& rotation, Transform* parent) {
  // Place the copy before it wakes, so awake/onEnable see the final placement.
  GameObject* copy = nullptr;
  {
    // This outer scope keeps the one in the nested instantiate from waking the copy: buildDepth_
    // only drops from 2 to 1 there, and reaches 0 after the placement below.
    BuildScope build(*this);
    copy = instantiate(original, parent);
    copy->transform_.setPosition(position);
    copy->transform_.setRotation(rotation);
  }
  return copy;
}

// --- destruction -------------------------------------------------------------------------

void World::markDestroyed(GameObject& go) {
  // Children before parents, as at teardown.
  for (Transform* child : go.transform_.children_) markDestroyed(child->gameObject());
  go.destroyMarked_ = true;
  for (auto& c : go.components_) {
    deliverDisable(*c);
    c->destroyMarked_ = true;
    // Deactivation leaves delayed calls running, but destruction has to cancel them too, because
    // the component is about to be freed.
    scheduler_.cancelInvokes(*c);
    scheduler_.stopAll(*c);
  }
}

void World::destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroyMarked_) return;
  // The due time is in scaled game time, so it does not come nearer while the time scale is 0.
  // Until then the object is not marked and stays fully alive.
  if (delaySeconds > 0) {
    // A delayed destroy is a timer owned by the world; it does nothing if the object is gone.
    delayedDestroys_.push_back({Ref<GameObject>(object), now_ + delaySeconds});
    return;
  }
  markDestroyed(*object);
  // Only the top of the tree is queued; freeObject reaches the children from there.
  destroyQueue_.push_back(Ref<GameObject>(object));
}

void World::destroy(Component* component) {
  if (!component || component->destroyMarked_) return;
  deliverDisable(*component);
  component->destroyMarked_ = true;
  scheduler_.cancelInvokes(*component);
  scheduler_.stopAll(*component);
  componentDestroyQueue_.push_back(Ref<Component>(component));
}

void World::dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The flag goes on the root because destroySceneObjects looks at roots alone. Passing a child
  // therefore keeps its whole tree.
  object->transform_.root()->gameObject().persistent_ = true;
}

void World::destroySceneObjects() {
  // A copy, since destroy() runs onDisable at once and such a callback may add or remove roots.
  std::vector<Transform*> roots = this->roots();
  for (Transform* r : roots) {
    if (!r->gameObject().persistent_) destroy(&r->gameObject());
  }
}

void World::freeObject(GameObject* go, std::unordered_set<const Component*>& freed) {
  // onDestroy parent before child; only objects that were once active get it.
  for (auto& c : go->components_) {
    if (c->awoken_) c->onDestroy();
    freed.insert(c.get());
  }
  std::vector<Transform*> children = go->transform_.children_;
  for (Transform* child : children) freeObject(&child->gameObject(), freed);
  unindexTag(*go);
  // The slot is blanked rather than erased, which keeps the moveSlot_ of the other queued
  // transforms correct.
  if (go->transform_.moveQueued_) moved_[go->transform_.moveSlot_] = nullptr;
  // Swap-remove keeps teardown of a whole scene linear.
  size_t index = go->storeIndex_;
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    // The last object fills the hole and learns its new index. Removing index 1 of [A, B, C, D]
    // gives [A, D, C], with D's storeIndex_ going from 3 to 1.
    objects_[index] = std::move(objects_.back());
    objects_[index]->storeIndex_ = index;
  }
  objects_.pop_back();
  // Memory is kept until processDestroys ends, so onDestroy callbacks can still reach objects
  // removed earlier in the pass, and no new component can take an address that is listed in freed.
  graveyard_.push_back(std::move(owned));
}

void World::processDestroys() {
  // Expired delayed destroys join the queue first.
  for (auto& d : delayedDestroys_) {
    if (d.due <= now_ + 1e-6) {
      if (GameObject* go = d.target.get()) {
        if (!go->destroyMarked_) {
          markDestroyed(*go);
          destroyQueue_.push_back(d.target);
        }
      }
      d.target = nullptr;
    }
  }
  std::erase_if(delayedDestroys_, [](const auto& d) { return !d.target; });

  std::unordered_set<const Component*> freed;
  // onDestroy may destroy more components or objects. Those enter the emptied queues, and the loop
  // goes round until both stay empty, so they are freed in this same frame.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      GameObject& go = c->gameObject();
      // freeObject will call onDestroy for this component along with the rest of its object;
      // handling it here as well would call it twice.
      if (go.destroyMarked_) continue;  // goes with its object
      if (c->awoken_) c->onDestroy();
      freed.insert(c);
      // Searched for after onDestroy, as that callback may have added components and so moved the
      // entries.
      auto it = std::find_if(go.components_.begin(), go.components_.end(),
                             [c](const auto& p) { return p.get() == c; });
      componentGraveyard_.push_back(std::move(*it));
      go.components_.erase(it);
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objs) {
      GameObject* go = ref.get();
      if (!go) continue;  // already freed with an ancestor
      Transform& t = go->transform_;
      // Only the top of the destroyed tree has to leave a surviving list; the links below it
      // vanish with the tree.
      if (t.parent_) {
        t.parent_->removeChild(t);
        t.parent_ = nullptr;
      } else {
        detachRoot(t);
      }
      freeObject(go, freed);
    }
  }
  if (!freed.empty()) {
    auto gone = [&](const Component* c) { return freed.count(c) > 0; };
    // The lists are swept once for the whole batch, not once per component, and erasing keeps the
    // execution order of what remains.
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(newComponents_, gone);
  }
  // Freed last, once nothing in the world points at them any more.
  componentGraveyard_.clear();
  graveyard_.clear();
}

void World::detachRoot(Transform& t) {
  const size_t i = t.siblingIndex_;
  if (i < roots_.size() && roots_[i] == &t) {
    // Leaving a null keeps the siblingIndex_ of later roots equal to their position, which the
    // check above relies on. roots() closes the gaps and renumbers before anyone reads the list.
    roots_[i] = nullptr;
    ++rootGaps_;
  }
}

void World::attachRoot(Transform& t) {
  t.siblingIndex_ = roots_.size();
  roots_.push_back(&t);
}

const std::vector<Transform*>& World::roots() const {
  if (rootGaps_ > 0) {
    std::erase(roots_, nullptr);
    Transform::renumber(roots_, 0);
    rootGaps_ = 0;
  }
  // This is the live list, so a caller that runs callbacks while walking it needs its own copy.
  return roots_;
}

// --- moves and tags ----------------------------------------------------------------------

void World::queueMoved(const Transform& t) {
  t.moveQueued_ = true;
  // The slot lets freeObject find this entry directly. It means something only while moveQueued_
  // is set.
  t.moveSlot_ = moved_.size();
  moved_.push_back(const_cast<Transform*>(&t));
}

void World::takeMovedTransforms(std::vector<Transform*>& out) {
  out.clear();
  out.swap(moved_);
  std::erase(out, nullptr);
  // Clearing the flag lets the transform be queued again by its next move.
  for (Transform* t : out) t->moveQueued_ = false;
}

void World::noteHierarchyMoved(Transform& t) {
  // An index loop that reads the size each time, here and in step(), because a hook may call
  // system() and append a new one, which would invalidate iterators.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->hierarchyMoved(*this, t);
}

void World::indexTag(GameObject& go) {
  if (go.tag_ == GameObject::kUntagged) return;
  std::vector<GameObject*>& list = tagged_[go.tag_];
  go.tagSlot_ = list.size();
  list.push_back(&go);
}

void World::unindexTag(GameObject& go) {
  if (go.tag_ == GameObject::kUntagged) return;
  auto it = tagged_.find(go.tag_);
  if (it == tagged_.end()) return;
  std::vector<GameObject*>& list = it->second;
  const size_t i = go.tagSlot_;
  if (i >= list.size() || list[i] != &go) return;
  // The last entry fills the hole: taking A out of [A, B, C] leaves [C, B], with C's tagSlot_ now
  // 0. The list thus has no useful order, and look-ups sort their result.
  list[i] = list.back();
  list[i]->tagSlot_ = i;
  list.pop_back();
}

void World::inHierarchyOrder(std::vector<GameObject*>& objects) const {
  std::erase_if(objects, [](const GameObject* go) {
    return go->isBeingDestroyed() || !go->activeInHierarchy();
  });
  std::sort(objects.begin(), objects.end(), [](const GameObject* a, const GameObject* b) {
    return a->transform().comesBefore(b->transform());
  });
}

// --- look-ups ----------------------------------------------------------------------------

GameObject* World::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Transform* r : roots()) {
      if (r->gameObject().name() != rootName) continue;
      Transform* t = r->find(path.substr(slash + 1));
      // An inactive or dying match does not end the search; another root of the same name may
      // still hold the path. For "a/b/c", each root called "a" is asked for "b/c".
      if (t && t->gameObject().activeInHierarchy() && !t->gameObject().destroyMarked_) {
        return &t->gameObject();
      }
    }
    return nullptr;
  }
  GameObject* found = nullptr;
  forEachObject(false, [&](GameObject& go) {
    if (go.name() == nameOrPath) found = &go;
    return found != nullptr;
  });
  return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> found = findObjectsWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  if (tag == GameObject::kUntagged) {
    // Untagged objects are not in tagged_, so this one tag costs a walk over the active hierarchy.
    forEachObject(false, [&](GameObject& go) {
      if (go.tag() == tag) out.push_back(&go);
      return false;
    });
    return out;
  }
  auto it = tagged_.find(std::string(tag));
  if (it == tagged_.end()) return out;
  // Filtering and sorting work on a copy, since reordering the index itself would break the
  // tagSlot_ values.
  out = it->second;
  inHierarchyOrder(out);
  return out;
}

// --- frame -------------------------------------------------------------------------------

void World::setTimeScale(float scale) {
  // Held back until step() picks it up, so one frame sees a single scale throughout. NaN fails the
  // comparison and is ignored as well.
  if (scale >= 0) pendingTimeScale_ = scale;
}

void World::mergeNewComponents() {
  if (newComponents_.empty()) return;
  std::vector<Component*> added;
  added.swap(newComponents_);
  std::erase(added, nullptr);
  auto before = [](const Component* a, const Component* b) {
    int oa = a->typeInfo().executionOrder, ob = b->typeInfo().executionOrder;
    if (oa != ob) return oa < ob;
    return a->sequence_ < b->sequence_;
  };
  std::stable_sort(added.begin(), added.end(), before);
  // Each hook's list keeps only the components whose type has that hook, in execution order.
  auto mergeInto = [&](std::vector<Component*>& list, uint8_t hook) {
    const size_t mid = list.size();
    for (Component* c : added) {
      if (c->typeInfo().hooks & hook) list.push_back(c);
    }
    // Both halves are already sorted, so a merge is enough. With order/sequence pairs, [0/1,
    // 100/2] and a new 0/3 become [0/1, 0/3, 100/2].
    std::inplace_merge(list.begin(), list.begin() + std::ptrdiff_t(mid), list.end(), before);
  };
  mergeInto(fixedUpdaters_, kFixedUpdateHook);
  mergeInto(updaters_, kUpdateHook);
  mergeInto(lateUpdaters_, kLateUpdateHook);
}

void World::runHook(const std::vector<Component*>& list, void (Component::*hook)()) {
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    // Checked just before each call, so a component that an earlier one disabled or destroyed in
    // this same pass is skipped. Requiring started_ ensures that start() comes before the first
    // hook.
    if (c && c->started_ && c->enabledState_ && !c->destroyMarked_) (c->*hook)();
  }
}

void World::runPendingStarts() {
  if (startQueue_.empty()) return;
  std::vector<Ref<Component>> queue;
  // Starts queued by a start() callback go into the emptied queue and wait for the next call of
  // this method.
  queue.swap(startQueue_);
  for (auto& ref : queue) {
    Component* c = ref.get();
    if (!c || c->started_ || c->destroyMarked_) continue;
    // Cleared before the enabled check, so that deliverEnable can queue the component again when
    // it is switched back on.
    c->startQueued_ = false;
    if (!c->enabledState_) continue;  // waits until it is enabled again
    c->started_ = true;
    c->start();
  }
}

void World::step(float realDelta) {
  if (realDelta < 0) realDelta = 0;
  time_.timeScale = pendingTimeScale_;
  time_.unscaledDeltaTime = realDelta;
  // The cap limits only game time, and with it the number of physics steps after a long stall;
  // unscaled time still takes the full real delta.
  float capped = std::min(realDelta, Time::kMaximumDeltaTime);
  float delta = capped * time_.timeScale;
  now_ += delta;
  realNow_ += realDelta;
  time_.frameCount++;
  time_.time = float(now_);
  time_.unscaledTime = float(realNow_);

  mergeNewComponents();
  runPendingStarts();

  // Physics steps: as many as fit into the scaled time, none at time scale 0.
  fixedAccumulator_ += delta;
  while (fixedAccumulator_ + kStepSlack >= Time::kFixedDeltaTime) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = Time::kFixedDeltaTime;
    time_.fixedTime += Time::kFixedDeltaTime;
    mergeNewComponents();
    runHook(fixedUpdaters_, &Component::fixedUpdate);
    for (size_t s = 0; s < systemOrder_.size(); ++s) systemOrder_[s]->fixedStep(*this);
    runPendingStarts();
  }
  // The slack can let a step run slightly early: 0.01999995 counts as 0.02 and leaves about
  // -0.00000005. Setting that to 0 stops the debt from carrying over.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  time_.inFixedStep = false;
  time_.deltaTime = delta;

  scheduler_.fireInvokes(now_);
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->beforeUpdate(*this);
  // A component created by a delayed call joins the list here but has not started, so its first
  // update comes next frame. The starts after update still let it take part in this frame's
  // lateUpdate.
  mergeNewComponents();
  runHook(updaters_, &Component::update);
  runPendingStarts();
  scheduler_.resumeRoutines(time_.frameCount, now_, realNow_);
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->afterUpdate(*this);
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->animate(*this);
  runPendingStarts();
  mergeNewComponents();
  runHook(lateUpdaters_, &Component::lateUpdate);
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->afterLateUpdate(*this);
  runPendingStarts();
  // Runs after the last hooks and starts, so until now destroyed objects were only marked and
  // pointers to them stayed valid all frame. endOfFrame then sees the world without them.
  processDestroys();
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->endOfFrame(*this);
}

}  // namespace engine
