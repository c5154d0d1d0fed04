#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace game {

// The single point through which the game starts and shows adverts and opens its store page for
// rating. The scene sets the advertising identifiers and the store package name; the first ads
// manager that starts copies them into statics and starts the three advertising services and
// analytics, so the static show operations work from any later scene. Later ads managers keep
// their own values and do nothing. Nothing waits for an advert: every call returns at once.
class AdsManager : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "AdsManager";
  static void describe(engine::TypeBuilder<AdsManager>& t);

  // The video placement shown by ShowVideoAd().
  static constexpr std::string_view kVideoPlacement = "video";
  static constexpr std::string_view kStoreAddress = "market://details?id=";

  std::string PSVideoAdsID;
  std::string PSAltVideoAdsID;
  std::string PSAltVideoPlacementID;
  std::string GooglePackage;
  // For another store build; not used by code.
  std::string APVideoAdsID;
  std::string ApAltVideoAdsID;
  std::string ApPlacementID;
  std::string AppleUrlLoc;

  // Set by the first ads manager that starts; later ones do nothing.
  static inline bool FirstTimeFlag = false;

  void InitializeVideoAds();
  void InitializeAltVideoAds();
  static void showAltVideoAds();
  static void ShowVideoAd();
  static void showInterstitialAd();
  static void RateUs();
  static void LoadMoreFun() {}

  // The statics as a fresh start of the app has them (tests).
  static void ResetStatics();
  // The package name the rate-us address uses (empty before the first start).
  static const std::string& packageName() { return GooglePackageLoc; }

 protected:
  void awake() override;
  void start() override;

 private:
  static inline std::string AndroidVideoAdsIDLoc;
  static inline std::string IOSVideoAdsIDLoc;
  static inline std::string AndroidAltVideoIDLoc;
  static inline std::string IOSAltVideoIDLoc;
  static inline std::string AndroidAltVideoPlacement;
  static inline std::string IOSAltVideoPlacement;
  static inline std::string GooglePackageLoc;
  static inline std::string AppleUrl;
};

}  // namespace game
