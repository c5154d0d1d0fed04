#include "game/park/swing_selection.h"

#include <string>

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/net/web_access.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "game/park/park_signs.h"
#include "game/services/ads_manager.h"
#include "game/shell/game_manager.h"

namespace game {

void SwingSelection::describe(engine::TypeBuilder<SwingSelection>& t) {
  t.method("rateUs", &SwingSelection::rateUs);
  t.method("Later", &SwingSelection::Later);
  t.method("showingAdd", &SwingSelection::showingAdd);
  engine::fields(t)
      .field("boat", &SwingSelection::boat)
      .field("vertical", &SwingSelection::vertical)
      .field("coaster", &SwingSelection::coaster)
      .field("ferris", &SwingSelection::ferris)
      .field("horse", &SwingSelection::horse)
      .field("back", &SwingSelection::back)
      .field("RateusPopup", &SwingSelection::RateusPopup);
}

bool SwingSelection::deviceHasNetwork() {
  // The store page is what the prompt leads to, so that is the address asked about.
  const std::string store(AdsManager::kStoreAddress);
  return engine::WebAccess::of(world()).reachabilityFor(store) != engine::NetworkReachability::None;
}

void SwingSelection::start() {
  int& visits = GameManager::Instance().forRateUsCount;
  visits += 1;
  const int rated = engine::AppContext::of(world()).preferences().getInt(kRateUsKey, 0);
  if (RateusPopup && rated == 0 && visits % kVisitsPerPrompt == 0 && deviceHasNetwork()) {
    RateusPopup->setActive(true);
  }
}

void SwingSelection::update() {
  engine::Screen::of(world()).setOrientation(engine::ScreenOrientation::LandscapeLeft);
  // Read from the pointer even while the prompt is up: the scene keeps the prompt's buttons
  // clear of the pictures, so a press on the prompt never starts a ride.
  const std::optional<engine::Vec3> p = park::tapPoint(world());
  if (!p) return;
  auto& scenes = world().system<engine::SceneManager>();
  const struct {
    const engine::GameObject* target;
    std::string_view scene;
  } rides[] = {{boat.get(), kBoatScene},
               {vertical.get(), kVerticalScene},
               {coaster.get(), kCoasterScene},
               {ferris.get(), kFerrisScene},
               {horse.get(), kHorseScene}};
  // Each target on its own, in this order; should two overlap, the last load asked for wins.
  for (const auto& ride : rides) {
    if (!park::hit(ride.target, *p)) continue;
    park::playClick();
    scenes.loadScene(ride.scene);
  }
  if (park::hit(back.get(), *p)) {
    park::playClick();
    showingAdd();
    scenes.loadScene(kParkScene);
  }
}

void SwingSelection::rateUs() {
  AdsManager::RateUs();
  engine::AppContext::of(world()).preferences().setInt(kRateUsKey, 1);
  if (RateusPopup) RateusPopup->setActive(false);
}

void SwingSelection::Later() {
  if (RateusPopup) RateusPopup->setActive(false);
}

void SwingSelection::showingAdd() {
  GameManager::Instance().AddCounter += 1;
}

}  // namespace game
