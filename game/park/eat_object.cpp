/*
 * Tests release, tag and overlap in turn, then frees the food from its parent and runs two tweens
 * of equal length, one shrinking it and one carrying it to the mouth. The end of the move puts the
 * food back at its stored starting position and starts the regrowing, so the same object is reused
 * and is not destroyed here.
 */
#include "game/park/eat_object.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/event_journal.h"
#include "engine/tween/tweens.h"
#include "game/interactables/draggable_object_data.h"
#include "game/park/capture_watch.h"
#include "game/park/park_feedback.h"
#include "game/park/park_pointer.h"

namespace game {

void EatObject::describe(engine::TypeBuilder<EatObject>& t) {
  engine::fields(t).field("munchSound", &EatObject::munchSound);
}

void EatObject::start() {
  mouthPlace = getComponent<engine::PolygonCollider2D>();
  if (!mouthPlace) {
    engine::logWarning("park", "the mouth \"" + gameObject().name() +
                                   "\" has no polygon collider; it eats nothing");
  }
}

void EatObject::update() {
  if (!park::releasedThisFrame(world())) return;
  engine::GameObject* food = park::carriedByController();
  if (!food || !food->compareTag(kFoodTag)) return;
  if (!mouthPlace || !park::isOver(*mouthPlace, *food)) return;

  touchedToAMouth = true;
  engine::Transform& t = food->transform();
  engine::tween::pause(t);
  // Detached before the tweens start, so a former parent that moves cannot drag the food along.
  t.setParent(nullptr);
  engine::tween::scale(t, 0.0f, kEatSeconds);
  engine::Ref<engine::GameObject> eaten = food;
  engine::TweenHandle intoMouth =
      engine::tween::move(t, transform().position(), kEatSeconds).onComplete([eaten] {
        engine::GameObject* o = eaten.get();
        if (!o) return;
        auto* data = o->getComponent<DraggableObjectData>();
        // Moved while it is shrunk away, so the jump home is not seen; food without drag data
        // regrows at the mouth.
        if (data) o->transform().setPosition(data->startingPos);
        engine::tween::scale(o->transform(), 1.0f, kRegrowSeconds);
        touchedToAMouth = false;
      });
  park::CaptureWatch::hold(world(), touchedToAMouth, intoMouth);
  park::playEffect(munchSound);
  engine::EventJournal::note(world(), this, "eaten");
}

}  // namespace game
