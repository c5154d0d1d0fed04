/*
 * Runs each horse as an endless chain: ride() tweens the pole along one leg, and the tween's
 * completion calls legEnded(), which sets the look for the next leg and calls ride() again. The
 * first press of play starts the three chains; later presses only pause and resume their tweens,
 * so each pole keeps a single chain. The two buttons take turns, the pressed one going dead and
 * white while the other blinks and comes alive.
 */
#include "game/park/horse_ride.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "game/interactables/interactable.h"
#include "game/park/park_signs.h"

namespace game {

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void setOrder(engine::GameObject* object, int order) {
  if (!object) return;
  if (auto* sprite = object->getComponent<engine::SpriteRenderer>()) sprite->setSortingOrder(order);
}

}  // namespace

void HorseRide::describe(engine::TypeBuilder<HorseRide>& t) {
  t.method("RideHorse1", &HorseRide::RideHorse1);
  t.method("RideHorse2", &HorseRide::RideHorse2);
  t.method("RideHorse3", &HorseRide::RideHorse3);
  t.method("BackBtnFunc", &HorseRide::BackBtnFunc);
  engine::fields(t)
      .field("piller1", &HorseRide::piller1)
      .field("piller2", &HorseRide::piller2)
      .field("piller3", &HorseRide::piller3)
      .field("playbtn", &HorseRide::playbtn)
      .field("stopbtn", &HorseRide::stopbtn)
      .field("text", &HorseRide::text)
      .field("PlacingArea1", &HorseRide::PlacingArea1)
      .field("PlacingArea2", &HorseRide::PlacingArea2)
      .field("PlacingArea3", &HorseRide::PlacingArea3)
      .field("Play", &HorseRide::Play)
      .field("Pause", &HorseRide::Pause);
}

// The index is not checked and must be 0 to 2; the result is null when that pole is not set.
engine::GameObject* HorseRide::pole(int horse) const {
  const engine::Ref<engine::GameObject>* poles[] = {&piller1, &piller2, &piller3};
  return poles[horse]->get();
}

engine::GameObject* HorseRide::area(int horse) const {
  const engine::Ref<engine::GameObject>* areas[] = {&PlacingArea1, &PlacingArea2, &PlacingArea3};
  return areas[horse]->get();
}

void HorseRide::start() {
  // Only play blinks at first; the stop button starts blinking once the ride has been started.
  if (playbtn) blink(*playbtn);
}

void HorseRide::update() {
  const std::optional<engine::Vec3> p = park::tapPoint(world());
  if (!p) return;
  // Each button on its own: the scene keeps them apart, so one press never hits both.
  if (park::hit(playbtn.get(), *p)) pressPlay();
  if (park::hit(stopbtn.get(), *p)) pressStop();
}

void HorseRide::pressPlay() {
  // The pressed button goes dead first, and comes alive again only when the other one is pressed.
  setButtonLive(playbtn.get(), false);
  stopBlinking(*playbtn);
  if (text) {
    if (auto* label = text->getComponent<engine::SpriteRenderer>()) label->setSprite(Play);
  }
  // After the first press the chains already exist and are merely paused. Calling the RideHorse
  // methods again would put a second chain on each pole.
  if (isPlayed) {
    for (int h = 0; h < 3; ++h) {
      if (engine::GameObject* p = pole(h)) engine::tween::play(p->transform());
    }
  } else {
    isPlayed = true;
    RideHorse1();
    RideHorse2();
    RideHorse3();
  }
  isRunning = true;
  park::playSoundOn(world(), kRideSound);
  if (stopbtn) {
    blink(*stopbtn);
    setButtonLive(stopbtn.get(), true);
  }
}

void HorseRide::pressStop() {
  setButtonLive(stopbtn.get(), false);
  stopBlinking(*stopbtn);
  if (text) {
    if (auto* label = text->getComponent<engine::SpriteRenderer>()) label->setSprite(Pause);
  }
  isRunning = false;
  park::stopSoundOn(world(), kRideSound);
  for (int h = 0; h < 3; ++h) {
    // A paused tween does not complete, so legEnded() is not called and the leg later goes on from
    // the same spot.
    if (engine::GameObject* p = pole(h)) engine::tween::pause(p->transform());
  }
  if (playbtn) {
    blink(*playbtn);
    setButtonLive(playbtn.get(), true);
  }
}

// Sets no drawing orders or mirroring itself, so a horse's very first leg runs with the look the
// scene gave it. A pole that is not set ends the chain here.
void HorseRide::ride(int horse, int leg) {
  engine::GameObject* p = pole(horse);
  if (!p) return;
  engine::tween::localMoveX(p->transform(), kLegs[size_t(leg)].to, kLegSeconds)
      .onComplete([this, self = engine::Ref<HorseRide>(this), horse, leg] {
        if (self) legEnded(horse, leg);
      });
}

void HorseRide::legEnded(int horse, int leg) {
  // Wraps round the four legs: after index 3 comes (3 + 1) % 4 = 0, with orders 0 for the pole, 1
  // for the horse and 2 for the character.
  const int next = (leg + 1) % int(kLegs.size());
  const Leg& orders = kLegs[size_t(next)];
  engine::GameObject* p = pole(horse);
  if (!p) return;
  setOrder(p, orders.pole);
  if (p->transform().childCount() > 0) {
    // The pole's first child is taken to be the horse.
    engine::GameObject& mount = p->transform().child(0)->gameObject();
    setOrder(&mount, orders.horse);
    if (auto* picture = mount.getComponent<engine::SpriteRenderer>()) {
      // Going on to index 2 compares its end -0.174 with the end before it, -1.121: it is greater,
      // so the horse moves right and is mirrored. For index 0, -0.174 is less than 1.087, so it is
      // not.
      picture->setFlipX(facesRightOn(next));
    }
  }
  // The rider hangs under the placing area, not under the pole, so it needs its own lookup; an
  // empty seat is skipped.
  if (engine::GameObject* seat = area(horse); seat && seat->transform().childCount() > 0) {
    changeMySortingOrder(seat->transform().child(0), orders.character);
  }
  ride(horse, next);
}

void HorseRide::changeMySortingOrder(engine::Transform* character, int order) {
  if (!character) return;
  auto* rider = character->gameObject().getComponent<Interactable>();
  if (!rider) {
    engine::logWarning("park", "\"" + character->gameObject().name() +
                                   "\" on a horse is no character; its order stays");
    return;
  }
  rider->ChangeMySortingOrderAccordingToPlace(order, engine::kDefaultSortingLayer);
}

void HorseRide::blink(engine::GameObject& button) {
  auto* sprite = button.getComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  // Without this, each new blink would be added to the one stopBlinking() left paused.
  engine::tween::kill(*sprite);
  engine::tween::color(
      *sprite, [sprite] { return sprite->color(); },
      [sprite](const engine::Color& c) { sprite->setColor(c); }, kGrey, kBlinkSeconds)
      .setLoops(-1);
}

void HorseRide::stopBlinking(engine::GameObject& button) {
  auto* sprite = button.getComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  // Paused before the colour is set, or the blink's next step would paint over the white.
  engine::tween::pause(*sprite);
  sprite->setColor(engine::Color::white());
}

void HorseRide::setButtonLive(engine::GameObject* button, bool live) {
  if (!button) return;
  // Only the collider is switched; the button's picture stays on the screen.
  if (auto* box = button->getComponent<engine::BoxCollider2D>()) box->setEnabled(live);
}

void HorseRide::BackBtnFunc() {
  world().system<engine::SceneManager>().loadScene(kRidesScene);
}

}  // namespace game
