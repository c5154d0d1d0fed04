#include "game/interactables/back_button_script.h"

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/event_journal.h"
#include "game/interactables/scene_exit.h"

namespace game {

void BackButtonScript::describe(engine::TypeBuilder<BackButtonScript>& t) {
  engine::fields(t)
      .field("goToSceneName", &BackButtonScript::goToSceneName)
      .field("stop", &BackButtonScript::stop, {.hidden = true});
}

void BackButtonScript::update() {
  takeInTheLoad();
  if (!world().system<engine::Input>().backDown() || stop) return;
  engine::EventJournal::note(world(), this, "GoBack");
  stop = true;
  ++exitsBegun_;
  scene_exit::saveTheScene(*this);
  loading_ = scene_exit::loadInTheBackground(world(), goToSceneName);
  takeInTheLoad();  // a name that is no scene fails at once
}

void BackButtonScript::takeInTheLoad() {
  if (!loading_ || !loading_->isDone()) return;
  // Still here once it is done: the scene could not be loaded (the scene manager said why).
  if (!loading_->succeeded()) {
    ++exitsFailed_;
    stop = false;
    scene_exit::stayInTheScene(world());
  }
  loading_.reset();
}

}  // namespace game
