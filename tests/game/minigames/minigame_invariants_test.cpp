// The rules the monkey checks in the shop's games, each broken on purpose: the rule names
// itself and the object, and the game as built breaks none.
#include "game/minigames/minigame_invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/sprite_renderer.h"
#include "game/invariants.h"
#include "game/minigames/maching_shapes.h"
#include "game/minigames/maching_shapes_drag.h"
#include "tests/game/minigames/minigames_fixture.h"

namespace game::minigames_test {
namespace {

struct BrokenCase {
  const char* what;
  std::function<void()> breakIt;
  bool settled;
  const char* object;  // "" when nothing should fail
};

class MinigameInvariantsTest : public MinigamesTest {
 protected:
  void SetUp() override {
    MinigamesTest::SetUp();
    registerMinigameInvariants();
  }
  void clearStage() {
    for (auto* root : std::vector<engine::Transform*>(world.roots())) {
      if (&root->gameObject() != &camera->gameObject() && root->gameObject().name() != "Sound")
        world.destroy(&root->gameObject());
    }
    frame();
  }
  std::vector<InvariantFailure> failuresOf(const std::string& rule, bool settled) {
    std::vector<InvariantFailure> out;
    for (const auto& f : checkInvariants({world, settled}))
      if (f.rule == rule) out.push_back(f);
    return out;
  }
  static std::string describe(const std::vector<InvariantFailure>& failures) {
    std::string out;
    for (const auto& f : failures) out += "[" + f.rule + "] " + f.object + ": " + f.detail + "\n";
    return out.empty() ? "none" : out;
  }
  void expectCases(const std::string& rule, const std::function<void()>& build,
                   std::initializer_list<BrokenCase> cases) {
    for (const BrokenCase& c : cases) {
      SCOPED_TRACE(c.what);
      clearStage();
      build();
      c.breakIt();
      const std::vector<InvariantFailure> failures = failuresOf(rule, c.settled);
      if (std::string(c.object).empty()) {
        EXPECT_TRUE(failures.empty()) << describe(failures);
        continue;
      }
      ASSERT_EQ(failures.size(), 1u) << describe(failures);
      EXPECT_EQ(failures[0].object, c.object);
    }
  }

  // A matching board with a star locked on its outline and a loose heart.
  void buildShapes() {
    {
      engine::World::BuildScope build(world);
      world.createObject("Maching")->addComponent<MachingShapes>();
      for (const char* name : {"Star", "Heart"}) {
        engine::GameObject* outline = world.createObject(std::string(name) + "Shadow");
        outline->transform().setPosition({name[0] == 'S' ? 2.0f : 4.0f, 1, 0});
        addSprite(*outline, 1);
        engine::GameObject* shape = box(name, {-3, name[0] == 'S' ? 1.0f : -1.0f, 0});
        addSprite(*shape, 2);
        shape->addComponent<MachingShapesDrag>();
      }
    }
    frame();
    engine::GameObject* star = world.find("Star");
    down(star->transform().position());
    moveTo({2, 1, 0});
    up();
    runFor(0.6f);
  }
};

TEST_F(MinigameInvariantsTest, PiecesAreLockedOnTheirOutlineOrFreeToPickUp) {
  auto order = [this](const char* name, int o) {
    world.find(name)->getComponent<engine::SpriteRenderer>()->setSortingOrder(o);
  };
  expectCases("a game piece is locked on its outline or free to pick up", [this] { buildShapes(); },
              {
                  {"as played: one locked, one loose", [] {}, true, ""},
                  {"a locked piece off its outline",
                   [this] {
                     world.find("Star")->transform().setPosition({2.1f, 1, 0});
                   },
                   true, "Star"},
                  {"the same while play goes on",
                   [this] {
                     world.find("Star")->transform().setPosition({2.1f, 1, 0});
                   },
                   false, ""},
                  {"a locked piece drawn as if loose", [&] { order("Star", 2); }, true, "Star"},
                  {"a loose piece that cannot be picked",
                   [this] {
                     world.find("Heart")->getComponent<engine::BoxCollider2D>()->setEnabled(false);
                   },
                   true, "Heart"},
                  {"a loose piece still drawn as held", [&] { order("Heart", 10); }, true, "Heart"},
                  {"a loose piece out of sight",
                   [this] {
                     world.find("Heart")->transform().setPosition({-9, 0, 0});
                   },
                   true, "Heart"},
              });
}

}  // namespace
}  // namespace game::minigames_test
