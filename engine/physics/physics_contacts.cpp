/*
 * Turns the state after a step into trigger and collision notices and hands them to components.
 * Each tracker builds the set of pairs that hold now, compares it with the set kept from the step
 * before, and stores the new set. Delivery starts only once both sets are stored, because handlers
 * can remove colliders and so change them through forgetPairs. Pairs are keyed and ordered by
 * collider serial, so it does not matter which side found them.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_recorder.h"
#include "engine/physics/physics_geometry.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

using namespace physics_detail;  // the module's own internals

// --- contacts ---------------------------------------------------------------------------------

Physics2D::PairKey Physics2D::keyOf(const Collider2D& a, const Collider2D& b) {
  return physics_detail::pairKey(a, b);
}

void Physics2D::trackTriggers(std::vector<Notice>& notices) {
  // Pairs with a trigger and at least one moving (dynamic or kinematic) body, found from the
  // moving bodies' side; the simulation itself makes no trigger contacts.
  std::map<PairKey, Pair> now;
  for (auto& b : bodies_) {
    b2Body* body = b->body;
    // Skipping static bodies means two static colliders do not form a trigger pair.
    if (body->GetType() == b2_staticBody) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* a = recordOf(f)->collider;
      const b2AABB& box = f->GetAABB(0);
      queryBox(*sim_, fromB2(box.lowerBound), fromB2(box.upperBound), [&](b2Fixture* g) {
        // Leaves out colliders on the same body and pairs in which neither side is a trigger.
        if (g->GetBody() == body || (!f->IsSensor() && !g->IsSensor())) return true;
        Collider2D* other = recordOf(g)->collider;
        PairKey key = keyOf(*a, *other);
        // A pair can turn up again when both bodies move or a collider has several fixtures; the
        // key check spares the costlier overlap test.
        if (now.count(key) || !fixturesOverlap(*f, *g)) return true;
        // With serials 7 and 3, the collider with serial 3 comes first from whichever side the
        // pair was found.
        bool aFirst = a->serial() < other->serial();
        now.emplace(key, Pair{aFirst ? a : other, aFirst ? other : a});
        return true;
      });
    }
  }
  // Exits are queued before enters: a trigger that left A and reached B in one step reports A
  // first.
  for (auto& [key, pair] : triggerPairs_) {
    if (!now.count(key))
      notices.push_back({NoticeKind::TriggerExit, pair.first, pair.second, {}, {}});
  }
  for (auto& [key, pair] : now) {
    if (!triggerPairs_.count(key)) {
      notices.push_back({NoticeKind::TriggerEnter, pair.first, pair.second, {}, {}});
    }
  }
  triggerPairs_ = std::move(now);
}

void Physics2D::trackCollisions(std::vector<Notice>& notices) {
  // Touching pairs are read from the contact list after the step, so that shapes rebuilt while
  // touching (a scaled collider) do not count as a new collision.
  std::map<PairKey, std::pair<Pair, b2Contact*>> now;
  for (b2Contact* c = sim_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    Collider2D* a = recordOf(c->GetFixtureA())->collider;
    Collider2D* b = recordOf(c->GetFixtureB())->collider;
    bool aFirst = a->serial() < b->serial();
    // Colliders made of several pieces can have several contacts; the first one listed stands for
    // the pair.
    now.try_emplace(keyOf(*a, *b), Pair{aFirst ? a : b, aFirst ? b : a}, c);
  }
  for (auto& [key, entry] : now) {
    if (touchingPairs_.count(key)) continue;
    const Pair& pair = entry.first;
    const ContactRecorder::Impact* seen = recorder_->impact(key);
    // The recorded impact is preferred because it holds the velocities from before the bounce; the
    // contact itself, read after the step, is the fallback.
    ContactRecorder::Impact impact = seen ? *seen : ContactRecorder::impactOf(*entry.second);
    // Make "A" the pair's first collider.
    if (impact.serialA != pair.first->serial()) {
      // Box2D's A may be the pair's second collider. Normal and velocities have to be turned round
      // together, or the two would disagree about direction.
      impact.normal = -impact.normal;
      std::swap(impact.velocityA, impact.velocityB);
    }
    Notice n{NoticeKind::CollisionEnter, pair.first, pair.second, {}, {}};
    // If A falls at (0, -5) onto a resting B, A sees (0, 5) and B sees (0, -5).
    n.seenByA.relativeVelocity = fromB2(impact.velocityB - impact.velocityA);
    n.seenByB.relativeVelocity = fromB2(impact.velocityA - impact.velocityB);
    for (b2Vec2 p : impact.points) {
      // Normals point from the collider met towards the receiver.
      n.seenByA.contacts.push_back({fromB2(p), fromB2(-impact.normal)});
      // With A on top of B the stored normal is (0, -1): B receives it as it is, and A gets (0,
      // 1).
      n.seenByB.contacts.push_back({fromB2(p), fromB2(impact.normal)});
    }
    notices.push_back(std::move(n));
  }
  // Pairs that have parted drop out here without a notice, so touching again later counts as a new
  // collision.
  touchingPairs_.clear();
  for (auto& [key, entry] : now) touchingPairs_.emplace(key, entry.first);
  // Cleared only after the loop above has read the impacts, so the next step starts with none.
  recorder_->clear();
}

void Physics2D::forgetPairs(const Collider2D& c) {
  uint64_t s = c.serial();
  for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
    if (it->first.first == s || it->first.second == s) {
      // Queued rather than sent, as the collider is being removed right now. Exits caused by a
      // handler also wait for the next step and do not grow the list deliver() is walking.
      pendingExits_.push_back(
          {NoticeKind::TriggerExit, it->second.first, it->second.second, {}, {}});
      it = triggerPairs_.erase(it);
    } else {
      ++it;
    }
  }
  // Collisions have no exit notice, so these pairs are simply dropped.
  std::erase_if(touchingPairs_,
                [s](const auto& e) { return e.first.first == s || e.first.second == s; });
}

void Physics2D::deliver(std::vector<Notice>& notices) {
  for (Notice& n : notices) {
    Collider2D* a = n.a.get();
    Collider2D* b = n.b.get();
    // Either collider may have gone since the notice was made, above all for exits queued between
    // steps.
    if (!a || !b) continue;
    if (n.kind == NoticeKind::CollisionEnter) {
      n.seenByA.collider = b;
      n.seenByA.otherCollider = a;
      // Bodies are looked up at delivery, so they reflect the hierarchy as it is now, after any
      // earlier handlers.
      n.seenByA.rigidbody = b->attachedRigidbody();
      n.seenByA.otherRigidbody = a->attachedRigidbody();
      n.seenByB.collider = a;
      n.seenByB.otherCollider = b;
      n.seenByB.rigidbody = n.seenByA.otherRigidbody;
      n.seenByB.otherRigidbody = n.seenByA.rigidbody;
    }
    // Trigger notices pass this too, but send() reads it only for collisions.
    send(*a, *b, n, &n.seenByA);
    // The first side's handlers may have destroyed either collider.
    a = n.a.get();
    b = n.b.get();
    if (a && b) send(*b, *a, n, &n.seenByB);
  }
}

void Physics2D::send(Collider2D& self, Collider2D& other, const Notice& n,
                     const Collision2D* seen) {
  Ref<Collider2D> otherRef(&other);
  auto otherGone = [&] {
    Collider2D* o = otherRef.get();
    // An exit still tells the receiver that something being destroyed has left.
    if (n.kind == NoticeKind::TriggerExit) return o == nullptr;
    return !o || o->isBeingDestroyed() || o->gameObject().isBeingDestroyed();
  };
  std::vector<Ref<GameObject>> receivers{Ref<GameObject>(&self.gameObject())};
  // The body's object is told as well when the collider sits on a child; when both are the same
  // object it is listed once.
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject()) {
    receivers.emplace_back(&rb->gameObject());
  }
  for (const Ref<GameObject>& target : receivers) {
    GameObject* go = target.get();
    if (!go) continue;
    // A copy of the list, because a handler may add or remove components while it is being walked.
    std::vector<Ref<Component>> components;
    for (const auto& comp : go->components()) components.emplace_back(comp.get());
    for (const Ref<Component>& ref : components) {
      // Re-checked before every call: an earlier handler may have destroyed or hidden anything.
      if (!target || go->isBeingDestroyed() || !go->activeInHierarchy() || otherGone()) return;
      Component* comp = ref.get();
      if (!comp || comp->isBeingDestroyed()) continue;
      switch (n.kind) {
        case NoticeKind::TriggerEnter:
          comp->onTriggerEnter2D(*otherRef);
          break;
        case NoticeKind::TriggerExit:
          comp->onTriggerExit2D(*otherRef);
          break;
        case NoticeKind::CollisionEnter:
          comp->onCollisionEnter2D(*seen);
          break;
      }
    }
  }
}
}  // namespace engine
