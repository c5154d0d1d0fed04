/*
 * Records how an object stood at the start, re-sorts its parts as one block and plays its placed
 * sounds. awake() stores scale and position, start() the parent, rotation, drag flag and lowest
 * order; ResetMe() reads them all, so it needs both to have run. Re-sorting goes through
 * ChangeMySortingOrderAccordingToPlace(). Sounds go to the SoundManager as one-shots or to a
 * looping source, and StartAction() and EndAction() raise the events that InteractableEventHandler
 * listens to.
 */
#include "game/interactables/interactable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/block_sorting.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "engine/tween/tweens.h"
#include "game/input/main_script.h"
#include "game/interactables/drop_resolution.h"
#include "game/interactables/looping_source.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

// Sorting orders are hundredths of a world unit of height.
constexpr float kOrdersPerUnit = 100;

// Cuts toward zero like a plain float-to-int conversion, but saturates instead of overflowing
// for an object thrown absurdly far.
int64_t truncated(float v) {
  // NaN needs its own test: a clamp would not stop it, and converting it to an integer is
  // undefined.
  if (std::isnan(v)) return 0;
  // As a float this limit rounds up to 2147483648, one more than an int32_t holds, so the result
  // has to be 64 bits wide.
  constexpr float kLimit = float(std::numeric_limits<int32_t>::max());
  return int64_t(std::clamp(v, -kLimit, kLimit));
}

int clampedToInt(int64_t v) {
  return int(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

template <class T>
const engine::Ref<T>* randomEntry(engine::World& world, const std::vector<engine::Ref<T>>& list) {
  // Null stands for an empty list. Otherwise the pointer leads into the caller's own list and is
  // good only while that list is unchanged.
  if (list.empty()) return nullptr;
  return &list[size_t(world.random().range(0, int(list.size())))];
}

}  // namespace

void Interactable::describe(engine::TypeBuilder<Interactable>& t) {
  t.method("InteractedWith", &Interactable::InteractedWith)
      .method("ResetMe", &Interactable::ResetMe)
      .method("ChangeMySortingOrderAccordingToWorld",
              &Interactable::ChangeMySortingOrderAccordingToWorld)
      .method("PlayLoopSound", &Interactable::PlayLoopSound)
      .method("StopLoopSound", &Interactable::StopLoopSound)
      .method("StartAction", &Interactable::StartAction)
      .method("EndAction", &Interactable::EndAction);
  // originalRotation is captured at start and has no scene form.
  engine::fields(t)
      .field("arrayOfAreasToCollideWith", &Interactable::arrayOfAreasToCollideWith)
      .field("isAllowToDrag", &Interactable::isAllowToDrag)
      .field("isCheckDownwards", &Interactable::isCheckDownwards)
      .field("isAllowToChangeAnimation", &Interactable::isAllowToChangeAnimation)
      .field("animationToTrigger", &Interactable::animationToTrigger)
      .field("isAllowToResetAnimationOnTouch", &Interactable::isAllowToResetAnimationOnTouch)
      .field("tappingSound", &Interactable::tappingSound)
      .field("arrayOfObjectPlacedSounds", &Interactable::arrayOfObjectPlacedSounds)
      .field("isLoopType", &Interactable::isLoopType)
      .field("ClipVolume", &Interactable::ClipVolume, {.min = 0, .max = 1})
      .field("myAudioSource", &Interactable::myAudioSource)
      .field("originalScale", &Interactable::originalScale)
      .field("originalPosition", &Interactable::originalPosition)
      .field("lastInteractedWithObject", &Interactable::lastInteractedWithObject);
}

void Interactable::awake() {
  // These overwrite whatever the scene stored in the two fields. Both values are relative to the
  // parent.
  originalScale = transform().localScale();
  originalPosition = transform().localPosition();
  // The item mover's pick and the characters' neighbour search look on this layer.
  gameObject().setLayer(engine::layers::kInteractableObject);
}

void Interactable::start() {
  engine::Transform* parent = transform().parent();
  initParent = parent ? &parent->gameObject() : nullptr;
  originalRotation = transform().localRotation();
  initAllowToDrag = isAllowToDrag;
  initSortingOrder = GetLowesetSortingOrder();

  // A skinned mesh is measured only when no sprite is found. A width of 2 gives a drop search
  // radius of 0.5; with neither, the default width of 0.25 gives 0.0625.
  if (auto* sprite = gameObject().getComponentInChildren<engine::SpriteRenderer>()) {
    boundsArea = sprite->bounds().size().x;
  } else if (auto* mesh = gameObject().getComponentInChildren<engine::SkinnedSpriteMesh>()) {
    boundsArea = mesh->bounds().size().x;
  } else {
    engine::logWarning("interactables",
                       "Interactable \"" + gameObject().name() +
                           "\" has no visible sprite to measure; its drop search keeps radius " +
                           std::to_string(boundsArea * kDropSearchRadiusPerWidth));
  }

  // Without isLoopType no source is made here, and PlayLoopSound() and StopLoopSound() return at
  // once unless the field was set elsewhere.
  if (isLoopType) myAudioSource = addLoopingSource(gameObject(), ClipVolume);
}

// Built anew on each call, so parts added or removed since the last one are accounted for.
// Inactive parts are included so that they keep their place in the block when they are shown
// again.
std::vector<engine::Renderer*> Interactable::sortingParts() const {
  std::vector<engine::Renderer*> parts;
  for (auto* s : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) {
    parts.push_back(s);
  }
  for (auto* m : gameObject().getComponentsInChildren<engine::SkinnedSpriteMesh>(true)) {
    parts.push_back(m);
  }
  return parts;
}

int Interactable::GetLowesetSortingOrder() const {
  return engine::lowestSortingOrder(sortingParts());
}

int Interactable::GetHighestSortingOrder() const {
  return engine::highestSortingOrder(sortingParts());
}

// Parts at 10, 12 and 15 with `l` at 100 end at 100, 102 and 105.
void Interactable::ChangeMySortingOrderAccordingToPlace(int l, std::string_view sortingOrderLayer) {
  engine::resortAsBlock(sortingParts(), l, sortingOrderLayer);
}

int drop::floorDepthOrder(float worldY, int bonus) {
  // Each height is cut to whole hundredths before the subtraction. With a half height of 5, y =
  // -1.234 gives 500 + 123 = 623, and y = 6 gives 600 - 500 = 100. The bonus is added in 64 bits
  // too, and only the sum is clamped to int.
  const int64_t top = truncated(MainScript::maxHeightFromCenter * kOrdersPerUnit);
  const int64_t here = truncated(worldY * kOrdersPerUnit);
  // Absolute: above the top edge the order rises again rather than going negative.
  return clampedToInt((top > here ? top - here : here - top) + bonus);
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
  ChangeMySortingOrderAccordingToPlace(drop::floorDepthOrder(transform().position().y),
                                       engine::kDefaultSortingLayer);
}

void Interactable::ResetMe() {
  engine::Transform& t = transform();
  // The jump ends any glide or fall still under way, which would carry it on to where it was
  // going before (a prop given back by a character just put on the bar).
  engine::tween::kill(t);
  // The parent comes first because the scale and position below are relative to it. An object that
  // began without a parent goes back to having none.
  t.setParent(initParent ? &initParent->transform() : nullptr);
  t.setLocalScale(originalScale);
  t.setLocalPosition(originalPosition);
  t.setRotation(originalRotation);
  isAllowToDrag = initAllowToDrag;
  // Only the lowest order was recorded at the start, not the layer, so the parts return to the
  // default layer.
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, engine::kDefaultSortingLayer);
}

void Interactable::PlayARandomPlaceOrItemSound(
    const std::vector<engine::Ref<engine::AudioClip>>& PODSounds, bool isLoop,
    engine::Ref<engine::AudioSource> mySource) {
  // The area's list has priority. When it is empty the object's own list is used, and then the
  // object's isLoopType decides how it plays, not the `isLoop` argument. With both lists empty
  // nothing plays.
  if (PODSounds.empty()) {
    if (arrayOfObjectPlacedSounds.empty()) return;
    if (!isLoopType) {
      SoundManager::PlayEffectIfAny(*randomEntry(world(), arrayOfObjectPlacedSounds));
    } else {
      PlayLoopSound();
    }
    return;
  }
  const engine::Ref<engine::AudioClip>& chosen = *randomEntry(world(), PODSounds);
  // A looping area that passes no source stays silent; it does not fall back to a one-shot.
  if (!isLoop) {
    SoundManager::PlayEffectIfAny(chosen);
  } else if (mySource) {
    mySource->clip = chosen;
    mySource->play();
  }
}

void Interactable::PlayLoopSound() {
  if (!myAudioSource) return;
  const auto* chosen = randomEntry(world(), arrayOfObjectPlacedSounds);
  if (!chosen) return;
  // The clip is set before play() so that the source starts the new choice and not the previous
  // one.
  myAudioSource->clip = *chosen;
  myAudioSource->play();
}

void Interactable::StopLoopSound() {
  if (!myAudioSource) return;
  myAudioSource->stop();
  myAudioSource->clip = nullptr;
}

void Interactable::StartAction() {
  // Noted even when nobody listens, and before the event is raised, so the entry is made ahead of
  // anything the handlers do.
  engine::EventJournal::note(world(), &gameObject(), "OnTouchDown");
  if (!OnTouchDown.empty()) OnTouchDown.raise();
}

void Interactable::EndAction() {
  engine::EventJournal::note(world(), &gameObject(), "OnTouchEnded");
  if (!OnTouchEnded.empty()) OnTouchEnded.raise();
}

}  // namespace game
