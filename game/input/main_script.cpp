#include "game/input/main_script.h"

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/input/widget_check.h"
#include "game/scenes/state_saver_and_loader.h"

namespace game {

void MainScript::describe(engine::TypeBuilder<MainScript>& t) {
  t.requireComponent<CameraController>()
      .requireComponent<ItemMover>()
      .requireComponent<StateSaverAndLoader>();
  engine::fields(t).field("bgTransform", &MainScript::bgTransform);
}

void MainScript::awake() {
  instance = this;
}

void MainScript::onEnable() {
  if (!bgTransform) return;
  auto* sprite = bgTransform->getComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  maxHeightFromCenter = sprite->bounds().size().y * 0.5f;
}

void MainScript::update() {
  auto& input = world().system<engine::Input>();
  if (input.touchCount() == 0) return;
  // Only the first touch drives dragging; further fingers are ignored.
  const engine::Touch touch = input.touch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      if (touchBelongsToUi(world())) return;
      engine::EventJournal::note(world(), this, "OnMouseDown");
      OnMouseDown.raise({touch.position.x, touch.position.y, 0});
      break;
    case engine::TouchPhase::Moved:
      engine::EventJournal::note(world(), this, "OnMouseMoved");
      OnMouseMoved.raise();
      break;
    case engine::TouchPhase::Ended:
    // A cancelled touch (focus lost, a system dialog) ends as a lift where the finger was last
    // seen: raising nothing would leave a carried item in the drag layer and the pan held.
    case engine::TouchPhase::Canceled:
      engine::EventJournal::note(world(), this, "OnMouseEnded");
      OnMouseEnded.raise();
      break;
    case engine::TouchPhase::Stationary:
      break;
  }
}

}  // namespace game
