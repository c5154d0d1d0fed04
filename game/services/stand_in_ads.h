#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "game/services/ad_services.h"

namespace game {

// Local stand-ins for the three advertising services, for a game that has none behind it: each
// request is logged ("ads: ..."), and where an advert would show, a labelled placeholder card
// comes up (unless cards are off), which the child closes. Nothing leaves the device.
class StandInAds : public engine::WorldSystem {
 public:
  explicit StandInAds(engine::World& world);
  // Takes its services out of AdServices when they are still the installed ones.
  ~StandInAds() override;
  static StandInAds& of(engine::World& world) { return world.system<StandInAds>(); }

  // Makes these the game's advertising services.
  void install();
  void setCardsShown(bool shown) { cardsShown_ = shown; }
  bool cardsShown() const { return cardsShown_; }

  VideoAdService& video() { return video_; }
  PlacementVideoService& placementVideo() { return placementVideo_; }
  InterstitialAdService& interstitial() { return interstitial_; }

 private:
  void showCard(std::string kind);

  class Video : public VideoAdService {
   public:
    explicit Video(StandInAds& owner) : owner_(owner) {}
    bool isSupported() const override { return true; }
    void initialize(std::string_view gameId) override;
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement) override;

   private:
    StandInAds& owner_;
    bool initialized_ = false;
  };
  class PlacementVideo : public PlacementVideoService {
   public:
    explicit PlacementVideo(StandInAds& owner) : owner_(owner) {}
    void initialize(std::string_view appId) override;
    void play(std::string_view placementId) override;

   private:
    StandInAds& owner_;
    bool initialized_ = false;
  };
  class Interstitial : public InterstitialAdService {
   public:
    explicit Interstitial(StandInAds& owner) : owner_(owner) {}
    void load(std::string_view placement) override;
    void show(std::string_view placement) override;

   private:
    StandInAds& owner_;
    std::map<std::string, bool, std::less<>> loaded_;
  };

  engine::World& world_;
  bool cardsShown_ = true;
  Video video_{*this};
  PlacementVideo placementVideo_{*this};
  Interstitial interstitial_{*this};
};

}  // namespace game
