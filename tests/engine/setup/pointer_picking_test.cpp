/*
 * Presses are sent through the input system, and counters on the objects show who heard them. The
 * fixture sets up a 1280x800 screen, a tagged camera and the picking itself; each target is a
 * sprite with a 1x1 collider and a probe. A touch only takes effect once the world is stepped, so
 * every press is an input frame followed by a step.
 */
#include "engine/setup/pointer_picking.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

struct PressProbe : Component {
  int downs = 0, drags = 0, ups = 0;
  void onPointerDown() override { ++downs; }
  void onPointerDrag() override { ++drags; }
  void onPointerUp() override { ++ups; }
};

class PointerPickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::of(world).setSize(1280, 800);
    GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>();
    installPointerPicking(world);
    // One sprite serves all targets; the renderers get a plain pointer to it, while the fixture
    // owns it.
    SpriteDef def;
    def.texturePath = "test/square.png";
    def.textureWidth = def.textureHeight = 100;
    def.rect = {0, 0, 100, 100};
    sprite_ = std::make_unique<Sprite>(def);
  }
  PressProbe* tapTarget(const char* name, Vec3 at, int order) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    auto* r = o->addComponent<SpriteRenderer>();
    r->setSprite(sprite_.get());
    r->setSortingOrder(order);
    o->addComponent<BoxCollider2D>()->setSize({1, 1});
    return o->addComponent<PressProbe>();
  }
  void press(Vec2 px, bool down) {
    auto& in = world.system<Input>();
    // The new input frame must begin before the touch is recorded, and the step comes last so that
    // picking sees the touch within that frame.
    in.beginFrame();
    if (down)
      in.touchDown(0, px);
    else
      in.touchUp(0, px);
    world.step(1.0f / 60);
  }
  World world;
  std::unique_ptr<Sprite> sprite_;
};

TEST_F(PointerPickingTest, OnlyTheObjectDrawnInFrontHearsThePress) {
  PressProbe* back = tapTarget("back", {0, 0, 0}, 1);
  PressProbe* front = tapTarget("front", {0.3f, 0, 0}, 5);
  world.step(1.0f / 60);
  // Pixel x is 652. At 80 pixels to a unit that is world x 0.15, inside the back box (-0.5 to 0.5)
  // and the front one (-0.2 to 0.8), so only the sorting order can decide.
  press({640 + 0.15f * 80, 400}, true);  // over both
  world.system<Input>().beginFrame();    // held still for a frame
  world.step(1.0f / 60);
  press({0, 0}, false);  // released far away: still reaches the pressed object
  EXPECT_EQ(front->downs, 1);
  // At least one, as the check leaves open whether the release frame also counts as a drag.
  EXPECT_GE(front->drags, 1);
  EXPECT_EQ(front->ups, 1);
  EXPECT_EQ(back->downs + back->drags + back->ups, 0);
}

TEST_F(PointerPickingTest, DisabledColliderTakesNoPress) {
  PressProbe* p = tapTarget("off", {0, 0, 0}, 1);
  p->getComponent<BoxCollider2D>()->setEnabled(false);
  world.step(1.0f / 60);
  press({640, 400}, true);
  EXPECT_EQ(p->downs, 0);
  // Asking the picker directly shows that the object is not found at all, rather than found and
  // not told. The point is the screen centre, where the object sits.
  EXPECT_EQ(pickTopmostObject(world, {640, 400}), nullptr);
}

}  // namespace
}  // namespace engine
