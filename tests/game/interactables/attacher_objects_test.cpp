/*
 * Checks an object tied by a thread to a fixed anchor: how the thread is drawn, how it follows
 * while the object is carried, and where the object ends up when released. The fixture builds a
 * table as home, an anchor, a thread template and the carried object, and each test settles the
 * world before touching them. Tests then imitate a pick-up with carry, release through
 * InteractedWith, and let time run so that the slide and the thread can catch up. Drawn vertices
 * are compared with the transforms they should match.
 */
#include "game/interactables/attacher_objects.h"

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "game/interactables/thread_renderer.h"
#include "tests/game/interactables/interactables_fixture.h"

namespace game::interactables_test {
namespace {

using engine::Vec3;

bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  // Compares the straight-line distance, so errors on the three axes add up together; a distance
  // equal to the tolerance already counts as different.
  return Vec3::distance(a, b) < tolerance;
}

// A telephone on a cord: its base on a side table holds the anchor, the handset sits on the
// table's point and carries the point the cord ends at.
class AttacherTest : public InteractablesTest {
 protected:
  void SetUp() override {
    InteractablesTest::SetUp();
    table = area("table", {0, 0, 0}, {2, 1}, {{0, 0.2f, 0}});
    engine::World::BuildScope build(world);
    anchor = world.createObject("anchor");
    anchor->transform().setPosition({-0.6f, 0.1f, 0});
    cord = makeThreadTemplate(3);
    engine::GameObject* phone = world.createObject("phone", &table->arrayOfPoints[0]->transform());
    phone->transform().setLocalPosition(Vec3::zero());
    addSprite(*phone, 30, 0.8f);
    phone->addComponent<engine::BoxCollider2D>()->setSize({0.8f, 0.8f});
    engine::GameObject* plug = world.createObject("plug", &phone->transform());
    // The plug sits 0.3 to the left of the phone's own centre, so a thread that ended at the phone
    // instead of the moving point would miss it clearly.
    plug->transform().setLocalPosition({-0.3f, 0, 0});
    handset = phone->addComponent<AttacherObjects>();
    handset->startingStaticPoint = &anchor->transform();
    handset->endingMovingPoint = &plug->transform();
    handset->ThreadPrefab = cord;
    // The alpha of 0.5 lets the look test see a difference: the colour channels must reach the
    // line unchanged while its alpha must be 1.
    handset->threadColor = {0.2f, 0.2f, 0.3f, 0.5f};
    handset->threadWidth = 0.06f;
    // The home table becomes the first entry of the allowed areas. DropOutcomes relies on this
    // when it cuts the list back to one.
    allow(*handset, *table);
  }

  // A thread template of `points` points, switched off until copied.
  engine::GameObject* makeThreadTemplate(int points) {
    engine::GameObject* t = world.createObject("Cord");
    // While inactive, the template is neither drawn nor counted among the live threads, so those
    // checks see only the copies.
    t->setActive(false);
    t->addComponent<engine::LineRenderer>();
    auto* thread = t->addComponent<ThreadRenderer>();
    for (int i = 0; i < points; ++i) {
      engine::GameObject* p = world.createObject("p" + std::to_string(i), &t->transform());
      // Three points land at (0, 5, 0), (1, 5, 0) and (2, 5, 0), well away from both anchor and
      // plug. An end that was not moved is therefore easy to spot, and the middle one must still
      // read (1, 5, 0).
      p->transform().setPosition({float(i), 5, 0});
      thread->arrayOfThreadPoints.push_back(&p->transform());
    }
    return t;
  }

  std::vector<ThreadRenderer*> liveThreads() {
    std::vector<ThreadRenderer*> out;
    for (ThreadRenderer* t : world.findObjectsOfType<ThreadRenderer>()) {
      // An object already marked for destruction may still turn up in the search, so it is left
      // out to count just the threads that will remain.
      if (!t->gameObject().isBeingDestroyed()) out.push_back(t);
    }
    return out;
  }
  // Reads the point's transform, whereas lastVertex reads the drawn line. Both need a live thread,
  // so they can't be called while the phone is hidden or has no template.
  Vec3 firstPoint() { return handset->thread()->arrayOfThreadPoints.front()->position(); }
  Vec3 lastVertex() {
    engine::LineRenderer* line = handset->thread()->line();
    // The last index is the count minus one, so the line must hold at least one vertex. The value
    // is as fresh as the thread's latest update, hence the step or run before it is compared.
    return line->position(line->positionCount() - 1);
  }
  Vec3 plugAt() { return handset->endingMovingPoint->position(); }

  // What the item mover does on a pick-up that matters here, then a move to `at`.
  void carry(Vec3 at) {
    // Besides moving the object, this halves its scale and turns it by 40 degrees, giving a
    // release something to restore. The plug is a child, so its offset shrinks and turns too;
    // plugAt has to be read after the carry.
    liftIntoDragLayer(*handset);
    handset->transform().setPosition(at);
    handset->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    handset->transform().setEulerAngles({0, 0, 40});
  }

  PlacingObjectData* table = nullptr;
  engine::GameObject* anchor = nullptr;
  engine::GameObject* cord = nullptr;
  AttacherObjects* handset = nullptr;
};

TEST_F(AttacherTest, ThreadRunsFromTheAnchorToTheMovingPointInTheGivenLook) {
  settle();
  ASSERT_EQ(liveThreads().size(), 1u);
  engine::LineRenderer* line = handset->thread()->line();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->positionCount(), 3) << "one vertex per point of the template";
  EXPECT_EQ(line->startColor(), (engine::Color{0.2f, 0.2f, 0.3f, 1})) << "fully opaque";
  EXPECT_EQ(line->endColor(), line->startColor());
  EXPECT_FLOAT_EQ(line->startWidth(), 0.06f);
  EXPECT_FLOAT_EQ(line->endWidth(), 0.06f);
  EXPECT_TRUE(near(line->position(0), anchor->transform().position()));
  EXPECT_TRUE(near(line->position(1), {1, 5, 0})) << "points between stay where they are";
  EXPECT_TRUE(near(lastVertex(), plugAt()));
  EXPECT_EQ(engine::buildDrawList(world).items.size(), 2u) << "the phone and its cord";
}

TEST_F(AttacherTest, WhileCarriedTheLastPointFollowsAndTheFirstStaysPinned) {
  settle();
  const Vec3 pinned = firstPoint();
  anchor->transform().setPosition({-3, 2, 0});  // pinned once: moving the anchor changes nothing
  for (Vec3 at : {Vec3{2, 1, 0}, Vec3{4, 3, 0}, Vec3{-2, -1, 0}}) {
    carry(at);
    // One frame is enough for the thread to catch up, so the line may not trail behind the object
    // from one position to the next.
    world.step(kFrame);
    EXPECT_TRUE(near(lastVertex(), plugAt())) << "at " << at;
    EXPECT_TRUE(near(firstPoint(), pinned)) << "at " << at;
  }
}

TEST_F(AttacherTest, ReleasedOverNothingItSlidesBackInAQuarterSecond) {
  settle();
  // Taken before the carry, because it has to be the resting order that the release brings back.
  const int startOrder = orders(handset->gameObject())[0];
  const Vec3 pinned = firstPoint();
  carry({4, 3, 0});
  // The sprite is put on the drag layer by name, so finding Default afterwards proves that the
  // release changed it back.
  handset->getComponent<engine::SpriteRenderer>()->setSortingLayerName("Drag_Layer");
  handset->InteractedWith();

  // At once: home parent, scale, rotation and sorting; the position glides.
  engine::Transform& t = handset->transform();
  EXPECT_EQ(t.parent(), &table->arrayOfPoints[0]->transform());
  EXPECT_TRUE(near(t.localScale(), Vec3::one()));
  EXPECT_NEAR(t.eulerAngles().z, 0, 1e-3f);
  EXPECT_EQ(layers(handset->gameObject()), (std::vector<std::string>{"Default"}));
  EXPECT_EQ(orders(handset->gameObject()), (std::vector<int>{startOrder}));
  // Half of the 0.25 seconds. The release at (4, 3) is almost 5 units from the home point, so a
  // glide still has far more than 0.05 to go, whereas a jump would leave nothing.
  runFor(0.125f);
  EXPECT_GT(t.localPosition().length(), 0.05f) << "still on its way";
  // Brings the total to 0.275 seconds, just past the end of the slide.
  runFor(0.15f);
  EXPECT_TRUE(near(t.localPosition(), Vec3::zero())) << t.localPosition();
  EXPECT_TRUE(near(firstPoint(), pinned));
  EXPECT_TRUE(near(lastVertex(), plugAt()));
  EXPECT_TRUE(handset->isAllowToDrag);
}

TEST_F(AttacherTest, DropOutcomes) {
  struct Case {
    const char* what;
    bool pointless, full, otherFull, listed;
    const char* parent;  // "point", "area" or "home"
    bool sounds;
  };
  const Case cases[] = {
      {"free point of a listed area", false, false, false, true, "point", true},
      {"listed area without points", true, false, false, true, "area", true},
      {"listed area full, nothing else", false, true, false, true, "home", false},
      {"area not listed", false, false, false, false, "home", false},
  };
  settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacingObjectData* shelf = c.pointless ? area("shelf", {5, 0, 0}, {2, 1})
                                           : area("shelf", {5, 0, 0}, {2, 1}, {{5.5f, 0.3f, 0}});
    shelf->arrayOfObjectPlacedSounds = {sound("clack")};
    shelf->setEnabled(false);  // an attacher does not look at the flag
    // A child under the point is what makes it taken; the occupant needs no component for that.
    if (c.full) world.createObject("occupant", &shelf->arrayOfPoints[0]->transform());
    if (c.listed) allow(*handset, *shelf);
    settle();
    clearPlayed();
    // The drop lies 0.3 to the left of the shelf's point and 0.2 below it, so snapping to the
    // point and staying put give different positions.
    carry({5.2f, 0.1f, 0});
    handset->InteractedWith();
    runFor(0.3f);

    engine::Transform* parent = handset->transform().parent();
    if (std::string(c.parent) == "point") {
      EXPECT_EQ(parent, &shelf->arrayOfPoints[0]->transform());
      EXPECT_TRUE(near(handset->transform().position(), {5.5f, 0.3f, 0}));
      EXPECT_EQ(orders(handset->gameObject()), (std::vector<int>{40}));
    } else if (std::string(c.parent) == "area") {
      EXPECT_EQ(parent, &shelf->transform());
      EXPECT_TRUE(near(handset->transform().position(), {5.2f, 0.1f, 0})) << "stays";
      EXPECT_EQ(orders(handset->gameObject()), (std::vector<int>{40}));
    } else {
      EXPECT_EQ(parent, &table->arrayOfPoints[0]->transform());
      EXPECT_TRUE(near(handset->transform().localPosition(), Vec3::zero()));
    }
    EXPECT_TRUE(near(handset->transform().localScale(), Vec3::one()));
    EXPECT_EQ(played(), c.sounds ? std::vector<std::string>{"clack"} : std::vector<std::string>{});
    // Home again for the next case.
    handset->ResetAttacherObject();
    // Only the table stays listed. A shelf added for this case has to leave the list before it is
    // destroyed, or the next case would start with an entry for an area that is gone.
    handset->arrayOfAreasToCollideWith.resize(1);
    world.destroy(&shelf->gameObject());
    // Lets the slide home finish before the next shelf is built at the same place.
    runFor(0.3f);
  }
}

TEST_F(AttacherTest, ReleasedInTheAirItNeverFalls) {
  // There is ground below the release, so a fall would have somewhere to land, and 0.6 seconds
  // leaves time for it to show.
  ground("floor", {0, -4, 0}, {40, 2});
  settle();
  carry({3, 2, 0});
  handset->InteractedWith();
  runFor(0.6f);
  EXPECT_EQ(handset->transform().parent(), &table->arrayOfPoints[0]->transform());
  EXPECT_TRUE(near(handset->transform().localPosition(), Vec3::zero()));
}

TEST_F(AttacherTest, ShownAgainItDrawsOneFreshThreadAndHiddenItDrawsNone) {
  settle();
  handset->gameObject().setActive(false);
  world.step(kFrame);
  EXPECT_TRUE(liveThreads().empty()) << "no stray cord from a hidden phone";
  EXPECT_EQ(handset->thread(), nullptr);

  handset->gameObject().setActive(true);
  // The replacement thread must be complete after this single frame, with its first point pinned
  // to the anchor anew and its last one on the plug.
  world.step(kFrame);
  ASSERT_EQ(liveThreads().size(), 1u);
  EXPECT_TRUE(near(firstPoint(), anchor->transform().position()));
  EXPECT_TRUE(near(lastVertex(), plugAt()));
  EXPECT_EQ(engine::buildDrawList(world).items.size(), 2u);

  world.destroy(&handset->gameObject());
  world.step(kFrame);
  EXPECT_TRUE(liveThreads().empty()) << "the cord goes with the phone";
}

TEST_F(AttacherTest, WithoutATemplateItStillDragsAndSlidesHome) {
  settle();
  handset->ThreadPrefab = nullptr;
  // A thread already exists from settling. Switching the phone off drops it, and switching it on
  // again asks for a new one while the template is null, which yields the log line instead.
  handset->gameObject().setActive(false);
  handset->gameObject().setActive(true);
  world.step(kFrame);
  EXPECT_TRUE(liveThreads().empty());
  EXPECT_EQ(handset->thread(), nullptr);
  EXPECT_TRUE(engine::Log::instance().contains("AttacherObjects \"phone\" has no thread template"));
  carry({4, 3, 0});
  handset->InteractedWith();
  runFor(0.3f);
  EXPECT_TRUE(near(handset->transform().localPosition(), Vec3::zero()));
}

}  // namespace
}  // namespace game::interactables_test
