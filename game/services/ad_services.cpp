/*
 * Holds three process-wide pointers to the advertising services: the setters install or clear them
 * and the getters hand them out, null while unset. Nothing here owns a service, so an owner passes
 * null before it is destroyed.
 */
#include "game/services/ad_services.h"

namespace game {
namespace {

struct Installed {
  VideoAdService* video = nullptr;
  PlacementVideoService* placementVideo = nullptr;
  InterstitialAdService* interstitial = nullptr;
};

Installed& installed() {
  // Built on first use, so a setter run during static initialisation works.
  static Installed services;
  return services;
}

}  // namespace

VideoAdService* AdServices::video() {
  return installed().video;
}

PlacementVideoService* AdServices::placementVideo() {
  return installed().placementVideo;
}

InterstitialAdService* AdServices::interstitial() {
  return installed().interstitial;
}

void AdServices::setVideo(VideoAdService* service) {
  installed().video = service;
}

void AdServices::setPlacementVideo(PlacementVideoService* service) {
  installed().placementVideo = service;
}

void AdServices::setInterstitial(InterstitialAdService* service) {
  installed().interstitial = service;
}

}  // namespace game
