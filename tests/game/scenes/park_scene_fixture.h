#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/interactables/draggable_object_data.h"
#include "game/scenes/main_controller.h"
#include "game/scenes/park_scene_controller.h"
#include "game/scenes/scene_state_saver.h"
#include "tests/game/interactables/interactables_fixture.h"
#include "tests/support/finger.h"

namespace game::scenes_test {

using engine::Vec2;
using engine::Vec3;

// A park scene built in code: the "Main Camera" with a scene controller over a background
// 32 units wide (the view is 16 wide, so the camera ranges over x -8 to 8), props and
// characters in the controller's list, polygon areas whose children are their points, a
// character panel with slots, and a finger driven through the engine's input service. The
// shared record is the fixture's own, so tests never see each other's visits.
class ParkSceneTest : public interactables_test::InteractablesTest {
 protected:
  static constexpr float kBackgroundWidth = 32;
  // Long enough for every snap, fall and hop to finish.
  static constexpr float kSettleSeconds = 1.2f;

  void SetUp() override {
    InteractablesTest::SetUp();
    SoundManager::instance->buttonClick = sound("click");
    SoundManager::instance->hitPSEffect = sound("hit");
    for (int i = 0; i < 3; ++i) {
      Standing.push_back(namedSprite(std::to_string(i), 1, 1));
      Sitting.push_back(namedSprite(std::to_string(i), 1, 0.6f));
    }
    boyBody = namedSprite("boyBody", 1, 2);
    boySittingBody = namedSprite("boySittingBody", 1, 1.6f);
  }

  // The camera object with the controller; call before the objects it lists.
  MainController* buildController(float backgroundWidth = kBackgroundWidth,
                                  const std::string& key = "3.Park") {
    engine::Screen::of(world).setSize(1280, 800);
    engine::World::BuildScope build(world);
    background = world.createObject("Background");
    auto* bg = background->addComponent<engine::SpriteRenderer>();
    bg->setSprite(namedSprite("park", backgroundWidth, 10));
    bg->setSortingOrder(-100);
    cameraObject = world.createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setPosition({0, 0, -10});
    camera = cameraObject->addComponent<engine::Camera>();
    controller = cameraObject->addComponent<MainController>();
    controller->bgTransform = &background->transform();
    controller->databaseObject = &record;
    controller->currentDatabaseToUse = key;
    controller->Standing = Standing;
    controller->Sitting = Sitting;
    controller->boyBody = boyBody;
    controller->boySittingBody = boySittingBody;
    dragList_ = &controller->arrayOfObjectsToDrag;
    characterList_ = &controller->arrayOfCharacters;
    return controller;
  }

  // The same stage with the light controller of the shop front instead.
  ParkSceneController* buildLightController() {
    engine::Screen::of(world).setSize(1280, 800);
    engine::World::BuildScope build(world);
    background = world.createObject("Background");
    auto* bg = background->addComponent<engine::SpriteRenderer>();
    bg->setSprite(namedSprite("shop", kBackgroundWidth, 10));
    bg->setSortingOrder(-100);
    cameraObject = world.createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setPosition({0, 0, -10});
    camera = cameraObject->addComponent<engine::Camera>();
    light = cameraObject->addComponent<ParkSceneController>();
    light->bgTransform = &background->transform();
    dragList_ = &light->arrayOfObjectsToDrag;
    characterList_ = &light->arrayOfCharacters;
    return light;
  }

  // A prop in the controller's list, its sprite `width` square at `order`.
  engine::GameObject* prop(const std::string& name, Vec3 at, float width = 1, int order = 20,
                           const std::vector<engine::PolygonCollider2D*>& areas = {}) {
    engine::World::BuildScope build(world);
    engine::GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    addSprite(*o, order, width);
    allowOn(*o->addComponent<DraggableObjectData>(), areas);
    dragList_->push_back(o->getComponent<engine::SpriteRenderer>());
    return o;
  }

  // A character in the list and in arrayOfCharacters: body (1 x 2) at `order`, a head, and a
  // pose picture named after `pose` (its second child).
  engine::GameObject* character(const std::string& name, Vec3 at, int pose = 1, int order = 20,
                                const std::vector<engine::PolygonCollider2D*>& areas = {}) {
    engine::World::BuildScope build(world);
    engine::GameObject* c = world.createObject(name);
    c->setTag("Character");
    c->transform().setPosition(at);
    auto* body = c->addComponent<engine::SpriteRenderer>();
    body->setSprite(namedSprite("body", 1, 2));
    body->setSortingOrder(order);
    engine::GameObject* head = world.createObject(name + "Head", &c->transform());
    head->transform().setLocalPosition({0, 0.8f, 0});
    auto* h = head->addComponent<engine::SpriteRenderer>();
    h->setSprite(namedSprite("head", 0.8f, 0.8f));
    h->setSortingOrder(order + 2);
    engine::GameObject* poseObject = world.createObject(name + "Pose", &c->transform());
    auto* p = poseObject->addComponent<engine::SpriteRenderer>();
    p->setSprite(namedSprite(std::to_string(pose), 1, 1));
    p->setSortingOrder(order + 1);
    allowOn(*c->addComponent<DraggableObjectData>(), areas);
    dragList_->push_back(body);
    characterList_->push_back(&c->transform());
    return c;
  }

  // An area: a box outline of `size` around `at`, with points at the given world positions,
  // named <name>Point0, <name>Point1, ...
  engine::PolygonCollider2D* area(const std::string& name, Vec3 at, Vec2 size,
                                  const std::vector<Vec3>& points = {}) {
    engine::World::BuildScope build(world);
    engine::GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    auto* c = o->addComponent<engine::PolygonCollider2D>();
    Vec2 h = size * 0.5f;
    c->setPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    for (size_t i = 0; i < points.size(); ++i) {
      engine::GameObject* p =
          world.createObject(name + "Point" + std::to_string(i), &o->transform());
      p->transform().setPosition(points[i]);
    }
    return c;
  }

  // The character panel: a sprite of `size` at `at`, with slots at the given local x positions.
  engine::GameObject* panel(Vec3 at, Vec2 size, const std::vector<float>& slotXs) {
    engine::World::BuildScope build(world);
    engine::GameObject* p = world.createObject("CharacterPanel");
    p->transform().setPosition(at);
    auto* s = p->addComponent<engine::SpriteRenderer>();
    s->setSprite(namedSprite("panel", size.x, size.y));
    s->setSortingOrder(10);
    controller->characterPanel = &p->transform();
    for (size_t i = 0; i < slotXs.size(); ++i) {
      engine::GameObject* slot = world.createObject("Slot" + std::to_string(i), &p->transform());
      slot->transform().setLocalPosition({slotXs[i], 0, 0});
      controller->arrayOfCharactersPoints.push_back(&slot->transform());
    }
    return p;
  }

  static void allowOn(DraggableObjectData& data,
                      const std::vector<engine::PolygonCollider2D*>& areas) {
    for (auto* a : areas) data.arrayOfAreasWithCanCollide.push_back(a);
  }

  engine::Ref<engine::Sprite> namedSprite(const std::string& name, float w, float h) {
    engine::SpriteDef def;
    def.texturePath = "test/" + name + ".png";
    def.name = name;
    def.textureWidth = w * 100;
    def.textureHeight = h * 100;
    def.rect = {0, 0, w * 100, h * 100};
    owned_.push_back(std::make_unique<engine::Sprite>(def));
    return owned_.back().get();
  }

  // The finger at world points (depth 0), seen through the camera where it is now.
  Vec2 toScreen(Vec2 p) const {
    Vec3 s = camera->worldToScreenPoint({p.x, p.y, 0});
    return {s.x, s.y};
  }
  void down(Vec2 p) { finger_.down(toScreen(p)); }
  void moveTo(Vec2 p) { finger_.moveTo(toScreen(p)); }
  void up() { finger_.up(); }
  // Down at `from`, four moves to `to`, up; then time for every tween to finish.
  void drag(Vec2 from, Vec2 to, float settleSeconds = kSettleSeconds) {
    down(from);
    for (int i = 1; i <= 4; ++i) moveTo(from + (to - from) * (float(i) / 4));
    up();
    runFor(settleSeconds);
  }

  static Vec3 at(const engine::GameObject* o) { return o->transform().position(); }
  // Positions that went through the finger's pixels agree to within rounding, depth included.
  static ::testing::AssertionResult near(const Vec3& actual, const Vec3& expected) {
    if (Vec3::distance(actual, expected) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << actual << ", expected " << expected;
  }
  static std::string parentOf(const engine::GameObject* o) {
    engine::Transform* p = o->transform().parent();
    return p ? p->gameObject().name() : "";
  }
  static std::string poseOf(const engine::GameObject* c) {
    return c->transform()
        .child(1)
        ->gameObject()
        .getComponent<engine::SpriteRenderer>()
        ->sprite()
        ->name();
  }
  static std::string bodyOf(const engine::GameObject* c) {
    return c->getComponent<engine::SpriteRenderer>()->sprite()->name();
  }
  static size_t logged(std::string_view line) { return engine::Log::instance().count(line); }

  SceneStateSaver record;
  engine::GameObject* background = nullptr;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  MainController* controller = nullptr;
  ParkSceneController* light = nullptr;
  std::vector<engine::Ref<engine::Sprite>> Standing;
  std::vector<engine::Ref<engine::Sprite>> Sitting;
  engine::Ref<engine::Sprite> boyBody;
  engine::Ref<engine::Sprite> boySittingBody;

 private:
  std::vector<std::unique_ptr<engine::Sprite>> owned_;
  std::vector<engine::Ref<engine::SpriteRenderer>>* dragList_ = nullptr;
  std::vector<engine::Ref<engine::Transform>>* characterList_ = nullptr;
  testing_support::Finger finger_{world};
};

}  // namespace game::scenes_test
