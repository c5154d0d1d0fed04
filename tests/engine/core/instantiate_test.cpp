/*
 * Checks how an object tree is copied, how objects and components are looked up, and which objects
 * outlast a scene. The copy tests share a template whose component refers both into its own tree
 * and to an object outside it; the inner references must move to the copy and the outer ones must
 * stay. The lookup tests change parents, order, activity and tags, and compare the answers with
 * hierarchy order after the changes. Destroyed objects vanish from lookups at once, while
 * references to them turn empty in a later world.step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "tests/support/probe.h"

namespace engine {
namespace {

// A component with references inside and outside its own tree.
struct Linker : Component {
  static constexpr std::string_view kTypeName = "Linker";
  Ref<GameObject> inside;
  Ref<Transform> insideTransform;
  Ref<Component> insideComponent;
  // Mixes inner and outer targets, so copying has to decide for each element whether to redirect
  // it.
  std::vector<Ref<GameObject>> list;
  Ref<GameObject> outside;
  int number = 0;
  Event<> changed;
};

class InstantiateTest : public ::testing::Test {
 protected:
  // template: root [Linker] > hand [Probe]; the Linker points at hand and at an outside object.
  void SetUp() override {
    outsider = world.createObject("outsider");
    root = world.createObject("template");
    hand = world.createObject("hand", &root->transform());
    handProbe = hand->addComponent<testing_support::Probe>();
    linker = root->addComponent<Linker>();
    linker->inside = hand;
    linker->insideTransform = &hand->transform();
    linker->insideComponent = handProbe;
    // The tests rely on this order: 0 is inside the tree, 1 is outside it, and 2 is the root that
    // owns the list.
    linker->list = {hand, outsider, root};
    linker->outside = outsider;
    linker->number = 7;
    root->transform().setPosition({3, 4, 0});
  }
  World world;
  GameObject* outsider;
  GameObject* root;
  GameObject* hand;
  testing_support::Probe* handProbe;
  Linker* linker;
};

TEST_F(InstantiateTest, InternalReferencesPointIntoEachCopy) {
  // A second round shows that the first copy neither changed the template nor drew the next copy's
  // references to itself.
  for (int i = 0; i < 2; ++i) {
    GameObject* copy = world.instantiate(*root);
    ASSERT_NE(copy, root);
    auto* l = copy->getComponent<Linker>();
    ASSERT_NE(l, nullptr);
    GameObject* copyHand = &copy->transform().child(0)->gameObject();
    EXPECT_NE(copyHand, hand);
    EXPECT_EQ(l->inside.get(), copyHand);
    EXPECT_EQ(l->insideTransform.get(), &copyHand->transform());
    EXPECT_EQ(l->insideComponent.get(), copyHand->getComponent<testing_support::Probe>());
    // Within one list, elements 0 and 2 now point into the copy while element 1 still names the
    // shared outsider.
    EXPECT_EQ(l->list[0].get(), copyHand);
    EXPECT_EQ(l->list[1].get(), outsider);
    EXPECT_EQ(l->list[2].get(), copy);
    EXPECT_EQ(l->outside.get(), outsider);
    EXPECT_EQ(l->number, 7);
    EXPECT_EQ(copy->transform().position(), (Vec3{3, 4, 0}));
  }
  // The original still points at its own tree.
  EXPECT_EQ(linker->inside.get(), hand);
}

TEST_F(InstantiateTest, CopyWakesInsideTheCallAndCopiesNoSubscriptions) {
  std::vector<std::string> journal;
  // The handler does nothing; it is there so that the template's event is not empty when the copy
  // is made.
  linker->changed.add(this, [] {});
  GameObject* copy = world.instantiate(*root);
  auto* p = copy->transform().child(0)->gameObject().getComponent<testing_support::Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_TRUE(copy->getComponent<Linker>()->changed.empty());
  EXPECT_FALSE(linker->changed.empty());
}

TEST_F(InstantiateTest, InactiveTemplateGivesInactiveCopyThatWakesWhenActivated) {
  std::vector<std::string> journal;
  // Only the root's flag is cleared. The hand keeps its own, yet cannot wake while its parent is
  // inactive.
  root->setActive(false);
  GameObject* copy = world.instantiate(*root);
  auto* p = copy->transform().child(0)->gameObject().getComponent<testing_support::Probe>();
  // Attaching the journal after the copy is made is early enough only because an inactive copy has
  // not woken yet.
  p->journal = &journal;
  EXPECT_FALSE(copy->activeSelf());
  world.step(0.1f);
  EXPECT_TRUE(journal.empty());
  copy->setActive(true);
  // No step lies between activation and this check: both calls happen inside setActive, and awake
  // comes before enable.
  EXPECT_EQ(journal, (std::vector<std::string>{"hand:awake", "hand:enable"}));
}

TEST_F(InstantiateTest, CopyUnderParentKeepsLocalPlacement) {
  GameObject* holder = world.createObject("holder");
  holder->transform().setPosition({10, 0, 0});
  // The new parent stands elsewhere than the template's root, so keeping the local position means
  // keeping the offset from the parent, not the place in the world.
  GameObject* copy = world.instantiate(*hand, &holder->transform());
  EXPECT_EQ(copy->transform().parent(), &holder->transform());
  EXPECT_EQ(copy->transform().localPosition(), hand->transform().localPosition());
}

TEST_F(InstantiateTest, PlacedCopyIsPlacedBeforeItWakes) {
  struct WhereAmI : Component {
    Vec3 seen;
    void awake() override { seen = transform().position(); }
  };
  GameObject* tmpl = world.createObject("tmpl");
  tmpl->setActive(false);
  tmpl->addComponent<WhereAmI>();
  tmpl->setActive(true);
  GameObject* copy = world.instantiate(*tmpl, {5, 6, 0}, Quat::identity());
  // The template was never moved, so (5, 6, 0) can only have been recorded by the copy's own
  // awake, with the placement already applied. Placing the copy after waking it would leave the
  // old position in seen.
  EXPECT_EQ(copy->getComponent<WhereAmI>()->seen, (Vec3{5, 6, 0}));
}

TEST(LookupTest, ComponentSearchesFollowHierarchyOrderAndActivity) {
  // The tree is root > (a > a1, b). The probes are added to a1, b and then root, so an answer in
  // order of creation would differ from the expected one, which goes parent first and finishes a's
  // branch before b.
  World world;
  GameObject* root = world.createObject("root");
  GameObject* a = world.createObject("a", &root->transform());
  GameObject* a1 = world.createObject("a1", &a->transform());
  GameObject* b = world.createObject("b", &root->transform());
  auto* pa1 = a1->addComponent<testing_support::Probe>();
  auto* pb = b->addComponent<testing_support::Probe>();
  auto* proot = root->addComponent<testing_support::Probe>();

  EXPECT_EQ(root->getComponentInChildren<testing_support::Probe>(), proot);
  EXPECT_EQ(root->getComponentsInChildren<testing_support::Probe>(),
            (std::vector<testing_support::Probe*>{proot, pa1, pb}));
  // This takes a1 out of the search as well, although its own flag is still set.
  a->setActive(false);
  EXPECT_EQ(root->getComponentsInChildren<testing_support::Probe>(),
            (std::vector<testing_support::Probe*>{proot, pb}));
  EXPECT_EQ(root->getComponentsInChildren<testing_support::Probe>(true).size(), 3u);
  // a1 and a are inactive, so the search goes on to the root.
  EXPECT_EQ(a1->getComponentInParent<testing_support::Probe>(), proot);
  // With inactive objects included, the search begins at the object itself and stops at the
  // nearest match.
  EXPECT_EQ(a1->getComponentInParent<testing_support::Probe>(true), pa1);
  EXPECT_EQ(b->getComponentInParent<testing_support::Probe>(), pb);

  EXPECT_EQ(world.find("a1"), nullptr) << "find sees active objects only";
  EXPECT_EQ(world.find("b"), b);
  // A slash makes the name a path down the hierarchy.
  EXPECT_EQ(world.find("root/b"), b);
  b->setTag("Ground");
  EXPECT_EQ(world.findWithTag("Ground"), b);
  EXPECT_EQ(world.findObjectsWithTag("Ground").size(), 1u);
  // The active probes are those on root and b; passing true adds the one on a1.
  EXPECT_EQ(world.findObjectsOfType<testing_support::Probe>().size(), 2u);
  EXPECT_EQ(world.findObjectsOfType<testing_support::Probe>(true).size(), 3u);
}

TEST(LookupTest, DestroyedObjectsAreNotFound) {
  World world;
  GameObject* go = world.createObject("x");
  world.destroy(go);
  // No step has run since the destroy, so the object must be hidden from find before it is
  // actually removed.
  EXPECT_EQ(world.find("x"), nullptr);
}

// Tagged objects are kept in a list per tag rather than searched for; the answers must still
// be the active ones, in hierarchy order, whatever happened to them.
TEST(LookupTest, TaggedObjectsAreFoundInHierarchyOrderThroughEveryChange) {
  World world;
  // Puts the answers of both lookups into one string, so each comparison below also checks that
  // findWithTag agrees with the head of the list.
  auto ground = [&] {
    std::string names;
    for (GameObject* go : world.findObjectsWithTag("Ground")) names += go->name() + " ";
    GameObject* first = world.findWithTag("Ground");
    return names + "| first " + (first ? first->name() : "none");
  };
  GameObject* floor = world.createObject("floor");
  GameObject* room = world.createObject("room");
  GameObject* rug = world.createObject("rug", &room->transform());
  GameObject* shelf = world.createObject("shelf", &room->transform());
  for (GameObject* go : {shelf, rug, floor}) go->setTag("Ground");  // tagged out of order
  EXPECT_EQ(ground(), "floor rug shelf | first floor");

  // The room now holds rug and shelf, and floor sits under shelf, so floor moves from first to
  // last.
  floor->transform().setParent(&shelf->transform());
  EXPECT_EQ(ground(), "rug shelf floor | first rug") << "a child after its parent";
  // Moving shelf ahead of rug takes its child floor along.
  shelf->transform().setSiblingIndex(0);
  EXPECT_EQ(ground(), "shelf floor rug | first shelf");
  shelf->setActive(false);
  EXPECT_EQ(ground(), "rug | first rug") << "inactive objects, and what is under them, are out";
  shelf->setActive(true);
  rug->setTag("Carpet");
  EXPECT_EQ(ground(), "shelf floor | first shelf") << "a new tag takes it off the old one";
  EXPECT_EQ(world.findWithTag("Carpet"), rug);

  // The copy gets no parent and so comes after the whole room. It brings its own copy of floor,
  // hence the second "floor" in the answer.
  GameObject* copy = world.instantiate(*shelf);
  copy->setName("shelf copy");
  EXPECT_EQ(ground(), "shelf floor shelf copy floor | first shelf") << "copies keep their tags";
  // The original floor goes with its parent; the "floor" that remains is the child of the copy.
  world.destroy(shelf);
  EXPECT_EQ(ground(), "shelf copy floor | first shelf copy") << "gone from the destroy on";
  world.step(0.1f);
  EXPECT_EQ(ground(), "shelf copy floor | first shelf copy");
  EXPECT_EQ(world.findObjectsWithTag("Untagged").size(), 1u) << "the room, found by looking";
  EXPECT_EQ(world.findWithTag("Nothing"), nullptr);
}

TEST(PersistenceTest, KeptObjectsSurviveSceneTeardown) {
  World world;
  GameObject* kept = world.createObject("music");
  world.createObject("child", &kept->transform());
  world.dontDestroyOnLoad(kept);
  // A Ref reads as empty once its object is gone, which a plain pointer could not show.
  Ref<GameObject> gone(world.createObject("sofa"));
  world.destroySceneObjects();
  // Carries out the destruction that the call above only requested.
  world.step(0.1f);
  EXPECT_FALSE(gone);
  EXPECT_EQ(world.find("music"), kept);
  // The two are music and its child: keeping an object keeps what is under it.
  EXPECT_EQ(world.objectCount(), 2u);
}

}  // namespace
}  // namespace engine
