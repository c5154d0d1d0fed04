#include "engine/render/skinned_sprite_mesh.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

using render_test::expectVecNear;

// An arm picture 2 units long and 0.5 thick, its pivot at its left end, on bones at x = 0
// (upper arm) and x = 1 (forearm, a child of the upper arm) under one parent.
class SkinnedMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    body = world.createObject("body");
    upper = world.createObject("upper", &body->transform());
    fore = world.createObject("fore", &upper->transform());
    fore->transform().setLocalPosition({1, 0, 0});
    arm = world.createObject("arm", &body->transform())->addComponent<SkinnedSpriteMesh>();
    arm->setSprite(picture.get());
  }
  std::vector<Quad> quadsOf(const DrawList& list) {
    std::vector<Quad> out;
    for (const DrawItem& item : list.items) {
      for (uint32_t i = 0; i < item.quadCount; ++i) out.push_back(list.quads[item.firstQuad + i]);
    }
    return out;
  }

  World world;
  std::unique_ptr<Sprite> picture = render_test::makeSprite(200, 50, 100, {0, 0.5f});
  GameObject* body = nullptr;
  GameObject* upper = nullptr;
  GameObject* fore = nullptr;
  SkinnedSpriteMesh* arm = nullptr;
};

TEST_F(SkinnedMeshTest, AtRestTheSlicesCoverThePictureExactlyOnce) {
  arm->setBones({&upper->transform(), &fore->transform()});
  const auto slices = arm->slices();
  ASSERT_EQ(slices.size(), 2u);
  // Each reaches half the thickness into the other.
  EXPECT_FLOAT_EQ(slices[0].local.xMin(), 0);
  EXPECT_FLOAT_EQ(slices[0].local.xMax(), 1.25f);
  EXPECT_FLOAT_EQ(slices[1].local.xMin(), 0.75f);
  EXPECT_FLOAT_EQ(slices[1].local.xMax(), 2);
  render_test::expectBoundsNear({{1, 0, 0}, {1, 0.25f, 0.1f}}, arm->bounds());

  const DrawList list = buildDrawList(world);
  const auto quads = quadsOf(list);
  ASSERT_EQ(quads.size(), 2u);
  expectVecNear({0, -0.25f, 0}, quads[0].corners[0], 1e-5f, "upper arm's near corner");
  expectVecNear({2, 0.25f, 0}, quads[1].corners[2], 1e-5f, "forearm's far corner");
  // Their parts of the picture meet where the slices do.
  EXPECT_FLOAT_EQ(quads[0].uv[1].x, 0.625f);
  EXPECT_FLOAT_EQ(quads[1].uv[0].x, 0.375f);
  EXPECT_FLOAT_EQ(quads[1].uv[1].x, 1);
}

TEST_F(SkinnedMeshTest, ABentJointTurnsTheSliceOfTheBoneBeyondIt) {
  arm->setBones({&upper->transform(), &fore->transform()});
  fore->transform().setLocalEulerAngles({0, 0, 90});  // the forearm points up
  body->transform().setPosition({3, 1, 0});           // and the whole body moves
  const auto quads = quadsOf(buildDrawList(world));
  ASSERT_EQ(quads.size(), 2u);
  expectVecNear({3, 0.75f, 0}, quads[0].corners[0], 1e-5f, "upper arm stays");
  expectVecNear({4.25f, 1.25f, 0}, quads[0].corners[2], 1e-5f, "upper arm stays");
  // The forearm slice runs from the elbow (4, 1) up to (4, 2), reaching 0.25 below it.
  expectVecNear({4.25f, 0.75f, 0}, quads[1].corners[0], 1e-5f, "forearm bottom-left");
  expectVecNear({3.75f, 2, 0}, quads[1].corners[2], 1e-5f, "forearm top-right");
  render_test::expectBoundsNear({{3.625f, 1.375f, 0}, {0.625f, 0.625f, 0.1f}}, arm->bounds());
}

TEST_F(SkinnedMeshTest, BonesAlongYAndTheOtherWayAlsoBend) {
  // An arm hanging down: the picture is tall, the bones point along -y.
  auto tall = render_test::makeSprite(50, 200, 100, {0.5f, 1});
  arm->setSprite(tall.get());
  upper->transform().setLocalEulerAngles({0, 0, -90});
  arm->setBones({&upper->transform(), &fore->transform()});
  ASSERT_EQ(arm->slices().size(), 2u);
  EXPECT_FLOAT_EQ(arm->slices()[1].local.yMin(), -2);
  EXPECT_FLOAT_EQ(arm->slices()[1].local.yMax(), -0.75f);
  fore->transform().setLocalEulerAngles({0, 0, 90});  // the forearm swings out to +x
  const auto slices = arm->slices();
  const Vec3 hand = slices[1].world.transformPoint({0, -2, 0});
  expectVecNear({1, -1, 0}, hand, 1e-5f, "the hand end follows the forearm");
}

TEST_F(SkinnedMeshTest, WithoutUsableBonesItDrawsWhole) {
  struct Case {
    const char* what;
    bool outOfOrder;
    bool destroyOne;
  };
  for (const Case& c : {Case{"no bones", false, false}, Case{"bones out of order", true, false},
                        Case{"a bone gone", false, true}}) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "no bones") {
      arm->setBones({});
    } else if (c.outOfOrder) {
      GameObject* beyond = world.createObject("beyond", &body->transform());
      beyond->transform().setLocalPosition({1.5f, 0, 0});
      arm->setBones({&upper->transform(), &beyond->transform(), &fore->transform()});
    } else {
      GameObject* extra = world.createObject("extra", &body->transform());
      extra->transform().setLocalPosition({1.5f, 0, 0});
      arm->setBones({&upper->transform(), &extra->transform()});
      world.destroy(extra);
      world.step(0.01f);
    }
    fore->transform().setLocalEulerAngles({0, 0, 45});
    const auto quads = quadsOf(buildDrawList(world));
    ASSERT_EQ(quads.size(), 1u);
    expectVecNear({2, 0.25f, 0}, quads[0].corners[2], 1e-5f, "the whole picture, straight");
  }
}

TEST_F(SkinnedMeshTest, TheRestPoseIsTakenWhenItWakes) {
  World w;
  GameObject* b = w.createObject("b");
  GameObject* root;
  SkinnedSpriteMesh* mesh;
  {
    World::BuildScope build(w);
    root = w.createObject("root", &b->transform());
    GameObject* tip = w.createObject("tip", &root->transform());
    tip->transform().setLocalPosition({1, 0, 0});
    mesh = w.createObject("mesh", &b->transform())->addComponent<SkinnedSpriteMesh>();
    mesh->setSprite(picture.get());
    mesh->setBones({&root->transform(), &tip->transform()});
    root->transform().setLocalEulerAngles({0, 0, 30});  // moved after the bones were set...
  }
  // ...but before it woke: that is the rest pose, drawn straight along the turned bones.
  const auto slices = mesh->slices();
  ASSERT_EQ(slices.size(), 2u);
  expectVecNear({0, 0, 0}, slices[0].world.transformPoint({0, 0, 0}), 1e-5f, "root");
  expectVecNear({2, 0, 0}, slices[1].world.transformPoint({2, 0, 0}), 1e-5f, "unbent");
}

}  // namespace
}  // namespace engine
