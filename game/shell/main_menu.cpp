/*
 * Runs the title screen from three flags: load, isPolicy and isExit. Each update tests a new press
 * against the buttons' boxes and sets the flags; once load is set, loadingStep takes over until
 * the bar is full and the next scene opens. The policy buttons call PolicyBtn and PolicyOk by
 * their registered names, and the flags keep the panels and the loading from overlapping.
 */
#include "game/shell/main_menu.h"

#include "engine/anim/animator.h"
#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "engine/tween/tweens.h"
#include "game/services/ads_manager.h"
#include "game/shell/shell_taps.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

// Without a SoundManager the click is simply left out.
void playClick() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayEffect(s->buttonClick);
}

// Springs `object` into `place` and wakes its animator once it is there.
void springIn(engine::GameObject* object, const engine::Vec3& place) {
  // The callback runs after the tween's one second, when the object may be gone, so it holds a Ref
  // and checks it again instead of using the raw pointer.
  if (!object) return;
  engine::Ref<engine::GameObject> held = object;
  engine::tween::move(object->transform(), place, MainMenu::kEntrySeconds)
      .setEase(engine::Ease::OutElastic)
      .onComplete([held] {
        if (engine::GameObject* o = held.get()) {
          if (auto* animator = o->getComponent<engine::Animator>()) animator->setEnabled(true);
        }
      });
}

void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

}  // namespace

void MainMenu::describe(engine::TypeBuilder<MainMenu>& t) {
  t.method("PolicyBtn", &MainMenu::PolicyBtn);
  t.method("PolicyOk", &MainMenu::PolicyOk);
  engine::fields(t)
      .field("Logo", &MainMenu::Logo)
      .field("playbtn", &MainMenu::playbtn)
      .field("Exit", &MainMenu::Exit)
      .field("YesBtn", &MainMenu::YesBtn)
      .field("NoBtn", &MainMenu::NoBtn)
      .field("Loading", &MainMenu::Loading)
      .field("fill", &MainMenu::fill)
      .field("policyPanal", &MainMenu::policyPanal);
}

void MainMenu::start() {
  if (engine::Camera* camera = engine::Camera::main(world())) camera->setAspect(kCameraAspect);
  springIn(Logo.get(), kLogoPlace);
  springIn(playbtn.get(), kPlayPlace);
}

// Switches only the play button's collider; the button itself stays visible under the open panel.
void MainMenu::setPlayTappable(bool on) {
  if (engine::GameObject* play = playbtn.get()) {
    if (auto* box = play->getComponent<engine::BoxCollider2D>()) box->setEnabled(on);
  }
}

void MainMenu::PolicyBtn() {
  // The policy panel stays shut during loading and while the exit dialog is open, so the two
  // panels are not opened over each other.
  if (load || isExit) return;
  show(policyPanal.get(), true);
  isPolicy = true;
  setPlayTappable(false);
}

void MainMenu::PolicyOk() {
  show(policyPanal.get(), false);
  isPolicy = false;
  setPlayTappable(true);
}

void MainMenu::update() {
  // Set before the early returns, so the orientation is asked for in every update, even with the
  // policy panel open.
  engine::Screen::of(world()).setOrientation(engine::ScreenOrientation::LandscapeLeft);
  // An open policy panel holds back the back key as well as taps.
  if (isPolicy) return;
  if (!load) {
    auto& input = world().system<engine::Input>();
    engine::Camera* camera = engine::Camera::main(world());
    if (input.pointerDown() && camera) {
      const engine::Vec3 p = shell::pointerPoint(world(), *camera);
      if (!isExit && !isPolicy && shell::boxHolds(playbtn.get(), p)) {
        if (SoundManager* s = SoundManager::instance.get()) s->PlayEffect(s->LetsPlay);
        load = true;
        show(Loading.get(), true);
      }
      if (shell::boxHolds(YesBtn.get(), p)) {
        engine::AppContext::of(world()).requestQuit();
        playClick();
      }
      if (shell::boxHolds(NoBtn.get(), p)) {
        playClick();
        isExit = false;
        show(Exit.get(), false);
        setPlayTappable(true);
      }
    }
    // A press on play has just set load in this same update; in that case the first loading step
    // follows at once.
    if (!load) {
      // backHeld can stay true over many frames, so isExit also keeps the click from playing again
      // in each of them.
      if (!isExit && !isPolicy && input.backHeld()) {
        playClick();
        isExit = true;
        show(Exit.get(), true);
        setPlayTappable(false);
      }
      return;
    }
  }
  loadingStep();
}

void MainMenu::loadingStep() {
  setPlayTappable(false);
  engine::SpriteRenderer* bar = fill ? fill->getComponent<engine::SpriteRenderer>() : nullptr;
  // Width grows by the frame's seconds: a bar starting at 0 is at 1.75 after 1.75 s, half of its
  // 3.5. With no bar or no renderer this branch is skipped and the next scene opens straight away.
  if (bar && bar->size().x < kFullBarWidth) {
    const engine::Vec2 size = bar->size();
    bar->setSize({size.x + world().time().deltaTime, size.y});
    return;
  }
  // Cleared before the scene is asked for, so a further update does not show the advert and load
  // again.
  load = false;
  AdsManager::showInterstitialAd();
  world().system<engine::SceneManager>().loadScene(kNextSceneIndex);
}

}  // namespace game
