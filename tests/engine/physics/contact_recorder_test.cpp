/*
 * Checks who hears about contacts, in what order and when, by running small scenes frame by frame.
 * Probes on the objects append lines to one journal shared through the fixture, so comparing it
 * with an expected list checks the receivers and the order between them at once. A test places its
 * objects, advances frames and then reads the journal, because notices come out of physics steps.
 */
#include "engine/physics/contact_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collision2d.h"
#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

using testing_physics::PhysicsScene;
using Journal = std::vector<std::string>;

// Writes "receiver:event:other" for every contact notice its object gets.
class ContactProbe : public Component {
 public:
  // Must be set before the first notice, since record() writes through it; probe() does that.
  Journal* journal = nullptr;
  std::function<void(Collider2D& other)> onEnter;
  Collision2D lastCollision;

  void onTriggerEnter2D(Collider2D& other) override {
    record("enter", other);
    // Runs after the entry is written, so a handler may destroy the other object without losing
    // the line.
    if (onEnter) onEnter(other);
  }
  void onTriggerExit2D(Collider2D& other) override { record("exit", other); }
  void onCollisionEnter2D(const Collision2D& c) override {
    record("hit", *c.collider);
    lastCollision = c;
  }

 private:
  void record(const char* what, Collider2D& other) {
    journal->push_back(gameObject().name() + ":" + what + ":" + other.gameObject().name());
  }
};

class ContactTest : public ::testing::Test {
 protected:
  ContactProbe* probe(Component* on) {
    auto* p = on->gameObject().addComponent<ContactProbe>();
    p->journal = &journal;
    return p;
  }
  PhysicsScene s;
  Journal journal;
};

TEST_F(ContactTest, BallFallingThroughATriggerEntersOnceAndLeavesOnce) {
  CircleCollider2D* zone = s.circle("zone", {0, -3, 0}, 1);  // y in [-4, -2]
  zone->isTrigger = true;
  probe(zone);
  probe(s.body(s.circle("ball", {0, 0, 0}, 0.25f)));
  int stepsAtEnter = -1;
  // The ball must fall 4.25 units before its rim clears y = -4, about 0.93 s or 47 steps, so 100
  // frames cover both entry and exit.
  for (int i = 0; i < 100; ++i) {
    s.frames(1);
    if (stepsAtEnter < 0 && !journal.empty()) stepsAtEnter = i;
  }
  EXPECT_EQ(journal,
            (Journal{"zone:enter:ball", "ball:enter:zone", "zone:exit:ball", "ball:exit:zone"}));
  // The ball's rim reached y = -2 after falling 1.75 units (about 0.6 s).
  EXPECT_NEAR(float(stepsAtEnter), 30, 2);
}

TEST_F(ContactTest, TriggerNoticesNeedABodyThatMoves) {
  BoxCollider2D* zone = s.box("zone", {0, 0, 0}, {2, 2});
  zone->isTrigger = true;
  probe(zone);
  probe(s.box("crate", {0, 0, 0}, {1, 1}));  // static on static: nothing
  BoxCollider2D* claw = s.box("claw", {0, 3, 0}, {1, 1});
  probe(claw);
  Rigidbody2D* rb = s.body(claw, RigidbodyType2D::Kinematic);
  s.frames(3);
  EXPECT_TRUE(journal.empty());
  // The claw's lower edge lands at 1.2 - 0.5 = 0.7: below the zone's top at 1, yet above the
  // crate's at 0.5, so only the zone is met.
  rb->movePosition({0, 1.2f});  // into the zone
  s.frames(1);
  EXPECT_EQ(journal, (Journal{"zone:enter:claw", "claw:enter:zone"}));
}

TEST_F(ContactTest, DynamicBallHittingAStaticFloorReportsOneCollisionToBoth) {
  ContactProbe* floor = probe(s.box("floor", {0, -0.5f, 0}, {20, 1}));
  ContactProbe* ball = probe(s.body(s.circle("ball", {0, 2, 0}, 0.5f)));
  s.frames(150);
  EXPECT_EQ(journal, (Journal{"floor:hit:ball", "ball:hit:floor"}));

  // Each side gets the collision from its own view: collider and rigidbody are the other object's,
  // the "other" pair its own. The floor has no body, hence the null, and normal and velocity
  // change sign between the two.
  const Collision2D& seenByBall = ball->lastCollision;
  EXPECT_EQ(seenByBall.collider, floor->gameObject().getComponent<BoxCollider2D>());
  EXPECT_EQ(seenByBall.otherCollider, ball->gameObject().getComponent<CircleCollider2D>());
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_EQ(seenByBall.otherRigidbody, ball->gameObject().getComponent<Rigidbody2D>());
  // Fell 1.5 units: about 5.4 units per second at impact; the floor comes up at the ball.
  EXPECT_NEAR(seenByBall.relativeVelocity.y, 5.4f, 0.3f);
  ASSERT_FALSE(seenByBall.contacts.empty());
  EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1, 1e-4f);
  EXPECT_NEAR(seenByBall.contacts[0].point.y, 0, 0.05f);
  EXPECT_NEAR(floor->lastCollision.contacts[0].normal.y, -1, 1e-4f);
  EXPECT_NEAR(floor->lastCollision.relativeVelocity.y, -5.4f, 0.3f);
}

TEST_F(ContactTest, KinematicBodyAgainstStaticGivesNoCollision) {
  probe(s.box("wall", {0, 0, 0}, {1, 4}));
  Rigidbody2D* claw = s.body(s.box("claw", {-2, 0, 0}, {1, 1}), RigidbodyType2D::Kinematic);
  probe(claw);
  for (int i = 0; i < 40; ++i) {
    // The claw ends at x = -2 + 3.9 = 1.9 and overlaps the wall while its centre is between -1 and
    // 1, so many steps see the contact.
    claw->movePosition({-2 + 0.1f * float(i), 0});
    s.frames(1);
  }
  EXPECT_TRUE(journal.empty());
  EXPECT_GT(claw->position().x, 1);  // went straight through: no response either
}

TEST_F(ContactTest, NoticesReachDisabledComponentsAndTheBodysObject) {
  BoxCollider2D* zone = s.box("zone", {0, 0, 0}, {2, 2});
  zone->isTrigger = true;
  probe(zone)->setEnabled(false);
  GameObject* cart = s.object("cart", {0, 3, 0});
  auto* rb = cart->addComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  probe(rb);
  // The collider sits on the child and the body on the parent, so one overlap is reported to both,
  // the collider's object first.
  GameObject* seat = s.object("seat", {0, 3, 0}, &cart->transform());
  probe(seat->addComponent<CircleCollider2D>());
  s.frames(1);
  rb->movePosition({0, 0});
  s.frames(1);
  EXPECT_EQ(journal, (Journal{"zone:enter:seat", "seat:enter:zone", "cart:enter:zone"}));
}

TEST_F(ContactTest, NoNoticeReachesAnObjectDestroyedEarlierInTheSamePass) {
  BoxCollider2D* goal = s.box("goal", {0, 0, 0}, {2, 2});
  goal->isTrigger = true;
  // The goal's handler destroys whatever comes in; the ball must then hear nothing.
  probe(goal)->onEnter = [&](Collider2D& other) { s.world.destroy(&other.gameObject()); };
  Rigidbody2D* ball = s.body(s.circle("ball", {0, 3, 0}, 0.25f), RigidbodyType2D::Kinematic);
  probe(ball);
  // Also reached by the ball in the same step, but created after the goal, so its notice would
  // come once the ball is already destroyed.
  BoxCollider2D* second = s.box("second zone", {0, 0, 0}, {3, 3});
  second->isTrigger = true;
  probe(second);
  ball->movePosition({0, 0});
  s.frames(1);
  EXPECT_EQ(journal, (Journal{"goal:enter:ball"}));
  s.frames(5);  // freed at the frame's end; later steps see nothing of it
  EXPECT_EQ(journal, (Journal{"goal:enter:ball"}));
  EXPECT_TRUE(s.physics().overlapCircleAll({0, 0}, 0.1f).size() == 2);
}

TEST_F(ContactTest, DisablingATriggerEndsTheOverlapAtTheNextStep) {
  BoxCollider2D* zone = s.box("zone", {0, 0, 0}, {2, 2});
  zone->isTrigger = true;
  probe(zone);
  // Kinematic, so gravity cannot carry it out of the zone: the exit below can come only from the
  // disabling.
  Rigidbody2D* ball = s.body(s.circle("ball", {0, 0, 0}, 0.25f), RigidbodyType2D::Kinematic);
  probe(ball);
  s.frames(2);
  ASSERT_EQ(journal.size(), 2u);
  zone->setEnabled(false);
  s.frames(1);
  // Both sides hear that the overlap ended, the disabled one too.
  EXPECT_EQ(journal,
            (Journal{"zone:enter:ball", "ball:enter:zone", "zone:exit:ball", "ball:exit:zone"}));
  // Coming back counts as a new overlap, so the enter pair is sent again.
  zone->setEnabled(true);
  s.frames(1);
  EXPECT_EQ(journal.back(), "ball:enter:zone");
}

TEST_F(ContactTest, TimeScaleZeroSendsNothing) {
  BoxCollider2D* zone = s.box("zone", {0, 0, 0}, {2, 2});
  zone->isTrigger = true;
  probe(zone);
  probe(s.box("floor", {0, -3, 0}, {10, 1}));
  s.world.setTimeScale(0);
  // Placed overlapping by code: still nothing without a step.
  Rigidbody2D* ball = s.body(s.circle("ball", {0, 0, 0}, 0.25f));
  probe(ball);
  // The rock's bottom is at -2.8 and the floor's top at -2.5, so a single step would already have
  // a contact to report.
  s.body(s.circle("rock", {0, -2.3f, 0}, 0.5f));
  s.frames(50);
  EXPECT_TRUE(journal.empty());
  // Queries still work while time stands still. Zone and ball both cover the point at the same
  // depth, and the one created first wins.
  EXPECT_EQ(s.physics().overlapPoint({0, 0.1f})->gameObject().name(), "zone");
}

}  // namespace
}  // namespace engine
