/*
 * Checks how a controller file becomes an AnimatorController whose states are its clips, and how
 * parameters and exit times decide which transition applies. Files are written to the scratch
 * content folder and loaded through the AssetStore, which in turn loads the clips they list. The
 * rest covers a clip path used in place of a controller, and the messages for bad files.
 */
#include "engine/anim/animator_controller_loader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/asset_store.h"
#include "tests/engine/anim/animation_files_fixture.h"

namespace engine {
namespace {

// Two clips every controller here can use.
class ControllerFilesTest : public AnimationFilesTest {
 protected:
  // The base SetUp has to be called, as it points the store at the scratch folder and registers
  // the loaders. The clips have no tracks: a controller here needs only their names, which come
  // from the file names.
  void SetUp() override {
    AnimationFilesTest::SetUp();
    write("anim/boat_idle.anim.json", R"({"loop": true, "length": 1})");
    write("anim/boat_ride.anim.json", R"({"length": 4})");
  }
  AnimatorController* load(const std::string& path, std::string& error) {
    return AssetStore::instance().load<AnimatorController>(nlohmann::json(path), error);
  }
};

TEST_F(ControllerFilesTest, LoadsStatesParametersAndTransitions) {
  // The last transition has no "from", so it can apply from any state. IsStarted has no default
  // and so begins false.
  write("anim/boat.controller.json", R"({
    "clips": ["anim/boat_idle.anim.json", "anim/boat_ride.anim.json"],
    "parameters": [{"name": "IsStarted"}, {"name": "Lights", "default": true}],
    "transitions": [
      {"from": "boat_idle", "to": "boat_ride",
       "conditions": [{"parameter": "IsStarted", "value": true}]},
      {"from": "boat_ride", "to": "boat_idle", "exitTime": 1},
      {"to": "boat_idle", "conditions": [{"parameter": "Lights", "value": false}]}
    ]
  })");
  std::string error;
  AnimatorController* c = load("anim/boat.controller.json", error);
  ASSERT_NE(c, nullptr) << error;
  EXPECT_EQ(c->name(), "boat");
  ASSERT_EQ(c->clips().size(), 2u);
  EXPECT_EQ(c->clips()[0]->name(), "boat_idle");
  // States are numbered in the order of the clip list and can be found with the "Base Layer."
  // prefix. The controller's own name, "boat", is not a state.
  EXPECT_EQ(c->findState("Base Layer.boat_ride"), 1);
  EXPECT_EQ(c->findState("boat"), -1);
  ASSERT_EQ(c->parameters().size(), 2u);
  EXPECT_FALSE(c->parameters()[0].defaultValue);
  EXPECT_TRUE(c->parameters()[1].defaultValue);

  // Which transition applies, by state and parameter values (IsStarted, Lights).
  struct Case {
    int state;
    // In the order the parameters are declared.
    std::vector<bool> values;
    float normalizedTime;
    int expectedTo;  // -1: none
  };
  // IsStarted leads from idle to ride at once, as that transition has no exit time. The ride goes
  // back only at normalized time 1, not at 0.5, unless Lights is off, which sends it back even at
  // 0. In the last row Lights is off too, but the state is already idle, and a transition from any
  // state doesn't re-enter its own target.
  for (const Case& k : std::vector<Case>{{0, {false, true}, 0, -1},
                                         {0, {true, true}, 0, 1},
                                         {1, {true, true}, 0.5f, -1},
                                         {1, {true, true}, 1, 0},
                                         {1, {true, false}, 0, 0},
                                         {0, {false, false}, 0, -1}}) {
    const auto* t = c->transitionFrom(k.state, k.values, k.normalizedTime);
    EXPECT_EQ(t ? t->to : -1, k.expectedTo)
        << "state " << k.state << ", IsStarted " << k.values[0] << ", Lights " << k.values[1]
        << ", normalized time " << k.normalizedTime;
  }
}

// An object that plays a single clip needs no controller file: asking for a controller by a clip's
// path gives one whose only state bears the clip's name.
TEST_F(ControllerFilesTest, AClipPathMakesAOneStateController) {
  std::string error;
  AnimatorController* c = load("anim/boat_ride.anim.json", error);
  ASSERT_NE(c, nullptr) << error;
  ASSERT_EQ(c->stateCount(), 1u);
  EXPECT_EQ(c->stateName(0), "boat_ride");
}

TEST_F(ControllerFilesTest, BadControllersGiveAnErrorAndNoController) {
  struct Case {
    const char* data;
    const char* error;
  };
  // A clip that fails to load passes its own message on, behind its index in the list. Clip names
  // must differ because states go by them, and a transition with neither condition nor exit time
  // is refused.
  const Case cases[] = {
      {R"({})", "clips: needs a non-empty list of clip paths"},
      {R"({"clips": ["anim/nope.anim.json"]})",
       "clips[0]: anim/nope.anim.json: cannot be read (No such file or directory)"},
      {R"({"clips": ["anim/boat_idle.anim.json", "anim/boat_idle.anim.json"]})",
       "clips[1]: a second clip named \"boat_idle\""},
      {R"({"clips": ["anim/boat_idle.anim.json"], "parameters": [{"name": "A"}, {"name": "A"}]})",
       "parameters[1]: \"A\" is declared twice"},
      {R"({"clips": ["anim/boat_idle.anim.json"],
           "transitions": [{"from": "nowhere", "to": "boat_idle", "exitTime": 1}]})",
       "transitions[0]: no state \"nowhere\""},
      {R"({"clips": ["anim/boat_idle.anim.json"],
           "transitions": [{"to": "boat_idle",
                            "conditions": [{"parameter": "Go", "value": true}]}]})",
       "transitions[0].conditions[0]: no parameter \"Go\""},
      {R"({"clips": ["anim/boat_idle.anim.json", "anim/boat_ride.anim.json"],
           "transitions": [{"from": "boat_idle", "to": "boat_ride"}]})",
       "transitions[0]: needs a condition or an exit time"},
  };
  for (const Case& c : cases) {
    // The same path is rewritten for each case, so this relies on the store not remembering a
    // failed load; otherwise later cases would not see their own data.
    write("anim/bad.controller.json", c.data);
    std::string error;
    EXPECT_EQ(load("anim/bad.controller.json", error), nullptr) << "input: " << c.data;
    EXPECT_EQ(error, std::string("anim/bad.controller.json: ") + c.error) << "input: " << c.data;
  }
  std::string error;
  EXPECT_EQ(load("anim/absent.controller.json", error), nullptr);
  EXPECT_EQ(error, "anim/absent.controller.json: cannot be read (No such file or directory)");
}

}  // namespace
}  // namespace engine
