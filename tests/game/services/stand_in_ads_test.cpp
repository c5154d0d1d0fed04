#include "game/services/stand_in_ads.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/services/ad_placeholder_card.h"
#include "tests/game/services/services_fixture.h"

namespace game::services_test {
namespace {

class PressCounter : public engine::Component {
 public:
  int presses = 0;

 protected:
  void update() override {
    // Counts frames in which a press begins as the scene sees it, so a press held back by the card
    // adds nothing.
    if (world().system<engine::Input>().pointerDown()) ++presses;
  }
};

class StandInAdsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    StandInAds::of(world).install();
  }
  void start() {
    auto* ads = world.createObject("AdsManager")->addComponent<AdsManager>();
    // The ids are set before the first step because the manager starts its services with them in
    // that frame; "game-1" then appears in the log.
    ads->PSVideoAdsID = "game-1";
    ads->PSAltVideoAdsID = "app-1";
    ads->PSAltVideoPlacementID = "rewarded";
    world.step(kFrame);
  }
  std::string cardKind() {
    AdPlaceholderCard* card = AdPlaceholderCard::current(world);
    return card ? card->kind() : "<no card>";
  }
  std::string textOf(const std::string& path) {
    engine::GameObject* go = world.find(path);
    return go ? go->getComponent<engine::Text>()->text : "<none>";
  }
};

TEST_F(StandInAdsTest, EachAdvertShowsALabelledCardThatTheCloseButtonTakesAway) {
  start();
  EXPECT_TRUE(
      engine::Log::instance().contains("ads: stand-in video service started for game \"game-1\""));
  EXPECT_TRUE(
      engine::Log::instance().contains("ads: stand-in interstitial loaded for \"default\""));
  struct Case {
    // Static member functions fit a plain function pointer, so no manager object is needed to make
    // the call.
    void (*show)();
    const char* kind;
    const char* logged;
  };
  // The cases share one world and run in order. Showing an interstitial uses up the loaded one, so
  // the second of the pair passes only if another was loaded after the first.
  const Case kCases[] = {
      {&AdsManager::ShowVideoAd, "Video advert", "ads: stand-in video advert \"video\""},
      {&AdsManager::showInterstitialAd, "Advert between scenes",
       "ads: stand-in interstitial shown for \"default\""},
      {&AdsManager::showInterstitialAd, "Advert between scenes",
       "ads: stand-in interstitial shown for \"default\""},  // the reload makes the next one
      {&AdsManager::showAltVideoAds, "Video advert, second network",
       "ads: stand-in placement video \"rewarded\""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    // Both interstitial cases log the same line; without this, the first one's line would satisfy
    // the second.
    engine::Log::instance().clear();
    c.show();
    world.step(kFrame);
    EXPECT_TRUE(engine::Log::instance().contains(c.logged));
    EXPECT_EQ(cardKind(), c.kind);
    EXPECT_EQ(textOf("AdPlaceholderCard/Backdrop/Title"), "ADVERT");
    EXPECT_EQ(textOf("AdPlaceholderCard/Backdrop/Kind"), c.kind);
    const engine::Rect close = world.find("AdPlaceholderCard/Backdrop/Close")
                                   ->getComponent<engine::UiRect>()
                                   ->screenRect();
    // The shorter side decides: a button of 300 by 50 would fail with 50.
    EXPECT_GE(std::min(close.width, close.height), 64);
    tap("AdPlaceholderCard/Backdrop/Close");
    world.step(kFrame);
    EXPECT_EQ(AdPlaceholderCard::current(world), nullptr);
    EXPECT_EQ(world.find("AdPlaceholderCard"), nullptr);
  }
}

TEST_F(StandInAdsTest, NothingWaitsForTheCardWhichOutlivesTheSceneAndHoldsItsTouches) {
  start();
  AdsManager::showInterstitialAd();
  world.destroySceneObjects();  // the title loads its next scene in the same frame
  world.step(kFrame);
  // Made after the old scene's objects are destroyed, or it would go with them and count nothing.
  auto* below = world.createObject("NextScene")->addComponent<PressCounter>();
  world.step(kFrame);
  EXPECT_EQ(cardKind(), "Advert between scenes") << "kept across the scene change";
  tapAt({300, 300});
  EXPECT_EQ(below->presses, 0) << "the card takes the press";
  auto& input = world.system<engine::Input>();
  input.beginFrame();
  input.key(engine::KeyCode::Escape, true);
  world.step(kFrame);
  input.beginFrame();
  input.key(engine::KeyCode::Escape, false);
  world.step(kFrame);
  EXPECT_EQ(AdPlaceholderCard::current(world), nullptr) << "the back key closes it too";
  tapAt({300, 300});
  // A total of one covers both taps: none from the tap on the card, one from the tap after it
  // closed.
  EXPECT_EQ(below->presses, 1);
}

TEST_F(StandInAdsTest, WithCardsOffEveryRequestIsOnlyLogged) {
  StandInAds::of(world).setCardsShown(false);
  start();
  // Drops the lines written by start, leaving those of the two requests.
  engine::Log::instance().clear();
  AdsManager::ShowVideoAd();
  AdsManager::showInterstitialAd();
  world.step(kFrame);
  EXPECT_EQ(AdPlaceholderCard::current(world), nullptr);
  EXPECT_TRUE(engine::Log::instance().contains("ads: stand-in video advert \"video\""));
  EXPECT_TRUE(engine::Log::instance().contains("ads: stand-in interstitial shown for \"default\""));
}

TEST_F(StandInAdsTest, BeforeAnyStartNothingIsReadyOrLoaded) {
  // There is no call to start here, so no manager has initialised a service or loaded an
  // interstitial.
  AdsManager::ShowVideoAd();
  AdsManager::showAltVideoAds();
  world.step(kFrame);
  EXPECT_EQ(AdPlaceholderCard::current(world), nullptr);
  EXPECT_TRUE(engine::Log::instance().contains(
      "ads: stand-in placement video service not started; \"\" not played"));
  StandInAds::of(world).interstitial().show(InterstitialAdService::kDefaultPlacement);
  EXPECT_TRUE(engine::Log::instance().contains(
      "ads: no stand-in interstitial loaded for \"default\"; none shown"));
}

TEST_F(StandInAdsTest, ASecondCardReplacesTheFirstAndTheCardClosesWhileTheGameStandsStill) {
  start();
  AdsManager::ShowVideoAd();
  // The first card gets a frame on screen, so the second request meets a card that is already up.
  world.step(kFrame);
  AdsManager::showInterstitialAd();
  world.step(kFrame);
  // Counts cards in the whole world: the first is removed, not just covered.
  EXPECT_EQ(world.findObjectsOfType<AdPlaceholderCard>().size(), 1u);
  EXPECT_EQ(cardKind(), "Advert between scenes");
  world.setTimeScale(0);
  world.step(kFrame);
  tap("AdPlaceholderCard/Backdrop/Close");
  world.step(kFrame);
  EXPECT_EQ(AdPlaceholderCard::current(world), nullptr);
}

TEST_F(StandInAdsTest, AWorldGoingAwayTakesItsStandInsOut) {
  {
    // Installing for a second world takes over the slots that SetUp filled for the fixture's
    // world; the block's end destroys that second world.
    engine::World other;
    StandInAds::of(other).install();
    EXPECT_EQ(AdServices::video(), &StandInAds::of(other).video());
  }
  EXPECT_EQ(AdServices::video(), nullptr);
  EXPECT_EQ(AdServices::interstitial(), nullptr);
  EXPECT_EQ(AdServices::placementVideo(), nullptr);
}

}  // namespace
}  // namespace game::services_test
