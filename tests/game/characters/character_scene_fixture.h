#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/ui/button.h"
#include "game/characters/character_bar_controller.h"
#include "game/interactables/character_manager.h"
#include "tests/game/input/drag_scene_fixture.h"

namespace game::characters_test {

// A building scene with characters and a character bar built in code. A character is a tree
// as the content has it: a body sprite, one dress object per dress, a head, the arm meshes
// under "SpriteMeshes", and hands under "LeftArm_3" and "RightArm_3" whose first children are
// the points a held object sits on. Every hand is a placing area of its own.
class CharacterSceneTest : public input_test::DragSceneTest {
 protected:
  // Sorting orders of a character's parts as built: 300 to 310 from body to hands.
  static constexpr int kBodyOrder = 300;
  static constexpr int kHandOrder = 310;

  void SetUp() override {
    DragSceneTest::SetUp();
    CharacterBarController::instance = nullptr;
    ItemMover::previousPosition = {};
  }
  void TearDown() override {
    CharacterBarController::instance = nullptr;
    DragSceneTest::TearDown();
  }

  struct Parts {
    CharacterManager* manager = nullptr;
    engine::SkinnedSpriteMesh* leftArm = nullptr;
    engine::SkinnedSpriteMesh* rightArm = nullptr;
    PlacingObjectData* leftHand = nullptr;
    PlacingObjectData* rightHand = nullptr;
    std::vector<engine::GameObject*> dresses;
    engine::Animator* animator = nullptr;
  };

  // A character 1 unit wide and 2 high standing at `position`, wearing dress `worn` of
  // `dressCount`.
  Parts character(const std::string& name, engine::Vec3 position,
                  engine::Transform* parent = nullptr, int dressCount = 3, int worn = 0) {
    engine::World::BuildScope build(world);
    Parts p;
    engine::GameObject* root = world.createObject(name, parent);
    root->setTag("Character");
    root->transform().setPosition(position);
    addSprite(*root, kBodyOrder);
    root->addComponent<engine::BoxCollider2D>()->setSize({1, 2});
    p.animator = addAnimator(*root, {animation("idle"), animation("wave")});
    p.manager = root->addComponent<CharacterManager>();
    for (int i = 0; i < dressCount; ++i) {
      engine::GameObject* dress = spritePart(*root, 302, i == worn);
      dress->setName("Dress" + std::to_string(i));
      p.dresses.push_back(dress);
      p.manager->arrayOfDress.push_back(dress);
    }
    spritePart(*root, 304)->setName("Head");
    engine::GameObject* meshes = world.createObject("SpriteMeshes", &root->transform());
    p.leftArm = arm(*meshes, "LeftArm_2", 306);
    p.rightArm = arm(*meshes, "RightArm_2", 308);
    p.leftHand = handUnder(*root, "LeftArm_3", name + "LeftHand", {-0.6f, 0, 0});
    p.rightHand = handUnder(*root, "RightArm_3", name + "RightHand", {0.6f, 0, 0});
    p.manager->AutoGetParts = true;
    return p;
  }

  // The bar under the camera (made with the rig if there is none yet) with `points` standing points
  // `spacing` apart, `width` units wide and 2 high; characters can be put on its points with
  // characterOnPoint().
  CharacterBarController* bar(int points, float width = 20, float spacing = 2) {
    if (!cameraObject) buildRig();
    engine::World::BuildScope build(world);
    barObject = world.createObject("CharacterBar", &cameraObject->transform());
    barObject->transform().setLocalPosition({0, -6, -CameraController::kCameraDepth});
    auto* picture = barObject->addComponent<engine::SpriteRenderer>();
    picture->setSprite(rectSprite(width, 2));
    for (int i = 0; i < points; ++i) {
      engine::GameObject* point =
          world.createObject("StandingPoint" + std::to_string(i), &barObject->transform());
      point->transform().setLocalPosition({(float(i) - float(points - 1) / 2) * spacing, 0, 0});
    }
    button = world.createObject("BarButton")->addComponent<engine::Button>();
    auto* b = barObject->addComponent<CharacterBarController>();
    b->isAutoGetStandingPoints = true;
    b->MakeScalingUpFactor_CharacterScale = true;
    b->characterPanelTransform = &button->transform();
    b->ButtonYPositionWithHiddenPanel = 0;
    b->ButtonYPositionWithShowingPanel = 160;
    return b;
  }
  Parts characterOnPoint(const std::string& name, int point) {
    Parts p = character(name, {}, barObject->transform().child(size_t(point)));
    p.manager->transform().setLocalPosition(engine::Vec3::zero());
    return p;
  }
  // Lets both the bar's first closing and an opening finish.
  void openBar(CharacterBarController& b) {
    runFor(1);
    b.PanelButtonFunction();
    runFor(1);
  }

  engine::Transform& point(int i) { return *barObject->transform().child(size_t(i)); }
  std::string onPoint(int i) {
    engine::Transform& p = point(i);
    std::string names;
    for (engine::Transform* c : p.children())
      names += (names.empty() ? "" : "+") + c->gameObject().name();
    return names;
  }

  engine::GameObject* barObject = nullptr;
  engine::Button* button = nullptr;

 private:
  engine::SkinnedSpriteMesh* arm(engine::GameObject& meshes, const std::string& name, int order) {
    engine::GameObject* a = world.createObject(name, &meshes.transform());
    auto* mesh = a->addComponent<engine::SkinnedSpriteMesh>();
    mesh->setSprite(sprite(0.3f));
    mesh->setSortingOrder(order);
    return mesh;
  }
  PlacingObjectData* handUnder(engine::GameObject& root, const std::string& wristName,
                               const std::string& handName, engine::Vec3 local) {
    engine::GameObject* wrist = world.createObject(wristName, &root.transform());
    wrist->transform().setLocalPosition(local);
    engine::GameObject* hand = world.createObject(handName, &wrist->transform());
    addSprite(*hand, kHandOrder, 0.3f);
    hand->addComponent<engine::BoxCollider2D>()->setSize({0.4f, 0.4f});
    auto* area = hand->addComponent<PlacingObjectData>();
    area->isManualMode = true;
    area->sortingOrderOfPlacingObject = kHandOrder + 1;
    engine::GameObject* hold = world.createObject(handName + "Hold", &hand->transform());
    area->arrayOfPoints.push_back(hold);
    return area;
  }
};

}  // namespace game::characters_test
