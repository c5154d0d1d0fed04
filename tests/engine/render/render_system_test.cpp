#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_test_support.h"

// The RenderSystem keeps its renderers in draw order as they change instead of sorting the
// whole scene each frame. Every case here checks its list against buildDrawList(), which looks
// through the whole scene afresh, after the changes a scene makes: objects added, re-parented,
// deactivated and destroyed, in the middle of a frame too, and orders, layers and depths set.
namespace engine {
namespace {

using render_test::makeSprite;

constexpr float kFrame = 1.0f / 60;

// Runs `action` in its object's update, to change the scene in the middle of a frame.
class DuringUpdate : public Component {
 public:
  std::function<void()> action;

 protected:
  void update() override {
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

// One line per drawn item: what it is, where it sorts and where its first corner is.
std::string describe(const DrawList& list) {
  std::ostringstream out;
  for (const DrawItem& item : list.items) {
    out << item.renderer->gameObject().name() << " layer " << item.key.layerIndex << " order "
        << item.key.order << " z " << item.key.depth << " quads " << item.quadCount;
    if (item.quadCount > 0) out << " at " << list.quads[item.firstQuad].corners[0];
    out << "\n";
  }
  return out.str();
}

// A room: two pieces of furniture with parts and three loose props, all in the same layer
// and order, so that the hierarchy decides most of the order. One frame has been drawn.
struct Room {
  Room() {
    Log::instance().clear();
    for (const char* name : {"sofa", "table"}) {
      Transform& furniture = add(name)->transform();
      add(std::string(name) + " cushion", 0, &furniture);
      add(std::string(name) + " leg", 0, &furniture);
    }
    for (const char* name : {"ball", "duck", "car"}) add(name);
    render = &RenderSystem::of(world);
    world.step(kFrame);
  }

  SpriteRenderer* add(const std::string& name, int order = 0, Transform* parent = nullptr) {
    return render_test::addSpriteObject(world, name, *sprite, "Default", order, parent);
  }
  GameObject& object(const std::string& name) { return *world.find(name); }
  Transform& at(const std::string& name) { return object(name).transform(); }

  void expectSameAsFromScratch(const std::string& when) {
    EXPECT_EQ(describe(render->drawList()), describe(buildDrawList(world))) << when;
  }

  std::unique_ptr<Sprite> sprite = makeSprite(100, 100);
  World world;
  RenderSystem* render = nullptr;
};

TEST(RenderSystemTest, KeepsTheFromScratchOrderThroughEachKindOfChange) {
  struct Change {
    std::string what;
    std::function<void(Room&)> make;
  };
  const std::vector<Change> changes = {
      {"an order raised above the rest",
       [](Room& t) { t.object("ball").getComponent<SpriteRenderer>()->setSortingOrder(5); }},
      {"a part moved to the drag layer",
       [](Room& t) {
         t.object("sofa cushion").getComponent<SpriteRenderer>()->setSortingLayerName("Drag_Layer");
       }},
      {"a prop moved farther away",
       [](Room& t) {
         t.at("car").setPosition({0, 0, 3});
       }},
      {"a parent moved nearer, its parts with it",
       [](Room& t) {
         t.at("sofa").setPosition({0, 0, -2});
       }},
      {"a prop put under an earlier object",
       [](Room& t) { t.at("duck").setParent(&t.at("sofa")); }},
      {"a part taken out to the scene's top level",
       [](Room& t) { t.at("table leg").setParent(nullptr); }},
      {"a part made first among its siblings",
       [](Room& t) { t.at("table leg").setSiblingIndex(0); }},
      {"a whole piece of furniture made the last root",
       [](Room& t) { t.at("sofa").setAsLastSibling(); }},
      {"a prop carried off and put back in the same frame",
       [](Room& t) {
         t.at("ball").setParent(&t.at("table"));
         t.at("ball").setParent(nullptr);
       }},
      {"a piece of furniture deactivated", [](Room& t) { t.object("table").setActive(false); }},
      {"a renderer disabled and enabled again",
       [](Room& t) {
         auto* r = t.object("duck").getComponent<SpriteRenderer>();
         r->setEnabled(false);
         r->setEnabled(true);
       }},
      {"a prop destroyed", [](Room& t) { t.world.destroy(&t.object("ball")); }},
      {"a parent destroyed with its parts", [](Room& t) { t.world.destroy(&t.object("sofa")); }},
      {"a sprite taken away (nothing left to draw)",
       [](Room& t) { t.object("car").getComponent<SpriteRenderer>()->setSprite(nullptr); }},
      {"a line added before a prop's sprite in hierarchy order",
       [](Room& t) {
         auto* line = t.object("table").addComponent<LineRenderer>();
         line->setPositions({{0, 0, 0}, {1, 0, 0}});
       }},
      {"a copy of a piece of furniture",
       [](Room& t) { t.world.instantiate(t.object("table"), &t.at("sofa")); }},
      {"objects made, moved and destroyed in the middle of the frame",
       [](Room& t) {
         auto* during = t.world.createObject("stage hand")->addComponent<DuringUpdate>();
         t.world.step(kFrame);  // it starts
         during->action = [&t] {
           t.add("new lamp", 0, &t.at("table"));
           t.at("car").setParent(&t.at("new lamp"));
           t.world.destroy(&t.object("duck"));
           t.object("sofa leg").setActive(false);
           t.object("ball").getComponent<SpriteRenderer>()->setSortingOrder(-1);
         };
       }},
  };
  for (const Change& change : changes) {
    Room room;
    change.make(room);
    room.world.step(kFrame);
    room.expectSameAsFromScratch(change.what);
    room.world.step(kFrame);  // and nothing drifts once the change is old
    room.expectSameAsFromScratch(change.what + ", a frame later");
  }
}

TEST(RenderSystemTest, KeepsTheFromScratchOrderThroughManyRandomChanges) {
  // A seeded soak over every kind of change at once, a few a frame, checked every frame.
  Room room;
  World& world = room.world;
  std::mt19937 random(20240611);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  std::vector<Ref<GameObject>> props;
  for (int i = 0; i < 40; ++i) {
    Transform* parent = i > 4 && pick(2) ? &props[size_t(pick(i))]->transform() : nullptr;
    props.push_back(&room.add("prop " + std::to_string(i), pick(3), parent)->gameObject());
  }
  auto anyProp = [&]() -> GameObject* {
    GameObject* go = props[size_t(pick(int(props.size())))].get();
    return go && !go->isBeingDestroyed() ? go : nullptr;
  };
  for (int frame = 0; frame < 300; ++frame) {
    for (int k = pick(4); k >= 0; --k) {
      GameObject* go = anyProp();
      if (!go) continue;
      auto* r = go->getComponent<SpriteRenderer>();
      switch (pick(9)) {
        case 0:
          r->setSortingOrder(pick(3));
          break;
        case 1:
          r->setSortingLayerName(pick(2) ? "Default" : "Drag_Layer");
          break;
        case 2:
          go->transform().setPosition({float(pick(3)), 0, float(pick(3))});
          break;
        case 3:
          if (GameObject* other = anyProp()) {
            if (!other->transform().isChildOf(&go->transform())) {
              go->transform().setParent(&other->transform());
            }
          }
          break;
        case 4:
          go->transform().setParent(nullptr);
          break;
        case 5:
          go->transform().setSiblingIndex(pick(3));
          break;
        case 6:
          go->setActive(!go->activeSelf());
          break;
        case 7:
          r->setEnabled(!r->enabled());
          break;
        case 8:
          if (pick(4) == 0) {
            world.destroy(go);
          } else {
            GameObject* copy = world.instantiate(*go);
            copy->setName("copy " + std::to_string(frame));
            props.push_back(copy);
          }
          break;
      }
    }
    world.step(kFrame);
    room.expectSameAsFromScratch("frame " + std::to_string(frame));
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(RenderSystemTest, MadeLateItTakesInTheRenderersAlreadyThere) {
  std::unique_ptr<Sprite> sprite = makeSprite(100, 100);
  World other;
  render_test::addSpriteObject(other, "wall", *sprite, "Default", -100);
  render_test::addSpriteObject(other, "rug", *sprite, "Default", 5);
  render_test::addSpriteObject(other, "hidden", *sprite)->gameObject().setActive(false);
  other.step(kFrame);
  RenderSystem::of(other);
  other.step(kFrame);
  EXPECT_EQ(describe(RenderSystem::of(other).drawList()), describe(buildDrawList(other)));
  EXPECT_EQ(RenderSystem::of(other).drawList().items.size(), 2u);
}

TEST(RenderSystemTest, AWorldTornDownWithRenderersStillListedIsSafe) {
  std::unique_ptr<Sprite> sprite = makeSprite(100, 100);
  // Systems go before objects: no renderer may reach the freed system (AddressSanitizer
  // watches this one).
  auto doomed = std::make_unique<World>();
  RenderSystem::of(*doomed);
  render_test::addSpriteObject(*doomed, "lamp", *sprite);
  doomed->step(kFrame);
  doomed.reset();
  EXPECT_FALSE(doomed);
}

}  // namespace
}  // namespace engine
