/*
 * Answers advert requests with a log line and, when cards are switched on, a placeholder card.
 * install() gives AdServices bare pointers to three members of this object, and the destructor
 * withdraws them. Whichever of the three shows something, it goes through showCard() of the owner.
 */
#include "game/services/stand_in_ads.h"

#include "engine/core/log.h"
#include "game/services/ad_placeholder_card.h"

namespace game {
namespace {

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

StandInAds::StandInAds(engine::World& world) : world_(world) {}

StandInAds::~StandInAds() {
  // Only a pointer that is still this object's own is cleared, so services installed later by
  // someone else stay in place.
  if (AdServices::video() == &video_) AdServices::setVideo(nullptr);
  if (AdServices::placementVideo() == &placementVideo_) AdServices::setPlacementVideo(nullptr);
  if (AdServices::interstitial() == &interstitial_) AdServices::setInterstitial(nullptr);
}

void StandInAds::install() {
  AdServices::setVideo(&video_);
  AdServices::setPlacementVideo(&placementVideo_);
  AdServices::setInterstitial(&interstitial_);
}

void StandInAds::showCard(std::string kind) {
  // With cards off, a request leaves only its log line.
  if (cardsShown_) AdPlaceholderCard::show(world_, std::move(kind));
}

void StandInAds::Video::initialize(std::string_view gameId) {
  initialized_ = true;
  engine::logInfo("ads", "ads: stand-in video service started for game " + quoted(gameId));
}

// Once initialize() has run, every placement counts as ready; its name is ignored.
bool StandInAds::Video::isReady(std::string_view) const {
  return initialized_;
}

void StandInAds::Video::show(std::string_view placement) {
  engine::logInfo("ads", "ads: stand-in video advert " + quoted(placement));
  owner_.showCard("Video advert");
}

void StandInAds::PlacementVideo::initialize(std::string_view appId) {
  initialized_ = true;
  engine::logInfo("ads", "ads: stand-in placement video service started for app " + quoted(appId));
}

void StandInAds::PlacementVideo::play(std::string_view placementId) {
  if (!initialized_) {
    engine::logInfo("ads", "ads: stand-in placement video service not started; " +
                               quoted(placementId) + " not played");
    return;
  }
  engine::logInfo("ads", "ads: stand-in placement video " + quoted(placementId));
  owner_.showCard("Video advert, second network");
}

void StandInAds::Interstitial::load(std::string_view placement) {
  // The lookup takes the view as it is; a string key is built only for a placement not seen
  // before.
  auto it = loaded_.find(placement);
  if (it == loaded_.end()) it = loaded_.emplace(std::string(placement), false).first;
  it->second = true;
  engine::logInfo("ads", "ads: stand-in interstitial loaded for " + quoted(placement));
}

void StandInAds::Interstitial::show(std::string_view placement) {
  auto it = loaded_.find(placement);
  if (it == loaded_.end() || !it->second) {
    engine::logInfo(
        "ads", "ads: no stand-in interstitial loaded for " + quoted(placement) + "; none shown");
    return;
  }
  // One load serves one show: after load, show, show, the second show only logs that nothing is
  // loaded. Loading twice before a show still gives just one.
  it->second = false;
  engine::logInfo("ads", "ads: stand-in interstitial shown for " + quoted(placement));
  owner_.showCard("Advert between scenes");
}

}  // namespace game
