#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_shelf.h"
#include "engine/setup/pointer_picking.h"
#include "engine/tween/tween_manager.h"
#include "game/park/capture_watch.h"
#include "game/park/coin_entery.h"
#include "game/park/dustbin.h"
#include "game/park/eat_object.h"
#include "game/park/park_types.h"
#include "game/park/ticket_holder.h"
#include "game/park/ticket_scene.h"
#include "tests/game/scenes/park_scene_fixture.h"

namespace game::park_test {

using engine::Vec2;
using engine::Vec3;

// A park scene built in code around the scene controller, for the gate, the coins and machines,
// the mouths and the bins: the controller's camera at x 0 over a background as wide as the view
// (x -8 to 8, y -5 to 5), the "Ground" area (no points, up to y 0) whose y -2.5 is where
// dropped things land, templates on a shelf of their own as a scene keeps them, pointer events on
// colliders, and the receivers' flags handed to the controller as the game does.
class ParkGameTest : public scenes_test::ParkSceneTest {
 protected:
  static constexpr float kGroundY = -2.5f;

  void SetUp() override {
    ParkSceneTest::SetUp();
    registerParkTypes();
    lowerFlags();
    SoundManager::instance->arrayOfCheerUps = {sound("yay"), sound("well_done")};
    engine::installPointerPicking(world);
    buildController(16);
  }
  void TearDown() override {
    lowerFlags();
    ParkSceneTest::TearDown();
  }
  // The "Ground" area, made after every other area: a released object's probe meets the
  // earliest made of the areas under it, and a point of a machine must win over the ground.
  engine::PolygonCollider2D* makeGround() {
    ground = area("Ground", {0, kGroundY, 0}, {16, 5});
    return ground;
  }
  static void lowerFlags() {
    EatObject::touchedToAMouth = false;
    dustbin::touchedToTicketHolder = false;
    CoinEntery::touchedToCoinEntery = false;
    TicketHolder::touchedToTicketHolder = false;
    park::CaptureWatch::takenThisFrame = false;
  }
  static bool anyFlag() {
    return EatObject::touchedToAMouth || dustbin::touchedToTicketHolder ||
           CoinEntery::touchedToCoinEntery || TicketHolder::touchedToTicketHolder;
  }

  // A tap target: a sprite `size` wide and high at `order` with a box collider of that size.
  engine::GameObject* tapTarget(const std::string& name, Vec3 at, Vec2 size, int order = 5,
                                engine::Transform* parent = nullptr) {
    engine::World::BuildScope build(world);
    engine::GameObject* o = world.createObject(name, parent);
    o->transform().setPosition(at);
    auto* s = o->addComponent<engine::SpriteRenderer>();
    s->setSprite(namedSprite(name, size.x, size.y));
    s->setSortingOrder(order);
    o->addComponent<engine::BoxCollider2D>()->setSize(size);
    return o;
  }
  // A receiver's own polygon outline of `size` around `at`, on no query's layer as in the park.
  template <class Receiver>
  Receiver* receiver(const std::string& name, Vec3 at, Vec2 size) {
    engine::World::BuildScope build(world);
    engine::GameObject* o = world.createObject(name);
    o->setLayer(engine::layers::kIgnoreRaycast);
    o->transform().setPosition(at);
    auto* c = o->addComponent<engine::PolygonCollider2D>();
    Vec2 h = size * 0.5f;
    c->setPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    return o->addComponent<Receiver>();
  }

  // A template waiting on the shelf: a sprite `size` big at order 8 with the tag, and drag data
  // allowed on the given areas when `dragData`; the tests add what else it carries.
  engine::GameObject* shelved(const std::string& name, const std::string& tag, Vec2 size,
                              bool dragData,
                              const std::vector<engine::PolygonCollider2D*>& areas = {}) {
    engine::GameObject* t = shelf.world().createObject(name, &shelf.holder());
    t->setTag(tag);
    auto* s = t->addComponent<engine::SpriteRenderer>();
    s->setSprite(namedSprite(name, size.x, size.y));
    s->setSortingOrder(8);
    if (dragData) allowOn(*t->addComponent<DraggableObjectData>(), areas);
    return t;
  }

  // A tap at a world point: down in one frame, up in the next.
  void tapAt(Vec2 p) {
    down(p);
    up();
  }
  // A release in which the controller is carrying `object` at `where` exactly: the finger goes
  // down on nothing at `from` (a pan), the object is put there and handed to the controller as a
  // pick would, and the finger lifts without moving, so nothing moves it before the release.
  void releaseCarrying(engine::GameObject* object, Vec3 where, Vec2 from = {7.5f, 4.5f}) {
    down(from);
    object->transform().setPosition(where);
    controller->selectedItem = object;
    controller->stop = true;
    up();
  }
  // Whether the controller lists the object's sprite (so it may be picked).
  bool listed(const engine::GameObject* o) const {
    for (const auto& s : controller->arrayOfObjectsToDrag) {
      if (s.get() && &s->gameObject() == o) return true;
    }
    return false;
  }
  size_t tweensOn(engine::Object& target) {
    size_t n = 0;
    for (const engine::Tween* t : world.system<engine::TweenManager>().liveTweens()) {
      if (t->target() == &target) ++n;
    }
    return n;
  }
  static int orderOf(const engine::GameObject* o) {
    return o->getComponent<engine::SpriteRenderer>()->sortingOrder();
  }
  static engine::Color colorOf(const engine::GameObject* o) {
    return o->getComponent<engine::SpriteRenderer>()->color();
  }
  static bool colliderOn(const engine::GameObject* o) {
    return o->getComponent<engine::BoxCollider2D>()->enabled();
  }
  size_t count(const std::string& name) {
    size_t n = 0;
    for (engine::Transform* r : world.roots()) {
      if (r->gameObject().name() == name && !r->gameObject().isBeingDestroyed()) ++n;
    }
    return n;
  }

  engine::TemplateShelf shelf;
  engine::PolygonCollider2D* ground = nullptr;
};

}  // namespace game::park_test
