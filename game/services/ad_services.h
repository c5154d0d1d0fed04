#pragma once

#include <string_view>

namespace game {

// The three advertising services the game works with, each behind its own interface. What lies
// behind them (who serves the adverts, how) is theirs; the game only starts them and asks them
// to show, and never waits for an answer: every call returns at once.

// Video adverts by placement name, from the video service the game starts first.
class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual bool isSupported() const = 0;
  virtual void initialize(std::string_view gameId) = 0;
  virtual bool isReady(std::string_view placement) const = 0;
  virtual void show(std::string_view placement) = 0;
};

// A second video network, started with an application id and asked to play a placement.
class PlacementVideoService {
 public:
  virtual ~PlacementVideoService() = default;
  virtual void initialize(std::string_view appId) = 0;
  virtual void play(std::string_view placementId) = 0;
};

// Full-screen adverts between scenes: one is loaded ahead, shown, and the next loaded.
class InterstitialAdService {
 public:
  // The placement the game uses for every interstitial.
  static constexpr std::string_view kDefaultPlacement = "default";

  virtual ~InterstitialAdService() = default;
  virtual void load(std::string_view placement) = 0;
  virtual void show(std::string_view placement) = 0;
};

// Which services the game's adverts go to. Not owned here: the owner (the stand-ins of a world,
// a test's fakes) installs itself and takes itself out before it goes. A service left unset is
// skipped: the request is dropped.
struct AdServices {
  static VideoAdService* video();
  static PlacementVideoService* placementVideo();
  static InterstitialAdService* interstitial();
  static void setVideo(VideoAdService* service);
  static void setPlacementVideo(PlacementVideoService* service);
  static void setInterstitial(InterstitialAdService* service);
};

}  // namespace game
