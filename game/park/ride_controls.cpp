/*
 * Small helpers for a ride's buttons, seats, sound and character bar. They keep no state and look
 * up the needed component on each call, doing nothing when the object or component is absent, so a
 * ride can call them without checking its scene first. A button's picture, its collider and the
 * seats are switched separately, so the caller has to keep them in step.
 */
#include "game/park/ride_controls.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "game/characters/character_bar_controller.h"
#include "game/interactables/interactable.h"
#include "game/minigames/tap_targets.h"

namespace game::rides {

bool tapped(engine::World& world, const engine::GameObject* button) {
  if (!button || !world.system<engine::Input>().pointerDown()) return false;
  engine::Camera* camera = engine::Camera::main(world);
  if (!camera) return false;
  return minigames::holds<engine::BoxCollider2D>(button, minigames::pointerPoint(world, *camera));
}

void showOnButton(engine::GameObject* button, const engine::Ref<engine::Sprite>& picture) {
  if (!button || button->transform().childCount() == 0) return;
  // The picture sits on the button's first child, so the order of the children matters here.
  auto* face = button->transform().child(0)->gameObject().getComponent<engine::SpriteRenderer>();
  if (face) face->setSprite(picture);
}

void setTappable(engine::GameObject* button, bool on) {
  if (!button) return;
  if (auto* box = button->getComponent<engine::BoxCollider2D>()) box->setEnabled(on);
}

void setBackLocked(engine::GameObject* backButton, bool locked) {
  if (!backButton) return;
  // The back button is a UI button, locked through its own switch and not through a collider as in
  // setTappable.
  if (auto* button = backButton->getComponent<engine::Button>()) button->interactable = !locked;
}

void setSeatAreaOpen(engine::GameObject& area, bool open, size_t points) {
  // The area's collider and its riders' drag permission change together, so a closed area neither
  // offers its collider nor lets a seated character be pulled off.
  if (auto* polygon = area.getComponent<engine::PolygonCollider2D>()) polygon->setEnabled(open);
  // Only the first `points` children are treated as seats, and never more than exist: 4 points
  // with 6 children visits 4, with 2 children visits 2.
  const size_t n = std::min(points, area.transform().childCount());
  for (size_t i = 0; i < n; ++i) {
    engine::Transform* seat = area.transform().child(i);
    // An empty seat has no child. A taken one is judged by its first child only.
    if (seat->childCount() == 0) continue;
    if (auto* rider = seat->child(0)->gameObject().getComponent<Interactable>()) {
      rider->isAllowToDrag = open;
    }
  }
}

namespace {
// A missing sound gives null without a log line, unlike the lookup behind park::playSoundOn.
engine::AudioSource* rideSound(engine::World& world, std::string_view objectName) {
  engine::GameObject* holder = world.find(objectName);
  return holder ? holder->getComponent<engine::AudioSource>() : nullptr;
}
}  // namespace

void playRideSound(engine::World& world, std::string_view objectName) {
  if (auto* source = rideSound(world, objectName)) source->play();
}

void stopRideSound(engine::World& world, std::string_view objectName) {
  if (auto* source = rideSound(world, objectName)) source->stop();
}

void closeBar(engine::GameObject* barHolder) {
  if (!barHolder) return;
  if (auto* bar = barHolder->getComponent<CharacterBarController>()) bar->ClosePanel();
}

}  // namespace game::rides
