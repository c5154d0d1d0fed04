/*
 * Covers the ads manager's start, its static operations and the store link behind the parental
 * gate. A fake set of ad services writes each call to a journal, so order and arguments can be
 * compared as text. place() creates a manager and runs the frame that starts it. The identifiers
 * copied at the first start are static and outlive the manager, which is why the operations are
 * called on the class and not on an object.
 */
#include "game/services/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/services/parental_gate.h"
#include "tests/game/services/services_fixture.h"

namespace game::services_test {
namespace {

// Adds the fake ad services and a way to place a manager to the common services fixture, which
// supplies the world, the analytics record, the opened links and passGate().
class AdsManagerTest : public ServicesTest {
 protected:
  // An ads manager in a scene of its own, with the identifiers a scene gives it; started by
  // the next frame.
  AdsManager* place(const std::string& video, const std::string& alt, const std::string& placement,
                    const std::string& package) {
    // The identifiers are set after the component is added but before the step, because the start
    // that copies them runs in that step.
    auto* ads = world.createObject("AdsManager")->addComponent<AdsManager>();
    ads->PSVideoAdsID = video;
    ads->PSAltVideoAdsID = alt;
    ads->PSAltVideoPlacementID = placement;
    ads->GooglePackage = package;
    world.step(kFrame);
    return ads;
  }

  FakeAds fake;
};

TEST_F(AdsManagerTest, FirstStartCopiesTheIdentifiersAndStartsEveryServiceInOrder) {
  EXPECT_FALSE(AdsManager::FirstTimeFlag);
  place("video-1", "alt-1", "place-1", "town.play.one");
  EXPECT_TRUE(AdsManager::FirstTimeFlag);
  // The journal fixes the order: video, then placement, then the first interstitial load. Each
  // service gets its own identifier, so swapping two of them would show.
  EXPECT_EQ(fake.journal,
            (std::vector<std::string>{"video.initialize(video-1)", "placement.initialize(alt-1)",
                                      "interstitial.load(default)"}));
  EXPECT_TRUE(engine::Log::instance().contains("gameidfalt-1"));
  EXPECT_TRUE(Analytics::started()) << "analytics starts last";
  EXPECT_EQ(analytics->starts, 1);
}

TEST_F(AdsManagerTest, ASecondAdsManagerLeavesTheFirstOnesIdentifiersInForce) {
  place("video-1", "alt-1", "place-1", "town.play.one");
  fake.journal.clear();
  engine::Log::instance().clear();
  // Removes the first manager and runs a frame before the second is placed, as a scene change
  // would. What remains in force can then come from the static copies alone.
  world.destroySceneObjects();
  world.step(kFrame);
  AdsManager* second = place("video-2", "alt-2", "place-2", "town.play.two");
  EXPECT_TRUE(fake.journal.empty()) << "nothing started again";
  EXPECT_EQ(second->PSAltVideoPlacementID, "place-2") << "it keeps its own scene values";
  EXPECT_EQ(analytics->starts, 1);

  AdsManager::showAltVideoAds();
  // place-1 is played although the living manager holds place-2: the static call uses the
  // identifiers of the first start.
  EXPECT_EQ(fake.journal, std::vector<std::string>{"placement.play(place-1)"});
  EXPECT_TRUE(engine::Log::instance().contains("gameidPplace-1"));
  AdsManager::RateUs();
  ASSERT_NE(ParentalGate::current(world), nullptr);
  passGate();
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=town.play.one"});
}

TEST_F(AdsManagerTest, VideoIsShownOnlyWhenItsPlacementIsReadyAndSilentlyNotOtherwise) {
  place("video-1", "alt-1", "place-1", "pkg");
  fake.journal.clear();
  engine::Log::instance().clear();
  AdsManager::ShowVideoAd();
  // One readiness question and no show. The second call, with the fake ready, asks again before
  // showing, so an earlier answer is not remembered.
  EXPECT_EQ(fake.journal, std::vector<std::string>{"video.isReady(video)"});
  EXPECT_TRUE(engine::Log::instance().lines().empty()) << "nothing reported";
  fake.ready = true;
  AdsManager::ShowVideoAd();
  EXPECT_EQ(fake.journal, (std::vector<std::string>{"video.isReady(video)", "video.isReady(video)",
                                                    "show(video)"}));
}

TEST_F(AdsManagerTest, AnUnsupportedVideoServiceIsNeverInitialised) {
  // Set before place(), because support is asked about during the start; the other two services
  // must still start.
  fake.supported = false;
  place("video-1", "alt-1", "place-1", "pkg");
  EXPECT_EQ(fake.journal, (std::vector<std::string>{"placement.initialize(alt-1)",
                                                    "interstitial.load(default)"}));
}

TEST_F(AdsManagerTest, EveryInterstitialShownIsFollowedByTheNextOnesLoad) {
  place("v", "a", "p", "pkg");
  // Drops the entries of the start, including its first load, so the journal holds just the show
  // and load pairs.
  fake.journal.clear();
  AdsManager::showInterstitialAd();
  AdsManager::showInterstitialAd();
  EXPECT_EQ(fake.journal,
            (std::vector<std::string>{"show(default)", "interstitial.load(default)",
                                      "show(default)", "interstitial.load(default)"}));
}

TEST_F(AdsManagerTest, RateUsWithAnEmptyPackageStillOpensTheStoreAddressAfterTheGate) {
  place("v", "a", "p", "");
  // The link waits behind the gate: RateUs brings the gate up, and the address opens once
  // passGate() has answered it.
  AdsManager::RateUs();
  EXPECT_TRUE(opened.empty()) << "nothing before a grown-up passes the gate";
  passGate();
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id="});
}

TEST_F(AdsManagerTest, RateUsBeforeAnyStartUsesTheUnsetPackageAsEmptyText) {
  OutsideLinks::of(world);
  // No manager has started here, so there is no copied package, and the address simply ends after
  // "id=".
  AdsManager::RateUs();
  passGate();
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id="});
}

TEST_F(AdsManagerTest, RateUsDoesNothingWhileTheExitDialogFlagIsSet) {
  place("v", "a", "p", "pkg");
  GameManager::Instance().b_ExitDialogEnable = true;
  AdsManager::RateUs();
  EXPECT_EQ(ParentalGate::current(world), nullptr);
  EXPECT_TRUE(opened.empty());
  // The flag lives in the GameManager singleton, so it is put back for whatever runs next. The
  // checks above are EXPECTs, which let the test continue to this line when they fail.
  GameManager::Instance().b_ExitDialogEnable = false;
}

TEST_F(AdsManagerTest, WithoutServicesEveryOperationIsAQuietNoOp) {
  // The fake is detached before place(), so the start itself also runs without services. An empty
  // journal shows that nothing still reaches the fake by another route.
  AdServices::setVideo(nullptr);
  AdServices::setInterstitial(nullptr);
  AdServices::setPlacementVideo(nullptr);
  place("v", "a", "p", "pkg");
  AdsManager::ShowVideoAd();
  AdsManager::showInterstitialAd();
  AdsManager::showAltVideoAds();
  AdsManager::LoadMoreFun();
  EXPECT_TRUE(fake.journal.empty());
}

}  // namespace
}  // namespace game::services_test
