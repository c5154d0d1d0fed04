#include "engine/core/event.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

struct Listener : Component {
  int hits = 0;
  Vec3 last;
  void OnTouch(Vec3 p) {
    ++hits;
    last = p;
  }
};

TEST(EventTest, SameHandlerTwiceRunsTwiceAndRemoveTakesOne) {
  World world;
  auto* l = world.createObject("l")->addComponent<Listener>();
  Event<Vec3> e;
  e.raise({0, 0, 0});  // nobody listening: nothing happens
  e.add(l, &Listener::OnTouch);
  e.add(l, &Listener::OnTouch);
  e.raise({1, 2, 0});
  EXPECT_EQ(l->hits, 2);
  EXPECT_EQ(l->last, (Vec3{1, 2, 0}));
  e.remove(l, &Listener::OnTouch);
  e.raise({0, 0, 0});
  EXPECT_EQ(l->hits, 3);
  e.remove(l, &Listener::OnTouch);
  e.remove(l, &Listener::OnTouch);  // removing what is not there is harmless
  e.raise({0, 0, 0});
  EXPECT_EQ(l->hits, 3);
}

TEST(EventTest, DestroyedSubscriberIsSkipped) {
  World world;
  GameObject* go = world.createObject("l");
  auto* l = go->addComponent<Listener>();
  Event<Vec3> e;
  e.add(l, &Listener::OnTouch);
  world.destroy(go);
  world.step(0.1f);
  e.raise({1, 1, 0});  // must not touch freed memory
  EXPECT_EQ(e.count(), 1u);
}

// Process-wide events (the touch events) outlive every world; a world torn down never disables
// its components, so their handlers are left behind and must not pile up.
TEST(EventTest, HandlersOfWorldsThatAreGoneDoNotPileUp) {
  Event<Vec3> e;
  for (int round = 0; round < 3; ++round) {
    World world;
    e.add(world.createObject("l")->addComponent<Listener>(), &Listener::OnTouch);
    EXPECT_EQ(e.count(), 1u) << "round " << round;
  }
  e.raise({1, 1, 0});
}

TEST(EventTest, HandlerRemovingItselfDuringRaiseIsSafe) {
  Event<> e;
  int calls = 0;
  int token = 0;
  e.add(&token, [&] {
    ++calls;
    e.remove(&token);
  });
  e.add(&calls, [&] { ++calls; });
  e.raise();
  e.raise();
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace engine
