#pragma once

#include <string>

#include "game/park/dustbin.h"
#include "game/park/eat_object.h"
#include "tests/game/park/gate_fixture.h"

namespace game::park_test {

// The gate's scene with a mouth at (-1, 3) (a character's face, 0.6 x 0.4), a bin at (5, -1)
// whose "front" lies 0.3 below it, an apple (food, at 0.6 of its size) standing at (-5, -2)
// and a paper (litter, with a crease drawn as a child) at (6.5, -2.5), both in the controller's
// list and allowed on the ground.
class LitterTest : public GateTest {
 protected:
  static constexpr Vec3 kMouth{-1, 3, 0};
  static constexpr Vec3 kBin{5, -1, 0};
  static constexpr Vec3 kFront{5, -1.3f, 0};
  static constexpr Vec3 kApple{-5, -2, 0};
  static constexpr float kAppleScale = 0.6f;

  void SetUp() override {
    GateTest::SetUp();
    buildGate();
    mouth = receiver<EatObject>("Mouth", kMouth, {0.6f, 0.4f});
    bin = receiver<dustbin>("Bin", kBin, {1.2f, 1.4f});
    engine::World::BuildScope build(world);
    world.createObject(dustbin::kFrontName, &bin->transform())->transform().setPosition(kFront);
    apple = world.createObject("Apple");
    apple->setTag(EatObject::kFoodTag);
    apple->transform().setPosition(kApple);
    apple->transform().setLocalScale({kAppleScale, kAppleScale, kAppleScale});
    addSprite(*apple, 20, 1);
    allowOn(*apple->addComponent<DraggableObjectData>(), {ground});
    controller->arrayOfObjectsToDrag.push_back(apple->getComponent<engine::SpriteRenderer>());
    paper = prop("Paper", {6.5f, -2.5f, 0}, 0.6f, 20, {ground});
    paper->setTag("Destroyable");
    spritePart(*paper, 21);
  }
  // Carries the object from where it stands to `to`, lifting there; nothing more.
  void carry(engine::GameObject* o, Vec2 to) {
    Vec2 from{at(o).x, at(o).y};
    down(from);
    for (int i = 1; i <= 4; ++i) moveTo(from + (to - from) * (float(i) / 4));
    up();
  }
  static size_t rayCasts() {
    return engine::Log::instance().count("We raycasted and get an area with points or nor..");
  }

  EatObject* mouth = nullptr;
  dustbin* bin = nullptr;
  engine::GameObject* apple = nullptr;
  engine::GameObject* paper = nullptr;
};

}  // namespace game::park_test
