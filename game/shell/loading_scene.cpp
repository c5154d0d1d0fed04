/*
 * Shows a timed bar between two scenes; the bar follows the clock, not the real progress of a
 * load. LoadScene keeps the target in a static, which outlives the change to the loading scene,
 * where start empties the bar and update fills it and then calls goToNextScene once. The advert
 * rotation only counts and logs.
 */
#include "game/shell/loading_scene.h"

#include <string>

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/number_format.h"
#include "game/shell/screen_fader.h"

namespace game {

void LoadingScene::describe(engine::TypeBuilder<LoadingScene>& t) {
  engine::fields(t)
      .field("LoadingBar", &LoadingScene::LoadingBar)
      .field("percentageText", &LoadingScene::percentageText)
      .field("iconToMove", &LoadingScene::iconToMove)
      .field("startingPosition", &LoadingScene::startingPosition)
      .field("endingPosition", &LoadingScene::endingPosition);
}

void LoadingScene::LoadScene(engine::World& world, int sceneNumber) {
  SceneNumber = sceneNumber;
  world.system<engine::SceneManager>().loadSceneAsync(kSceneName);
}

void LoadingScene::showRandomAd() {
  showVideoAd = false;
  AdCount += 1;
  std::string_view network = kVideoService;
  // The test for five comes first, so 5 and 15 go to the second video network although they are
  // odd. Calls 1 to 5 give interstitial, video service, interstitial, video service, second
  // network.
  if (AdCount % 5 == 0) {
    network = kSecondVideoNetwork;
  } else if (AdCount % 2 != 0) {
    network = kInterstitialNetwork;
  }
  const std::string dots(21, '.');
  engine::logInfo("ads", dots + std::string(network) + " Interstitial Showed" + dots);
}

void LoadingScene::ResetStatics() {
  SceneNumber = 0;
  AdCount = 0;
  showVideoAd = false;
}

std::string LoadingScene::labelFor(float fill) {
  return std::string(kLabelPrefix) + engine::formatFixed(fill * 100, 0) + "%";
}

void LoadingScene::goToNextScene() {
  engine::logInfo("shell", kLoadingLine);
  // LoadScene stores its number unchecked, so the range is tested here before it indexes the
  // table.
  if (SceneNumber < 0 || SceneNumber >= int(kScenes.size())) return;
  world().system<engine::SceneManager>().loadSceneAsync(kScenes[size_t(SceneNumber)]);
}

void LoadingScene::start() {
  if (LoadingBar) LoadingBar->setFillAmount(0);
  interstitialLoaded = false;
  barFilled = false;
  LoadingTime = kFillPerSecond;
}

void LoadingScene::update() {
  engine::Image* bar = LoadingBar.get();
  if (!bar) return;
  const float f = bar->fillAmount();
  // The fill is read before it is moved on, so the next scene is asked for in the update after the
  // one that filled the bar. barFilled keeps later updates from asking again while the background
  // load runs.
  if (f < 1) {
    bar->setFillAmount(f + LoadingTime * world().time().deltaTime);
    if (bar->fillAmount() * 100 >= kInterstitialPercent && !interstitialLoaded) {
      interstitialLoaded = true;
    }
  } else if (!barFilled) {
    barFilled = true;
    if (ScreenFader* fader = ScreenFader::instance.get()) fader->sceneLoaded(1);
    goToNextScene();
  }
  const float fill = bar->fillAmount();
  if (engine::Transform* icon = iconToMove.get()) {
    const engine::Vec3 p = icon->localPosition();
    // The icon's x runs in step with the fill: from -4 to 4, a fill of 0.25 puts it at -2.
    icon->setLocalPosition({startingPosition + fill * (endingPosition - startingPosition), p.y, 0});
  }
  if (engine::Text* label = percentageText.get()) label->text = labelFor(fill);
}

void LoadingNextScene::describe(engine::TypeBuilder<LoadingNextScene>& t) {
  t.method("LoadingScene", &LoadingNextScene::LoadingScene);
}

void LoadingNextScene::LoadingScene(const std::string& name) {
  world().system<engine::SceneManager>().loadScene(name);
}

}  // namespace game
