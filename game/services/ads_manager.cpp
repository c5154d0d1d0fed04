/*
 * Copies the advertising ids and the store package of the first started manager into statics, then
 * starts analytics and the services that AdServices holds. The static show calls need only those
 * statics and the installed services, so they work in a scene without a manager, and they drop the
 * request when no service is installed.
 */
#include "game/services/ads_manager.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "game/services/ad_services.h"
#include "game/services/analytics.h"
#include "game/services/outside_links.h"
#include "game/shell/game_manager.h"

namespace game {

void AdsManager::describe(engine::TypeBuilder<AdsManager>& t) {
  t.method("InitializeVideoAds", &AdsManager::InitializeVideoAds)
      .method("InitializeAltVideoAds", &AdsManager::InitializeAltVideoAds);
  engine::fields(t)
      .field("PSVideoAdsID", &AdsManager::PSVideoAdsID)
      .field("PSAltVideoAdsID", &AdsManager::PSAltVideoAdsID)
      .field("PSAltVideoPlacementID", &AdsManager::PSAltVideoPlacementID)
      .field("GooglePackage", &AdsManager::GooglePackage)
      .field("APVideoAdsID", &AdsManager::APVideoAdsID)
      .field("ApAltVideoAdsID", &AdsManager::ApAltVideoAdsID)
      .field("ApPlacementID", &AdsManager::ApPlacementID)
      .field("AppleUrlLoc", &AdsManager::AppleUrlLoc);
}

// Clearing FirstTimeFlag lets the next start() copy its ids again. The installed services and the
// state of Analytics stay as they are.
void AdsManager::ResetStatics() {
  FirstTimeFlag = false;
  AndroidVideoAdsIDLoc.clear();
  IOSVideoAdsIDLoc.clear();
  AndroidAltVideoIDLoc.clear();
  IOSAltVideoIDLoc.clear();
  AndroidAltVideoPlacement.clear();
  IOSAltVideoPlacement.clear();
  GooglePackageLoc.clear();
  AppleUrl.clear();
}

// Not behind FirstTimeFlag: the gate belongs to a world, so managers after the first must ask for
// it too.
void AdsManager::awake() {
  // The rate-us link leaves the game through this world's gate, whichever scene asks.
  OutsideLinks::of(world());
}

void AdsManager::start() {
  if (FirstTimeFlag) return;
  FirstTimeFlag = true;
  // The copies come before the Initialize calls, which read the statics and not the fields; in the
  // other order they would pass empty ids.
  AndroidVideoAdsIDLoc = PSVideoAdsID;
  AndroidAltVideoIDLoc = PSAltVideoAdsID;
  AndroidAltVideoPlacement = PSAltVideoPlacementID;
  GooglePackageLoc = GooglePackage;
  InitializeVideoAds();
  InitializeAltVideoAds();
  if (auto* interstitials = AdServices::interstitial()) {
    interstitials->load(InterstitialAdService::kDefaultPlacement);
  }
  Analytics::init();
}

void AdsManager::InitializeVideoAds() {
  VideoAdService* video = AdServices::video();
  if (video && video->isSupported()) video->initialize(AndroidVideoAdsIDLoc);
}

void AdsManager::InitializeAltVideoAds() {
  engine::logInfo("ads", "gameidf" + AndroidAltVideoIDLoc);
  if (auto* placementVideo = AdServices::placementVideo()) {
    placementVideo->initialize(AndroidAltVideoIDLoc);
  }
}

void AdsManager::showAltVideoAds() {
  engine::logInfo("ads", "gameidP" + AndroidAltVideoPlacement);
  if (auto* placementVideo = AdServices::placementVideo()) {
    placementVideo->play(AndroidAltVideoPlacement);
  }
}

void AdsManager::ShowVideoAd() {
  VideoAdService* video = AdServices::video();
  // A video that is not ready is dropped, with no retry later.
  if (video && video->isReady(kVideoPlacement)) video->show(kVideoPlacement);
}

void AdsManager::showInterstitialAd() {
  InterstitialAdService* interstitials = AdServices::interstitial();
  if (!interstitials) return;
  // The load after the show readies the next advert; start() loaded the first one.
  interstitials->show(InterstitialAdService::kDefaultPlacement);
  interstitials->load(InterstitialAdService::kDefaultPlacement);
}

void AdsManager::RateUs() {
  if (GameManager::Instance().b_ExitDialogEnable) return;
  // The package is that of the first started manager, whichever scene asks.
  const std::string address = std::string(kStoreAddress) + GooglePackageLoc;
  if (OutsideLinks* links = OutsideLinks::current()) {
    links->open(address);
  } else {
    engine::logWarning("links",
                       "links: no game running to ask a grown-up; \"" + address + "\" not opened");
  }
}

}  // namespace game
