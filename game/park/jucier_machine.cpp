/*
 * Works by polling child counts: each frame it looks for a coin and a glass under their points,
 * notes when a glass arrives or leaves, and while a fill is under way grows the juice a little.
 * isFilling is set once per arriving glass and cleared when it is full or removed, so a full glass
 * left standing is not filled again. showStream() keeps the picture and the sound of the pour in
 * step.
 */
#include "game/park/jucier_machine.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"

namespace game {

void jucierMachine::describe(engine::TypeBuilder<jucierMachine>& t) {
  engine::fields(t)
      .field("GlassFill", &jucierMachine::GlassFill)
      .field("CoinPlace", &jucierMachine::CoinPlace)
      .field("pourSource", &jucierMachine::pourSource);
}

void jucierMachine::start() {
  // A machine named "juicer" would look for "juicers", so renaming one means renaming the other.
  stream = world().find(gameObject().name() + "s");
  if (!stream) {
    engine::logWarning("park", "the juice machine \"" + gameObject().name() +
                                   "\" has no stream \"" + gameObject().name() + "s\"");
  }
}

engine::Transform* jucierMachine::glassPoint() const {
  return transform().childCount() > 0 ? transform().child(0) : nullptr;
}

engine::Transform* jucierMachine::coinPoint() const {
  engine::Transform* place = CoinPlace.get();
  return place && place->childCount() > 0 ? place->child(0) : nullptr;
}

void jucierMachine::update() {
  engine::Transform* coinAt = coinPoint();
  engine::Transform* glassAt = glassPoint();
  const bool coinThere = coinAt && coinAt->childCount() > 0;
  const bool glassThere = glassAt && glassAt->childCount() > 0;

  // The coin stays: while it lies there this is set again on the next frame.
  if (coinThere && !isCoinEntered) isCoinEntered = true;
  // True only in the frame a glass arrives; hasChild then blocks this until the glass is taken
  // away.
  if (glassThere && !hasChild) {
    glass = &glassAt->child(0)->gameObject();
    hasChild = true;
    isFilling = true;
    engine::Transform& g = glass->transform();
    if (g.childCount() > 0) {
      if (auto* juice = g.child(0)->gameObject().getComponent<engine::SpriteRenderer>()) {
        juice->setSprite(GlassFill);
      }
    }
  }
  if (!glassThere && hasChild) {
    // A glass lifted early keeps its juice at the scale reached, and goes on from there when set
    // back.
    isFilling = false;
    glass = nullptr;
    hasChild = false;
    showStream(false);
  }
  // The coin is remembered, not tested afresh: once seen, it lets a glass fill to the end even if
  // it is lifted off during the pour.
  if (isFilling && isCoinEntered) {
    engine::GameObject* g = glass.get();
    engine::Transform* juice =
        g && g->transform().childCount() > 0 ? g->transform().child(0) : nullptr;
    // A glass without a juice child reads as height 1, so it counts as full at once, and the
    // branch below never meets a null juice.
    engine::Vec3 s = juice ? juice->localScale() : engine::Vec3{1, 1, 1};
    if (s.y < 1) {
      showStream(true);
      // At 0.02 seconds a frame this adds 0.5 * 0.02 = 0.01, so an empty glass takes about two
      // seconds. The last step may end slightly above 1.
      float grow = kFillPerSecond * world().time().deltaTime;
      juice->setLocalScale({s.x + grow, s.y + grow, 0});
    } else {
      showStream(false);
      isFilling = false;
      isCoinEntered = false;
      engine::EventJournal::note(world(), this, "glass full");
    }
  }
}

void jucierMachine::showStream(bool shown) {
  engine::GameObject* s = stream.get();
  if (auto* sprite = s ? s->getComponent<engine::SpriteRenderer>() : nullptr) {
    // Hidden by zero alpha, so the stream object itself stays active.
    sprite->setColor({1, 1, 1, shown ? 1.0f : 0.0f});
  }
  if (engine::AudioSource* pour = pourSource.get()) {
    // Called on each frame of a fill, so a pour already playing must not be started again.
    if (shown && !pour->isPlaying()) pour->play();
    if (!shown && pour->isPlaying()) pour->stop();
  }
}

}  // namespace game
