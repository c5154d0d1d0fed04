#include "game/interactables/interactable_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/field.h"
#include "engine/core/type_info.h"
#include "engine/scene/scene_loader.h"
#include "tests/game/interactables/interactables_fixture.h"

namespace game::interactables_test {
namespace {

std::vector<std::string> fieldNames(const engine::TypeInfo& type) {
  std::vector<std::string> names;
  for (const auto& f : type.fields) names.push_back(f->name);
  return names;
}

class InteractableTypesTest : public InteractablesTest {
 protected:
  void SetUp() override {
    InteractablesTest::SetUp();
    registerInteractableTypes();
    engine::typeInfoOf<engine::BoxCollider2D>();
  }
};

TEST_F(InteractableTypesTest, InteractableHasItsFieldsInDeclarationOrderAndNamedMethods) {
  const engine::TypeInfo* type = engine::TypeRegistry::instance().find("Interactable");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(fieldNames(*type),
            (std::vector<std::string>{
                "arrayOfAreasToCollideWith", "isAllowToDrag", "isCheckDownwards",
                "isAllowToChangeAnimation", "animationToTrigger", "isAllowToResetAnimationOnTouch",
                "tappingSound", "arrayOfObjectPlacedSounds", "isLoopType", "ClipVolume",
                "myAudioSource", "originalScale", "originalPosition", "lastInteractedWithObject"}));
  for (const char* method :
       {"ResetMe", "StartAction", "EndAction", "InteractedWith", "PlayLoopSound", "StopLoopSound",
        "ChangeMySortingOrderAccordingToWorld"}) {
    EXPECT_NE(type->method(method), nullptr) << method;
  }
  const auto& volume = *type->fields[9];
  EXPECT_EQ(volume.options.min, 0.0f);
  EXPECT_EQ(volume.options.max, 1.0f);
}

TEST_F(InteractableTypesTest, AreaHasItsFieldsInDeclarationOrder) {
  const engine::TypeInfo* type = engine::TypeRegistry::instance().find("PlacingObjectData");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(fieldNames(*type), (std::vector<std::string>{
                                   "isTouchedObjectReset", "isManualMode", "objectForReference_SP",
                                   "objectForReference_SMI", "sortingOrderOfPlacingObject",
                                   "sortingLayerNameOfPlacingObject", "isAutoGet", "arrayOfPoints",
                                   "clipToPlay", "arrayOfObjectPlacedSounds", "isLoopType",
                                   "ClipVolume", "myAudioSource", "myCollider2D"}));
  EXPECT_NE(type->method("StopLoopSound"), nullptr);
  const auto& volume = *type->fields[11];
  EXPECT_EQ(volume.options.min, 0.0f);
  EXPECT_EQ(volume.options.max, 1.0f);
}

// A scene file names the types and fields; what it builds drops like a scene made in code.
TEST_F(InteractableTypesTest, SceneFileBuildsADroppableObjectAndItsArea) {
  constexpr std::string_view kScene = R"({
    "scene": "Kitchen",
    "objects": [
      {"id": "shelf", "name": "Shelf", "position": [0, 0],
       "components": [
         {"type": "BoxCollider2D", "fields": {"size": [4, 1]}},
         {"type": "PlacingObjectData",
          "fields": {"isManualMode": true, "sortingOrderOfPlacingObject": 25,
                     "arrayOfPoints": [{"ref": "spot"}]}}],
       "children": [{"id": "spot", "name": "Spot", "position": [1, 0.25]}]},
      {"id": "cup", "name": "Cup", "position": [-5, 2],
       "components": [
         {"type": "BoxCollider2D"},
         {"type": "Interactable",
          "fields": {"arrayOfAreasToCollideWith": [{"ref": "shelf", "component": "BoxCollider2D"}],
                     "isCheckDownwards": false, "ClipVolume": 0.25}}]}
    ]
  })";
  engine::LoadResult loaded = engine::SceneLoader::loadText(world, kScene, "scene kitchen");
  ASSERT_TRUE(loaded.ok) << loaded.error;
  engine::GameObject* cupObject = world.find("Cup");
  ASSERT_NE(cupObject, nullptr);
  addSprite(*cupObject, 3, 2);
  settle();

  auto* cup = cupObject->getComponent<Interactable>();
  ASSERT_NE(cup, nullptr);
  EXPECT_FALSE(cup->isCheckDownwards);
  EXPECT_FLOAT_EQ(cup->ClipVolume, 0.25f);
  cup->transform().setPosition({0.5f, 0, 0});
  cup->InteractedWith();
  runFor(0.5f);
  EXPECT_EQ(cup->transform().parent(), &world.find("Shelf/Spot")->transform());
  EXPECT_EQ(orders(*cupObject), (std::vector<int>{25}));
}

TEST_F(InteractableTypesTest, SceneFileValueOutOfRangeIsRefused) {
  constexpr std::string_view kScene = R"({
    "scene": "Loud",
    "objects": [{"name": "Radio", "components": [
      {"type": "Interactable", "fields": {"ClipVolume": 3}}]}]
  })";
  engine::LoadResult loaded = engine::SceneLoader::loadText(world, kScene, "scene loud");
  EXPECT_FALSE(loaded.ok);
  EXPECT_NE(loaded.error.find("ClipVolume"), std::string::npos) << loaded.error;
}

}  // namespace
}  // namespace game::interactables_test
