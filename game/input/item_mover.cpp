#include "game/input/item_mover.h"

#include "engine/anim/animator.h"
#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "engine/tween/tweens.h"
#include "game/input/camera_controller.h"
#include "game/input/main_script.h"
#include "game/interactables/cloth_attacher_objects.h"
#include "game/interactables/interactable.h"
#include "game/interactables/placing_object_data.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

constexpr std::string_view kDragLayer = "Drag_Layer";

// The state named after the first clip of the object's animation controller, if it has one.
void playFirstClip(engine::GameObject& object) {
  auto* animator = object.getComponent<engine::Animator>();
  if (!animator) return;
  std::string first = animator->firstClipName();
  if (!first.empty()) animator->play(first);
}

}  // namespace

void ItemMover::describe(engine::TypeBuilder<ItemMover>& t) {
  // Nothing in the game calls it: scenes do, from a button or an animation event.
  t.method("ChangeMyScaleAccordingToWorld", &ItemMover::ChangeMyScaleAccordingToWorld);
  engine::fields(t)
      .field("interactableLayer", &ItemMover::interactableLayer)
      .field("TopYLimit", &ItemMover::TopYLimit)
      .field("BottomYLimit", &ItemMover::BottomYLimit)
      .field("minScaling", &ItemMover::minScaling, {.min = 0, .max = 1})
      .field("maxScaling", &ItemMover::maxScaling, {.min = 0, .max = 1});
}

void ItemMover::awake() {
  instance = this;
}

void ItemMover::onEnable() {
  MainScript::OnMouseDown.add(this, &ItemMover::OnTouchBegin);
  MainScript::OnMouseMoved.add(this, &ItemMover::OnTouchMoved);
  MainScript::OnMouseEnded.add(this, &ItemMover::OnTouchEnded);
}

void ItemMover::onDisable() {
  MainScript::OnMouseDown.remove(this, &ItemMover::OnTouchBegin);
  MainScript::OnMouseMoved.remove(this, &ItemMover::OnTouchMoved);
  MainScript::OnMouseEnded.remove(this, &ItemMover::OnTouchEnded);
}

void ItemMover::start() {
  myCamera = engine::Camera::main(world());
  screenMaxHeight = MainScript::maxHeightFromCenter;
}

engine::Vec3 ItemMover::pointerWorldPoint() const {
  engine::Vec2 p = world().system<engine::Input>().pointerPosition();
  engine::Vec3 w = myCamera->screenToWorldPoint({p.x, p.y, 0});
  w.z = 0;
  return w;
}

Interactable* ItemMover::pickAt(const engine::Vec3& worldPoint) const {
  auto hits = world().system<engine::Physics2D>().overlapCircleAll({worldPoint.x, worldPoint.y},
                                                                   kPickRadius, interactableLayer);
  Interactable* choice = nullptr;
  int best = kLowestPickableOrder;
  for (engine::Collider2D* hit : hits) {
    auto* item = hit->gameObject().getComponent<Interactable>();
    if (!item || !item->isAllowToDrag) continue;
    // Strict: of equal orders the first hit wins. Layers are not compared, only orders.
    int order = item->GetHighestSortingOrder();
    if (order > best) {
      choice = item;
      best = order;
    }
  }
  return choice;
}

void ItemMover::OnTouchBegin(engine::Vec3 mosPos) {
  if (!myCamera) return;
  location = myCamera->screenToWorldPoint(mosPos);
  location.z = 0;
  if (stop) return;  // a carried item or its pending drop is still in progress
  if (Interactable* item = pickAt(location)) pickUp(*item);
}

void ItemMover::pickUp(Interactable& item) {
  engine::GameObject& object = item.gameObject();
  engine::Transform& t = object.transform();
  if (item.tappingSound) SoundManager::PlayEffectIfAny(item.tappingSound);
  CameraController::stop = true;
  stop = true;
  selectedItem = &object;
  // In the finger now: a glide or a fall still under way must not carry it on, nor pull it off
  // the seat it is put on next.
  engine::tween::kill(t);
  t.setParent(nullptr);
  t.setLocalScale(item.originalScale);
  t.setLocalRotation(item.originalRotation);
  previousPosition = t.position();
  engine::EventJournal::note(world(), &object, "OnTouchDown");
  item.OnTouchDown.raise();
  // A cloth shows the dress it stands for unfolded while it is carried.
  if (auto* cloth = dynamic_cast<ClothAttacherObjects*>(&item)) cloth->showUnfolded();
  for (auto* r : object.getComponentsInChildren<engine::SpriteRenderer>()) {
    r->setSortingLayerName(kDragLayer);
  }
  for (auto* m : object.getComponentsInChildren<engine::SkinnedSpriteMesh>()) {
    m->setSortingLayerName(kDragLayer);
  }
  offset = t.position() - pointerWorldPoint();
  // The item's own areas must neither catch it nor answer drop queries while it is carried.
  for (auto* area : object.getComponentsInChildren<PlacingObjectData>(true)) {
    if (area->myCollider2D) area->myCollider2D->setEnabled(false);
  }
  if (item.isAllowToChangeAnimation) playFirstClip(object);
  item.StopLoopSound();
  if (engine::GameObject* last = item.lastInteractedWithObject.get()) {
    if (last->getComponent<engine::Animator>()) {
      playFirstClip(*last);
      if (auto* lastItem = last->getComponent<Interactable>())
        lastItem->isAllowToChangeAnimation = true;
      if (auto* lastArea = last->getComponent<PlacingObjectData>()) lastArea->StopLoopSound();
      item.lastInteractedWithObject = nullptr;
    }
  }
}

void ItemMover::OnTouchMoved() {
  engine::GameObject* item = selectedItem.get();
  if (!item || !myCamera) return;
  engine::Vec2 p = world().system<engine::Input>().pointerPosition();
  curScreenPoint = {p.x, p.y, 0};
  // The same depth-0 point the offset was taken from: a plain conversion lands at the camera's
  // depth, and every drag would push the item 10 units further from the scene.
  curPosition = pointerWorldPoint() + offset;
  float cameraY = myCamera->transform().position().y;
  curPosition.y = std::clamp(curPosition.y, cameraY - screenMaxHeight, cameraY + screenMaxHeight);
  item->transform().setPosition(curPosition);
}

void ItemMover::OnTouchEnded() {
  startRoutine(x());
}

engine::Routine ItemMover::x() {
  co_await engine::waitSeconds(kDropWaitSeconds);
  if (engine::GameObject* object = selectedItem.get()) {
    auto* item = object->getComponent<Interactable>();
    selectedItem = nullptr;
    if (item) {
      engine::EventJournal::note(world(), object, "OnTouchEnded");
      item->OnTouchEnded.raise();
      item->InteractedWith();
      for (auto* area : object->getComponentsInChildren<PlacingObjectData>(true)) {
        if (area->myCollider2D) area->myCollider2D->setEnabled(true);
      }
    }
  }
  CameraController::stop = false;
  stop = false;
}

void ItemMover::ChangeMyScaleAccordingToWorld(engine::Transform& objectToScale) {
  float t = std::clamp(objectToScale.position().y / BottomYLimit, 0.0f, 1.0f);
  float s = minScaling + (maxScaling - minScaling) * t;
  objectToScale.setLocalScale({s, s, s});
}

}  // namespace game
