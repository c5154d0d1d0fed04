#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

class Interactable;

// A dispenser of a building scene (a fruit basket, a cookie jar, a toy chest), tapped on its own
// polygon collider. Each tap hands out the next object of a pool the scene prepared: it shows up
// at the outlet and lands like any dropped object, or shows up under the finger already picked
// up. A generator that does not start again at the first object, once its pool is used up,
// hands out its own spare children one by one.
class ObjectGenerator : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ObjectGenerator";
  static void describe(engine::TypeBuilder<ObjectGenerator>& t);

  // The pool, in hand-out order; every entry carries an Interactable.
  std::vector<engine::Ref<engine::GameObject>> arrayOfObjectsHolding;
  bool isObjectToHideAutoAtStart = false;
  // The next pool object to hand out. The saved scene stores it.
  int currentIndexToActive = 0;
  // The outlet where handed-out objects appear.
  engine::Ref<engine::Transform> instantiationPoint;
  // After the last pool object, start again with the first, wherever it is now.
  bool isGenerateInfinite = true;
  // Put the handed-out object under the finger and pick it up, instead of dropping it.
  bool isObjectPickWhenClick = false;
  engine::Ref<engine::AudioClip> tappingSound;

  void OnTapDown();

 protected:
  void start() override;
  void onPointerDown() override { OnTapDown(); }
  void onPointerUp() override;

 private:
  void handOutPoolObject(int i);
  void handOutSpareChild();
  // Detached, shown, made draggable; null (after a log line) for an object that cannot be
  // dropped.
  Interactable* takeOut(engine::GameObject& object);
  void dropAtOutlet(engine::GameObject& object, Interactable* item);
  void putUnderFinger(engine::GameObject& object, Interactable& item);
  engine::Vec3 outlet() const;
};

}  // namespace game
