/*
 * Checks the registered descriptions of the interactable types, then loads scene text that depends
 * on them. SetUp() registers the types before each test, and the tests look them up by string in
 * the shared registry, as the scene loader has to. Type, field and method names are thus a
 * contract with saved scenes and the editor: renaming or reordering a member in code means
 * changing the lists here. The last two tests go the whole way from text to a working drop, and to
 * a refused load.
 */
#include "game/interactables/interactable_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/field.h"
#include "engine/core/type_info.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/scene/scene_loader.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/switcher_object.h"
#include "tests/game/interactables/interactables_fixture.h"

namespace game::interactables_test {
namespace {

// Keeps the order in which the fields are stored, so comparing the result with a list checks the
// order as well as the names.
std::vector<std::string> fieldNames(const engine::TypeInfo& type) {
  std::vector<std::string> names;
  for (const auto& f : type.fields) names.push_back(f->name);
  return names;
}

class InteractableTypesTest : public InteractablesTest {
 protected:
  void SetUp() override {
    InteractablesTest::SetUp();
    // Runs before each test while the registry lives as long as the process, so registering the
    // same types again has to be harmless.
    registerInteractableTypes();
    // The result is dropped; the call matters for its effect of making the type known, since the
    // scene text below names BoxCollider2D by string.
    engine::typeInfoOf<engine::BoxCollider2D>();
  }
};

TEST_F(InteractableTypesTest, InteractableHasItsFieldsInDeclarationOrderAndNamedMethods) {
  const engine::TypeInfo* type = engine::TypeRegistry::instance().find("Interactable");
  // Ends the test on a missing type, because the lines below dereference the pointer.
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
  // Index 9 is ClipVolume, counted from zero in the list above. A field inserted before it shifts
  // the index.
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
  // Here ClipVolume is at index 11, because this type has more fields in front of it.
  const auto& volume = *type->fields[11];
  EXPECT_EQ(volume.options.min, 0.0f);
  EXPECT_EQ(volume.options.max, 1.0f);
}

// The editor's view of a type: each field in order, with the heading above it in [brackets], a
// gap as "--", its range, and "hidden" for fields the editor does not show.
std::vector<std::string> editorLayout(const engine::TypeInfo& type) {
  std::vector<std::string> out;
  // The parts of a line come in a fixed order: gap, heading, name, range, hidden. A field with the
  // heading "Angle Based" and limits -360 and 360 becomes "[Angle Based] rotationAngleY
  // -360..360".
  for (const auto& f : type.fields) {
    std::string line;
    if (f->spaceBefore) line += "-- ";
    if (!f->heading.empty()) line += "[" + f->heading + "] ";
    line += f->name;
    // A range is printed only when both ends are set. The ends are cut to whole numbers, so a
    // limit of 0.5 would read as 0.
    if (f->options.min && f->options.max) {
      line +=
          " " + std::to_string(int(*f->options.min)) + ".." + std::to_string(int(*f->options.max));
    }
    if (f->options.hidden) line += " hidden";
    out.push_back(line);
  }
  return out;
}

TEST_F(InteractableTypesTest, DevicesShowTheirFieldsInOrderUnderTheirEditorHeadings) {
  struct Case {
    const char* type;
    std::vector<std::string> layout;
    std::vector<const char*> methods;
  };
  // A heading is attached to the one field it stands above, so the fields that follow in the same
  // group, such as CloseStateImage, carry no mark of their own.
  const Case cases[] = {
      {"LockerObject",
       {"currentState hidden", "arrayOfAreaUnderConsidration", "isToHideAlsoWhenClosed",
        "isWorkingIndependently", "-- isAngleBased", "[Angle Based] rotationAngleY -360..360",
        "[Object Turn Based] OpenStateImage", "CloseStateImage", "isColliderBased",
        "[For Sounds] openingSound", "closingSound"},
       {"OpenTheLocker", "CloseTheLocker", "LockObjects"}},
      {"SwitcherObject",
       {"isParticleSystemBased", "[Object Based] arrayOfToTurnOn",
        "[Particle System Based] arrayOfParticleSystems", "isParticleLoopBased",
        "[For Sounds] tappingSound", "touchCount hidden"},
       {"OnTapDown"}},
      {"StateChangerObject",
       {"isSpriteBased", "arrayOfSpritesToChangeWith", "arrayOfAnimatioinClips",
        "[For Sounds] tappingSound", "touchCount hidden"},
       {"OnTapDown"}},
      {"ObjectGenerator",
       {"[For Objects Holding] arrayOfObjectsHolding", "isObjectToHideAutoAtStart",
        "currentIndexToActive hidden", "[For Generation] instantiationPoint",
        "-- isGenerateInfinite", "isObjectPickWhenClick", "[For Sounds] tappingSound"},
       {"OnTapDown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const engine::TypeInfo* type = engine::TypeRegistry::instance().find(c.type);
    // Leaves the whole test, not just this pass, so the types after a missing one are not examined
    // in that run.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(editorLayout(*type), c.layout);
    for (const char* method : c.methods) EXPECT_NE(type->method(method), nullptr) << method;
  }
}

// The test adds no collider itself and runs no frame: adding the device component must bring the
// collider along at once, a box for the switcher and a polygon for the generator.
TEST_F(InteractableTypesTest, DevicesBringTheCollidersTheyAreTappedOn) {
  engine::GameObject* lamp = world.createObject("lamp");
  lamp->addComponent<SwitcherObject>();
  engine::GameObject* jar = world.createObject("jar");
  jar->addComponent<ObjectGenerator>();
  EXPECT_NE(lamp->getComponent<engine::BoxCollider2D>(), nullptr);
  EXPECT_NE(jar->getComponent<engine::PolygonCollider2D>(), nullptr);
}

// A scene file names the types and fields; what it builds drops like a scene made in code.
TEST_F(InteractableTypesTest, SceneFileBuildsADroppableObjectAndItsArea) {
  // The shelf refers to "spot" before the text defines it, so references have to be resolved after
  // the objects exist. A plain ref gives the object itself, while one with "component" gives that
  // component of it.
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
  // The scene text gives the cup no sprite, so one is added before the first frame, with order 3
  // to make the later change to 25 visible.
  addSprite(*cupObject, 3, 2);
  settle();

  auto* cup = cupObject->getComponent<Interactable>();
  ASSERT_NE(cup, nullptr);
  EXPECT_FALSE(cup->isCheckDownwards);
  EXPECT_FLOAT_EQ(cup->ClipVolume, 0.25f);
  // Puts the cup over the shelf, whose 4 x 1 box spans x from -2 to 2. InteractedWith() then
  // starts the drop, and the half second of frames lets it finish.
  cup->transform().setPosition({0.5f, 0, 0});
  cup->InteractedWith();
  runFor(0.5f);
  // The cup hangs under the point and not under the shelf itself, which shows that the reference
  // in arrayOfPoints was resolved.
  EXPECT_EQ(cup->transform().parent(), &world.find("Shelf/Spot")->transform());
  EXPECT_EQ(orders(*cupObject), (std::vector<int>{25}));
}

// The value 3 is above the field's maximum of 1. The loader must fail and not clamp it, and its
// message must name the field so that the scene's author can find it.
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
