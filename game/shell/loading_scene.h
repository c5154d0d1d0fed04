#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class World;
}

namespace game {

// The loading scene's bar: it fills at LoadingTime a second, shows "Loading: N%" and moves an
// icon along with it; once it reads full it asks the screen fader to cover the screen and loads
// the scene that SceneNumber names in the background. The class also keeps the counters of the
// advert rotation, which live as long as the app.
class LoadingScene : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LoadingScene";
  static void describe(engine::TypeBuilder<LoadingScene>& t);

  static constexpr std::string_view kSceneName = "LoadingScene";
  // Fill per second: the bar is full in 1 / 0.6, about 1.67 s.
  static constexpr float kFillPerSecond = 0.6f;
  // The bar has passed this share when the advert would have had time to load.
  static constexpr float kInterstitialPercent = 20;
  static constexpr std::string_view kLabelPrefix = "Loading: ";
  static constexpr std::string_view kLoadingLine =
      ".....................Loading The Desired Scene.....................";
  // What each SceneNumber leads to; only 0 and 1 are scenes of this game.
  static constexpr std::array<std::string_view, 8> kScenes = {
      "1.MainScene",    "2.SelectionScene",   "3.CropFieldScene", "4.FarmHouseScene",
      "5.CowBarnScene", "6.HorseStableScene", "7.HenShedIndoor",  "8.HenShedOutdoorScene"};
  // Names of the networks in the rotation's log lines.
  static constexpr std::string_view kInterstitialNetwork = "Interstitial Network";
  static constexpr std::string_view kVideoService = "Video Ad Service";
  static constexpr std::string_view kSecondVideoNetwork = "Second Video Network";

  engine::Ref<engine::Image> LoadingBar;
  engine::Ref<engine::Text> percentageText;
  engine::Ref<engine::Transform> iconToMove;
  float startingPosition = 0;
  float endingPosition = 0;

  // Cleared by every rotation step; nothing reads it.
  static inline bool showVideoAd = false;

  // Sets the scene to go to and opens the loading scene in the background.
  static void LoadScene(engine::World& world, int sceneNumber);
  // One step of the advert rotation: counts it and writes which network's turn it is.
  static void showRandomAd();
  // Loads the scene SceneNumber names; any other number loads nothing.
  void goToNextScene();

  static int sceneNumber() { return SceneNumber; }
  static int adCount() { return AdCount; }
  // The statics as a fresh start of the app has them.
  static void ResetStatics();
  bool isBarFilled() const { return barFilled; }
  bool isInterstitialLoaded() const { return interstitialLoaded; }
  // The label's text for a fill amount.
  static std::string labelFor(float fill);

 protected:
  void start() override;
  void update() override;

 private:
  float LoadingTime = kFillPerSecond;
  bool barFilled = false;
  bool interstitialLoaded = false;
  static inline int SceneNumber = 0;
  static inline int AdCount = 0;
};

// Loads a scene by name when a button asks (the button's call gives the name).
class LoadingNextScene : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LoadingNextScene";
  static void describe(engine::TypeBuilder<LoadingNextScene>& t);

  void LoadingScene(const std::string& name);
};

}  // namespace game
