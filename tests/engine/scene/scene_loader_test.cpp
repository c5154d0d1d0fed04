/*
 * Checks that scene JSON becomes live objects in a World, and that JSON which cannot be loaded
 * gives one error line and changes nothing. A typical test loads a fixture scene, or one written
 * to a scratch folder, then walks from named objects to their children, components and references
 * and compares them with known values. Templates are covered as hidden originals, as copies made
 * at run time and as copies placed by a scene. A table of bad files feeds one parameterised test,
 * which loads a good scene first so that it can prove the bad one left it alone.
 */
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/log.h"
#include "engine/scene/loaded_scene.h"
#include "tests/engine/scene/scene_fixtures.h"

namespace engine {
namespace {

using namespace scene_fixtures;

// GoogleTest builds a new fixture object for each test, so a world is not carried over from one
// test to the next. Within one test, a second load adds to the objects already there.
class SceneLoaderTest : public SceneTest {
 protected:
  LoadResult loadFixture(const std::string& name) {
    // The brackets matter: "/" binds tighter than "+", and a path cannot be added to a string.
    // "Beta" becomes scenes/Beta.json below the fixture content folder.
    return SceneLoader::load(world, fixtureContent() / "scenes" / (name + ".json"));
  }
  Component* componentOf(const char* path, const char* type) {
    GameObject* go = world.find(path);
    if (!go) return nullptr;
    for (const auto& c : go->components()) {
      if (c->typeName() == type) return c.get();
    }
    return nullptr;
  }
  World world;
};

TEST_F(SceneLoaderTest, BuildsObjectsTransformsAndFields) {
  LoadResult r = loadFixture("Beta");
  // Stops the test on a failed load and prints the loader's message, since the lookups below would
  // only give null pointers.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(world.system<LoadedScene>().name(), "Beta");

  GameObject* camera = world.find("Main Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->tag(), "MainCamera");
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));

  GameObject* sofa = world.find("Room/Sofa");
  ASSERT_NE(sofa, nullptr);
  // Going up from Sofa checks two things at once: that Room is its parent and that Room was put on
  // layer 8.
  EXPECT_EQ(sofa->transform().parent()->gameObject().layer(), 8);
  // 1.5, -2 and 1.25 are exact in binary, so these vectors can be compared with ==. The angle is
  // given a tolerance of 0.001 for rounding.
  EXPECT_EQ(sofa->transform().localPosition(), (Vec3{1.5f, -2, 0}));
  EXPECT_NEAR(sofa->transform().localEulerAngles().z, 30, 1e-3);
  EXPECT_EQ(sofa->transform().localScale(), (Vec3{1.25f, 1.25f, 1.25f}));
  auto* picture = sofa->getComponent<FixturePicture>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->sortingOrder, 3);
  EXPECT_FLOAT_EQ(picture->color.a, 0.5f);
  ASSERT_TRUE(picture->picture);
  EXPECT_EQ(picture->picture->name(), "sofa");
  EXPECT_FALSE(picture->picture->placeholder);

  // Inactive objects exist but are not found by name.
  EXPECT_EQ(world.find("Room/Lamp"), nullptr);
  GameObject* room = world.find("Room");
  // Room itself is active, so it can be found by name and its children reached by index: 0 is the
  // sofa, 1 the lamp and 2 the toy. The later tests on Beta depend on this order too.
  GameObject* lamp = &room->transform().child(1)->gameObject();
  EXPECT_EQ(lamp->name(), "Lamp");
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FALSE(lamp->getComponent<FixturePicture>()->enabled());
  EXPECT_EQ(lamp->transform().localScale(), (Vec3{2, 1, 1}));

  GameObject* toy = &room->transform().child(2)->gameObject();
  EXPECT_EQ(toy->layer(), 9);
  EXPECT_NEAR(toy->transform().localEulerAngles().z, 270, 1e-3);
  // A missing picture is drawn as a placeholder by its loader; that is not an error.
  EXPECT_TRUE(toy->getComponent<FixturePicture>()->picture->placeholder);
  auto deriveds = toy->getComponents<FixtureDerived>();
  // Both entries are indexed next, so a wrong count has to stop the test here.
  ASSERT_EQ(deriveds.size(), 2u);
  EXPECT_EQ(deriveds[0]->value, 4);  // inherited field
  EXPECT_EQ(deriveds[1]->extra, 2);
}

// Covers how one JSON reference turns into different pointers depending on the field that holds
// it: target receives the object, anchor its transform, and picture, base and any a component of
// the object. Fields with plain values are checked on the same component.
TEST_F(SceneLoaderTest, ReferencesResolveForwardAndByKind) {
  ASSERT_TRUE(loadFixture("Beta").ok);
  auto* link = world.find("Main Camera")->getComponent<FixtureLink>();
  ASSERT_NE(link, nullptr);
  GameObject* room = world.find("Room");
  GameObject* sofa = &room->transform().child(0)->gameObject();
  GameObject* lamp = &room->transform().child(1)->gameObject();
  GameObject* toy = &room->transform().child(2)->gameObject();

  // The camera comes before the lamp, so the lamp does not exist yet when the camera is built.
  // References can only be filled in once the objects they name have been made.
  EXPECT_EQ(link->target.get(), lamp);  // declared later in the file
  EXPECT_EQ(link->anchor.get(), &sofa->transform());
  EXPECT_EQ(link->picture.get(), sofa->getComponent<FixturePicture>());
  // The toy's first component is a picture; the field takes the first that fits.
  EXPECT_EQ(link->base.get(), toy->getComponents<FixtureDerived>()[0]);
  EXPECT_EQ(link->any.get(), sofa->getComponent<FixturePicture>());
  ASSERT_EQ(link->list.size(), 3u);
  EXPECT_EQ(link->list[0].get(), sofa);
  // An empty entry keeps its place, so the list stays three long and the lamp stays at index 2
  // instead of moving up.
  EXPECT_EQ(link->list[1].get(), nullptr);
  EXPECT_EQ(link->list[2].get(), lamp);
  EXPECT_FLOAT_EQ(link->speed, 2.5f);
  EXPECT_EQ(link->offset, (Vec2{0.1f, -0.2f}));
  EXPECT_EQ(link->mode, FixtureMode::Run);
  // 0x88 is 136, and 136 / 255 is about 0.533: colour bytes are scaled so that 255 becomes 1.
  EXPECT_FLOAT_EQ(link->tint.g, float(0x88) / 255);
  EXPECT_EQ(link->label, "hello");
  EXPECT_TRUE(link->loop);
  ASSERT_TRUE(link->pop);
  EXPECT_EQ(link->pop->name(), "pop");
}

TEST_F(SceneLoaderTest, ComponentIdsAndNamedComponents) {
  ScratchFolder scratch;
  // Both references point forward, from A to B. "second" is the id of a component, so base gets
  // that component directly, while any names the object b and adds the type it wants from it.
  auto file = scratch.write("ids.json", R"({
    "scene": "Ids",
    "objects": [
      {"id": "a", "name": "A", "components": [
        {"type": "FixtureLink", "fields": {"base": {"ref": "second"}, "any": {"ref": "b", "component": "FixtureBase"}}}]},
      {"id": "b", "name": "B", "components": [
        {"type": "FixtureDerived"},
        {"type": "FixtureBase", "id": "second"}]}
    ]})");
  LoadResult r = SceneLoader::load(world, file);
  ASSERT_TRUE(r.ok) << r.error;
  auto* link = world.find("A")->getComponent<FixtureLink>();
  GameObject* b = world.find("B");
  // Index 1 is the plain FixtureBase. Had the id been ignored and the first fitting component
  // taken, this would be the FixtureDerived at index 0.
  EXPECT_EQ(link->base.get(), b->components()[1].get());
  // Named by type, the exact type wins over a derived one listed first.
  EXPECT_EQ(link->any.get(), b->components()[1].get());
}

// The awake counter is static and so outlives a single test; the exact counts here need it to be
// zero when the test starts.
TEST_F(SceneLoaderTest, ObjectsWakeOnceAfterTheLoadAndNotWhileChecking) {
  ASSERT_TRUE(loadFixture("Alpha").ok);
  EXPECT_EQ(FixtureProbe::awakes, 1);
  // A check goes through the same file but must leave no trace: the awake count stays at 1, and
  // the world keeps just the two objects that the load made.
  EXPECT_TRUE(SceneLoader::check(fixtureContent() / "scenes/Alpha.json").ok);
  EXPECT_EQ(FixtureProbe::awakes, 1);
  EXPECT_EQ(world.objectCount(), 2u);
}

// Follows the Coin template from its hidden state to two live copies. A copy has to be complete in
// itself, while its links to the rest of the scene must still lead there.
TEST_F(SceneLoaderTest, TemplatesAreHiddenAndCopiesPointIntoThemselves) {
  ASSERT_TRUE(loadFixture("Beta").ok);
  EXPECT_EQ(FixtureProbe::awakes, 0);  // the template's probe sleeps on its shelf
  EXPECT_EQ(world.find("Coin"), nullptr);
  // Coin and the star template each hold a FixtureLink as well, yet only the camera's is counted:
  // searches by type leave templates out.
  EXPECT_EQ(world.findObjectsOfType<FixtureLink>(true).size(), 1u);

  auto* link = world.find("Main Camera")->getComponent<FixtureLink>();
  ASSERT_TRUE(link->spawn);
  GameObject* sofa = &world.find("Room")->transform().child(0)->gameObject();
  std::vector<GameObject*> copies;
  for (int i = 0; i < 2; ++i) copies.push_back(world.instantiate(*link->spawn));
  // One awake per copy. The template's own probe still sleeps, otherwise the count would be 3.
  EXPECT_EQ(FixtureProbe::awakes, 2);
  for (GameObject* copy : copies) {
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->tag(), "coins");
    auto* copyLink = copy->getComponent<FixtureLink>();
    ASSERT_NE(copyLink, nullptr);
    ASSERT_EQ(copy->transform().childCount(), 1u);
    // The rule checked below: a pointer to something inside the template is moved to the matching
    // object in the copy, and a pointer to something outside it is kept. Without the first half,
    // both coins would share the template's hidden child.
    GameObject* shine = &copy->transform().child(0)->gameObject();
    EXPECT_EQ(copyLink->target.get(), shine);               // inside the copy
    EXPECT_EQ(copyLink->spawn.get(), copy);                 // the template's own root
    EXPECT_EQ(copyLink->anchor.get(), &sofa->transform());  // outside: kept
    EXPECT_EQ(shine->transform().position(), (Vec3{0, 0.5f, 0}));
  }
  // Two calls must give two separate objects, not the same one twice.
  EXPECT_NE(copies[0], copies[1]);
  // The template itself is untouched.
  auto* templateLink = link->spawn->getComponent<FixtureLink>();
  // If instantiate had redirected the references in the template instead of in the copy, this
  // target would now be a child of one of the coins.
  EXPECT_EQ(templateLink->target.get(), &link->spawn->transform().child(0)->gameObject());
}

TEST_F(SceneLoaderTest, TemplateFilesAreBuiltOnceAndKept) {
  ASSERT_TRUE(loadFixture("Beta").ok);
  auto* link = world.find("Main Camera")->getComponent<FixtureLink>();
  ASSERT_TRUE(link->fileTemplate);
  GameObject* star = link->fileTemplate.get();
  EXPECT_EQ(star->name(), "Star");
  // Templates from files are looked up by the path as the scene writes it, relative to the content
  // folder, and the lookup returns the very object the field points to.
  EXPECT_EQ(world.system<LoadedScene>().fileTemplate("templates/star.json"), star);

  GameObject* copy = world.instantiate(*star);
  // The remapping of inner references holds for templates from files just as for those declared in
  // the scene.
  EXPECT_EQ(copy->getComponent<FixtureLink>()->target.get(),
            &copy->transform().child(0)->gameObject());

  // A second scene naming the same file shares the template.
  ASSERT_TRUE(loadFixture("Beta").ok);
  // SceneLoader does not remove the first Beta, which is why there are two cameras. The newest
  // link comes last, so back() belongs to the second camera.
  auto links = world.findObjectsOfType<FixtureLink>();
  ASSERT_EQ(links.size(), 3u);  // the copy and two cameras
  EXPECT_EQ(links.back()->fileTemplate.get(), star);
}

TEST_F(SceneLoaderTest, AScenePlacesCopiesOfATemplateFileAndReachesIntoThem) {
  ScratchFolder scratch;
  // Two stars are placed from one file with different overrides: left gets a name, tag and
  // position, right is inactive and has one field of its existing FixtureLink set. Watcher then
  // reaches into left by a path and refers to right as a whole.
  auto file = scratch.write("scenes/sky.json", R"({"scene": "Sky", "objects": [
      {"id": "moon", "name": "Moon"},
      {"id": "left", "template": "templates/star.json", "name": "LeftStar", "position": [-3, 2],
       "tag": "shiny"},
      {"id": "right", "template": "templates/star.json", "position": [3, 2], "active": false,
       "components": [{"type": "FixtureLink", "fields": {"anchor": {"ref": "moon"}}}]},
      {"name": "Watcher", "components": [{"type": "FixtureLink", "fields": {
        "target": {"ref": "left", "path": "Glow"}, "list": [{"ref": "right"}]}}]}]})");
  LoadResult r = SceneLoader::load(world, file);
  ASSERT_TRUE(r.ok) << r.error;
  GameObject* left = world.find("LeftStar");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->tag(), "shiny");
  EXPECT_EQ(left->transform().position(), (Vec3{-3, 2, 0}));
  // Each copy's own reference points into that copy.
  GameObject* leftGlow = &left->transform().child(0)->gameObject();
  EXPECT_EQ(left->getComponent<FixtureLink>()->target.get(), leftGlow);
  // The root sits at (-3, 2) and Glow ends up at (-3, 3), one unit above it: moving the copy takes
  // its child along.
  EXPECT_EQ(leftGlow->transform().position(), (Vec3{-3, 3, 0}));
  EXPECT_EQ(left->getComponent<FixtureLink>()->anchor.get(), nullptr) << "only the right one";

  auto* watcher = world.find("Watcher")->getComponent<FixtureLink>();
  EXPECT_EQ(watcher->target.get(), leftGlow);
  ASSERT_EQ(watcher->list.size(), 1u);
  // The right star is inactive and so cannot be found by name; the watcher's reference is the way
  // to reach it.
  GameObject* right = watcher->list[0].get();
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->name(), "Star") << "the template's name unless the scene gives one";
  EXPECT_FALSE(right->activeSelf());
  EXPECT_EQ(right->getComponent<FixtureLink>()->anchor.get(), &world.find("Moon")->transform());
  // Setting anchor from the scene must not disturb the other fields of that component, so target
  // still points to the copy's own child.
  EXPECT_EQ(right->getComponent<FixtureLink>()->target.get(),
            &right->transform().child(0)->gameObject());
  // The template file itself stays on its shelf, untouched.
  GameObject* star = world.system<LoadedScene>().fileTemplate("templates/star.json");
  ASSERT_NE(star, nullptr);
  // The anchor given to the right star must land on that copy alone. Written to the shared
  // template, it would show up in later copies as well.
  EXPECT_EQ(star->getComponent<FixtureLink>()->anchor.get(), nullptr);
}

// --- files that do not load ---------------------------------------------------------------

struct BadFile {
  // Appears in failure messages and, by way of caseName, in the name of the test, so it has to be
  // unique within the table.
  std::string what;
  // Being a std::string, it can carry a NUL byte in the middle of the text.
  std::string text;
  std::string error;  // after "scene <file>: "
};

// One root object with `levels` objects nested below it, each the only child of the one above.
std::string nestedChildren(int levels) {
  // For levels = 1 the result is L0 holding L1, whose own children list is empty.
  std::string text = R"({"scene": "X", "objects": [)";
  // Each turn opens an object and a list, on top of the two already open. L0 to L126 thus reach a
  // depth of 2 + 2 * 127 = 256, the limit for the parser. Their text takes 27 + 10 * 28 + 90 * 29
  // + 27 * 30 = 3727 characters, so the brace of L127, at column 3728, is the first one too deep.
  for (int i = 0; i <= levels; ++i) {
    text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
  }
  // Must run exactly as often as the loop above, or the JSON would be refused for its brackets and
  // not for its depth.
  for (int i = 0; i <= levels; ++i) text += "]}";
  return text + "]}";
}

// Where the object at `level` below the root sits, as the loader names it.
std::string nestedPlace(int level) {
  // Level 1 gives: objects[0] "L0" > children[0] "L1". The index is always 0 because each object
  // has a single child.
  std::string place = R"(objects[0] "L0")";
  for (int i = 1; i <= level; ++i) place += R"( > children[0] "L)" + std::to_string(i) + R"(")";
  return place;
}

// Left open on purpose: a case adds one more key with its value and then closes the object, the
// list and the scene with }]}.
const std::string kSofaAt = R"({"scene": "X", "objects": [{"name": "Sofa", )";
// Also left open: a case adds the whole fields object and closes the component, its list, the toy,
// the object list and the scene with }]}]}.
const std::string kToyWith =
    R"({"scene": "X", "objects": [{"name": "Toy", "components": [{"type": "FixtureLink", "fields": )";

// 1e39 fits a double, so it passes the JSON parser and has to be caught on the way to a float,
// with its place named; 7e777 fits neither and already fails in the parser. In the oversized case
// the 8 << 20 filler characters alone make exactly 8 MiB, and the text around them tips it over.
// The two strings above must stay defined before this table, which is built from them at start-up.
const BadFile kBadFiles[] = {
    {"children nested too deep", nestedChildren(100),
     nestedPlace(65) + ": children nested deeper than 64 levels"},
    // About 23,000 levels overflowed the stack of the recursive build (1,800 under ASan).
    {"lists nested far too deep", nestedChildren(30000),
     "line 1, column 3728: not valid JSON (lists and objects nested deeper than 256 levels)"},
    {"a NUL byte and more after it",
     std::string(R"({"scene": "X", "objects": []})") + '\0' + R"(, "templates": 3})",
     "line 1, column 30: not valid JSON (a NUL byte)"},
    {"file too large",
     R"({"scene": "X", "objects": [], "//": ")" + std::string(8 << 20, 'x') + "\"}",
     "too large (more than 8 MiB)"},
    {"position beyond a float", kSofaAt + R"("position": [1e39, 0]}]})",
     "objects[0] \"Sofa\" > position: number too large for a float (at most about 3.4e38)"},
    {"rotation beyond a float", kSofaAt + R"("rotation": -1e39}]})",
     "objects[0] \"Sofa\" > rotation: number too large for a float (at most about 3.4e38)"},
    {"euler rotation beyond a float", kSofaAt + R"("rotation": [0, 0, 3.5e38]}]})",
     "objects[0] \"Sofa\" > rotation: number too large for a float (at most about 3.4e38)"},
    {"scale beyond a float", kSofaAt + R"("scale": [1, 1e300]}]})",
     "objects[0] \"Sofa\" > scale: number too large for a float (at most about 3.4e38)"},
    {"float field beyond a float", kToyWith + R"({"speed": 1e39}}]}]})",
     "objects[0] \"Toy\" > components[0] FixtureLink > field \"speed\": number too large for a "
     "float (at most about 3.4e38)"},
    {"vector field beyond a float", kToyWith + R"({"offset": [0, -1e39]}}]}]})",
     "objects[0] \"Toy\" > components[0] FixtureLink > field \"offset\": number too large for a "
     "float (at most about 3.4e38)"},
    {"bad JSON",
     "{\n  \"scene\": \"X\",\n  \"objects\": [\n    {\"name\": \"Sofa\" \"tag\": \"a\"}\n  ]\n}",
     "line 4, column 25: not valid JSON ("},
    {"number too large for any type", R"({"scene": "X", "objects": [], "x": 7e777})",
     "not valid JSON (a number is out of range)"},
    {"no scene name", R"({"objects": []})", "expected \"scene\": the scene's name"},
    {"unknown top-level key", R"({"scene": "X", "objets": []})", "unknown key \"objets\""},
    {"unknown object key", R"({"scene": "X", "objects": [{"name": "Sofa", "postion": [1, 2]}]})",
     "objects[0] \"Sofa\": unknown key \"postion\""},
    {"bad position", R"({"scene": "X", "objects": [{"name": "Sofa", "position": [1]}]})",
     "objects[0] \"Sofa\" > position: expected [x, y] or [x, y, z]"},
    {"unknown layer", R"({"scene": "X", "objects": [{"name": "Sofa", "layer": "Floor"}]})",
     "objects[0] \"Sofa\" > layer: unknown layer \"Floor\""},
    {"unknown component type",
     R"({"scene": "X", "objects": [{"name": "A"}, {"name": "B"}, {"name": "Sofa", "components": [{"type": "SpriteRendrer"}]}]})",
     "objects[2] \"Sofa\" > components[0] SpriteRendrer: unknown component type \"SpriteRendrer\""},
    {"field of the wrong kind",
     R"({"scene": "X", "objects": [{"name": "A"}, {"name": "B"}, {"name": "Sofa", "components": [{"type": "FixturePicture", "fields": {"sortingOrder": "three"}}]}]})",
     "objects[2] \"Sofa\" > components[0] FixturePicture > field \"sortingOrder\": expected a "
     "whole number"},
    {"value out of range",
     R"({"scene": "X", "objects": [{"name": "Toy", "components": [{"type": "FixtureDerived", "fields": {"extra": 11}}]}]})",
     "objects[0] \"Toy\" > components[0] FixtureDerived > field \"extra\": value out of its range"},
    {"unknown field",
     R"({"scene": "X", "objects": [{"name": "Sofa", "components": [{"type": "FixturePicture", "fields": {"sortingOrdr": 3}}]}]})",
     "objects[0] \"Sofa\" > components[0] FixturePicture: unknown field \"sortingOrdr\""},
    {"dangling reference",
     R"({"scene": "X", "objects": [{"name": "Sofa", "components": [{"type": "FixtureLink", "fields": {"target": {"ref": "nobody"}}}]}]})",
     "objects[0] \"Sofa\" > components[0] FixtureLink > field \"target\": reference to unknown id "
     "\"nobody\""},
    {"reference in a list",
     R"({"scene": "X", "objects": [{"id": "a", "name": "A", "components": [{"type": "FixtureLink", "fields": {"list": [{"ref": "a"}, {"ref": "b"}]}}]}]})",
     "objects[0] \"A\" > components[0] FixtureLink > field \"list\": reference to unknown id "
     "\"b\""},
    {"no component of the field's type",
     R"({"scene": "X", "objects": [{"id": "a", "name": "A", "components": [{"type": "FixturePicture"}, {"type": "FixtureLink", "fields": {"base": {"ref": "a"}}}]}]})",
     "objects[0] \"A\" > components[1] FixtureLink > field \"base\": \"a\" has no component of "
     "type FixtureBase"},
    {"component of another type",
     R"({"scene": "X", "objects": [{"name": "A", "components": [{"type": "FixturePicture", "id": "pic"}, {"type": "FixtureLink", "fields": {"base": {"ref": "pic"}}}]}]})",
     "objects[0] \"A\" > components[1] FixtureLink > field \"base\": \"pic\" is not a FixtureBase"},
    {"duplicate id",
     R"({"scene": "X", "objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})",
     "objects[1] \"B\": duplicate id \"a\" (already used by objects[0] \"A\")"},
    {"missing asset",
     R"({"scene": "X", "objects": [{"name": "Radio", "components": [{"type": "FixtureLink", "fields": {"pop": "sounds/missing.sound"}}]}]})",
     "objects[0] \"Radio\" > components[0] FixtureLink > field \"pop\": missing asset "
     "\"sounds/missing.sound\" (no such file)"},
    {"error in a child",
     R"({"scene": "X", "objects": [{"name": "Sofa", "children": [{"name": "Leg"}, {"name": "Cushion", "components": [{"type": "FixturePicture", "fields": {"color": 3}}]}]}]})",
     "objects[0] \"Sofa\" > children[1] \"Cushion\" > components[0] FixturePicture > field "
     "\"color\": expected an array of 3 to 4 numbers"},
    {"error in a template",
     R"({"scene": "X", "objects": [], "templates": {"Coin": {"components": [{"type": "FixtureLink", "fields": {"speed": true}}]}}})",
     "templates \"Coin\" > components[0] FixtureLink > field \"speed\": expected a number"},
    {"unknown template",
     R"({"scene": "X", "objects": [{"name": "Spawner", "components": [{"type": "FixtureLink", "fields": {"spawn": {"template": "Coin"}}}]}]})",
     "objects[0] \"Spawner\" > components[0] FixtureLink > field \"spawn\": unknown template "
     "\"Coin\""},
    {"placed template named like a scene template",
     R"({"scene": "X", "objects": [{"template": "Star"}]})",
     "objects[0] > template: expected the path of a template file, like templates/mia.json"},
    {"placed template that does not exist",
     R"({"scene": "X", "objects": [{"template": "templates/comet.json"}]})",
     "objects[0] > template: template "},
    {"placed template with children of its own",
     R"({"scene": "X", "objects": [{"template": "templates/star.json", "children": []}]})",
     "objects[0]: unknown key \"children\""},
    {"placed template lacks the component",
     R"({"scene": "X", "objects": [{"template": "templates/star.json", "components": [{"type": "FixturePicture", "fields": {}}]}]})",
     "objects[0] > components[0] FixturePicture: the template has no FixturePicture to set "
     "fields of"},
    {"a path to nothing",
     R"({"scene": "X", "objects": [{"id": "s", "template": "templates/star.json"}, {"name": "W", "components": [{"type": "FixtureLink", "fields": {"target": {"ref": "s", "path": "Halo"}}}]}]})",
     "objects[1] \"W\" > components[0] FixtureLink > field \"target\": \"s\" has nothing at the "
     "path \"Halo\""},
};

class SceneLoaderBadFileTest : public SceneLoaderTest,
                               public ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneLoaderBadFileTest, GivesOneClearErrorAndLeavesTheWorldAsItWas) {
  // One case per run. Alpha is loaded first so that there is something to lose, and its object and
  // awake counts are noted before the bad file is tried.
  const BadFile& bad = GetParam();
  ASSERT_TRUE(loadFixture("Alpha").ok);
  const size_t objectsBefore = world.objectCount();
  const int awakesBefore = FixtureProbe::awakes;
  ScratchFolder scratch;
  auto file = scratch.write("bad.json", bad.text);

  LoadResult r = SceneLoader::load(world, file);

  EXPECT_FALSE(r.ok) << bad.what;
  // rfind with position 0 can only match at the very start, so this is a prefix test. Cases may
  // therefore stop short of text that varies, such as the parser's own words after "not valid JSON
  // (".
  EXPECT_EQ(r.error.rfind("scene " + file.generic_string() + ": " + bad.error, 0), 0u)
      << bad.what << "\n  expected: scene " << file.generic_string() << ": " << bad.error
      << "\n  actual:   " << r.error;
  // Holds even for the case whose JSON spans several lines.
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  EXPECT_LT(r.error.size(), 4096u) << "one clear line, not the file echoed back";
  EXPECT_EQ(world.objectCount(), objectsBefore) << bad.what;
  EXPECT_NE(world.find("Room/Sofa"), nullptr) << bad.what;
  EXPECT_EQ(world.system<LoadedScene>().name(), "Alpha");
  // An object from the bad file that had been woken before the error was found would raise this
  // count.
  EXPECT_EQ(FixtureProbe::awakes, awakesBefore);
  // The running scene goes on.
  world.step(0.02f);
  EXPECT_NE(world.find("Room/Sofa"), nullptr) << bad.what;
}

std::string caseName(const ::testing::TestParamInfo<BadFile>& param) {
  std::string name = param.param.what;
  for (char& ch : name) {
    // Test names may hold only letters, digits and underscores: "bad JSON" becomes "bad_JSON". The
    // cast is needed because isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderBadFileTest, ::testing::ValuesIn(kBadFiles), caseName);

TEST_F(SceneLoaderTest, ABadTemplateFileIsNamedInsideTheSceneError) {
  ScratchFolder scratch;
  // Template paths are resolved against the content folder, so it has to point at the scratch
  // folder before the scene is loaded.
  useContent(scratch.path());
  // No object in this template has the id "shine", so the template fails on its own, whatever
  // scene uses it.
  scratch.write(
      "templates/coin.json",
      R"({"name": "Coin", "components": [{"type": "FixtureLink", "fields": {"target": {"ref": "shine"}}}]})");
  auto file = scratch.write("scenes/x.json", R"({"scene": "X", "objects": [
      {"name": "Spawner", "components": [{"type": "FixtureLink", "fields": {"spawn": {"template": "templates/coin.json"}}}]}]})");
  LoadResult r = SceneLoader::load(world, file);
  ASSERT_FALSE(r.ok);
  // The message is nested: first the scene file and the field that asked for the template, then
  // the template file and the place inside it. The second half counts from the template's root,
  // hence no objects[0] there.
  EXPECT_EQ(
      r.error,
      "scene " + file.generic_string() +
          ": objects[0] \"Spawner\" > components[0] FixtureLink > field \"spawn\": template " +
          (scratch.path() / "templates/coin.json").generic_string() +
          ": components[0] FixtureLink > field \"target\": reference to unknown id \"shine\"");
  EXPECT_EQ(world.objectCount(), 0u);
  // A template that failed is not kept, so a later lookup cannot hand out a half-built one.
  EXPECT_EQ(world.system<LoadedScene>().fileTemplate("templates/coin.json"), nullptr);

  EXPECT_FALSE(SceneLoader::checkTemplate("templates/coin.json").ok);
  EXPECT_FALSE(SceneLoader::checkTemplate("../outside.json").ok);
}

TEST_F(SceneLoaderTest, AnUnreadableFileIsNamed) {
  LoadResult r = SceneLoader::load(world, "no/such/scene.json");
  ASSERT_FALSE(r.ok);
  // The path is printed as it was passed in. The reason in brackets is left out of the comparison,
  // so only the start is fixed.
  EXPECT_EQ(r.error.rfind("scene no/such/scene.json: cannot be read (", 0), 0u) << r.error;
}

}  // namespace
}  // namespace engine
