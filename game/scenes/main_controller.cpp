/*
 * Lets one pointer either carry a listed object or pan the camera. A begin step puts the picked
 * object in selectedItem and sets stop, move steps carry it at the offset it was grabbed with, and
 * the end step clears both before a landing is chosen. The landing tries the area probed under the
 * object, then a ray downwards, and characters are checked against the panel last. Slides finish
 * in tween callbacks, which test their references again because either object may be gone by then.
 * SaveTheState() and LoadTheState() pass the arrangement through a record that both look up by
 * currentDatabaseToUse.
 */
#include "game/scenes/main_controller.h"

#include <algorithm>
#include <charconv>

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "game/interactables/draggable_object_data.h"
#include "game/interactables/interactable.h"
#include "game/scenes/park_drag.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

using park_drag::kCameraDepth;

constexpr std::string_view kLogTag = "scenes";

constexpr std::string_view kCharacterTag = "Character";
// A character's second child shows its pose picture.
constexpr size_t kPoseChildIndex = 1;
// The title screen, where the home button leads.
constexpr int kHomeBuildIndex = 0;
// The falling ray points straight down; its length is not limited.
constexpr engine::Vec2 kFallDirection{0, -3};

// The pose number a picture's name gives: decimal digits only, none when it is anything else.
std::optional<size_t> poseNumberOf(std::string_view name) {
  // Nine digits fit a size_t even where it has 32 bits, so the number cannot overflow.
  if (name.empty() || name.size() > 9) return std::nullopt;
  size_t n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // from_chars stops at the first non-digit without an error, so the end is compared too: "12"
  // gives 12, "12a" gives nothing.
  if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return n;
}

// The first active object of that name in the scene, searched through the hierarchy; unlike a
// path search, a name holding a slash is just a name.
engine::GameObject* findActiveByName(engine::World& world, const std::string& name) {
  // Children and roots go onto the stack in reverse, so they come off in hierarchy order, parents
  // before their children. An inactive object is dropped together with everything below it.
  std::vector<engine::Transform*> stack(world.roots().rbegin(), world.roots().rend());
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    engine::GameObject& go = t->gameObject();
    if (go.isBeingDestroyed() || !go.activeInHierarchy()) continue;
    if (go.name() == name) return &go;
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

std::vector<engine::Transform*> pointsOf(engine::GameObject& area) {
  return area.transform().children();
}

// One child is enough to make a point taken, so parenting an object to it before the slide
// reserves the point, and lifting the object out frees it.
bool isFree(const engine::Transform& point) {
  return point.childCount() == 0;
}

// Lives at namespace scope because DropRules keeps a pointer to its list, not a copy.
const std::vector<engine::Ref<engine::PolygonCollider2D>> kNoAreas;

}  // namespace

// The areas pointer leads into the component itself, so the rules are good for the current release
// and are not captured by the tween callbacks.
MainController::DropRules MainController::dropRulesOf(const engine::GameObject& object) {
  if (auto* data = object.getComponent<DraggableObjectData>())
    return {&data->arrayOfAreasWithCanCollide, data->originalScale};
  // Its drag data was taken away while it was carried: it may land nowhere, at its own size.
  return {&kNoAreas, object.transform().localScale()};
}

void MainController::describe(engine::TypeBuilder<MainController>& t) {
  t.executionOrder(kExecutionOrder)
      .method("OnTouchBegin", &MainController::OnTouchBegin)
      .method("OnTouchMoved", &MainController::OnTouchMoved)
      .method("OnTouchEnded", &MainController::OnTouchEnded)
      .method("SetCameraRelatedSettings", &MainController::SetCameraRelatedSettings)
      .method("MoveTheCamera", &MainController::MoveTheCamera)
      .method("CharacterPanelButtonFunction", &MainController::CharacterPanelButtonFunction)
      .method("HomeFun", &MainController::HomeFun)
      .method("SaveTheState", &MainController::SaveTheState)
      .method("LoadTheState", &MainController::LoadTheState);
  engine::fields(t)
      .heading("Item used to Drag")
      .field("draggableObjectParent", &MainController::draggableObjectParent)
      .field("arrayOfObjectsToDrag", &MainController::arrayOfObjectsToDrag)
      .heading("For Character Panel")
      .field("characterPanel", &MainController::characterPanel)
      .field("arrayOfCharactersPoints", &MainController::arrayOfCharactersPoints)
      .field("arrayOfCharacters", &MainController::arrayOfCharacters)
      .heading("For Data Saving")
      .field("currentDatabaseToUse", &MainController::currentDatabaseToUse)
      .field("databaseObject", &MainController::databaseObject)
      .heading("Extras")
      .field("bgTransform", &MainController::bgTransform)
      .field("sizeDifferenceInVehicle", &MainController::sizeDifferenceInVehicle)
      .heading("Particle System")
      .field("hitPS", &MainController::hitPS)
      .field("fireworkPS", &MainController::fireworkPS)
      .field("selectedItem", &MainController::selectedItem, {.hidden = true})
      .field("stop", &MainController::stop)
      .field("CantMove", &MainController::CantMove)
      .heading("Character Sprites")
      .field("Standing", &MainController::Standing)
      .field("boyBody", &MainController::boyBody)
      .field("girlBody", &MainController::girlBody)
      .field("Sitting", &MainController::Sitting)
      .field("boySittingBody", &MainController::boySittingBody)
      .field("girlSittingBody", &MainController::girlSittingBody);
}

// The address is kept, not the value, so the flag must outlive its registration. Null is ignored,
// and a flag added twice has to be removed twice.
void MainController::addDropReceiverFlag(const bool* flag) {
  if (flag) dropReceiverFlags_.push_back(flag);
}

void MainController::removeDropReceiverFlag(const bool* flag) {
  auto it = std::find(dropReceiverFlags_.begin(), dropReceiverFlags_.end(), flag);
  if (it != dropReceiverFlags_.end()) dropReceiverFlags_.erase(it);
}

bool MainController::aDropReceiverTookIt() {
  return std::any_of(dropReceiverFlags_.begin(), dropReceiverFlags_.end(),
                     [](const bool* f) { return *f; });
}

void MainController::awake() {
  instance = this;
}

void MainController::start() {
  // The camera must be found first, as SetCameraRelatedSettings() returns at once without it.
  // LoadTheState() does not depend on it.
  myCamera = engine::Camera::main(world());
  SetCameraRelatedSettings();
  LoadTheState();
}

void MainController::update() {
  if (CantMove) return;
  switch (park_drag::pointerStepThisFrame(world())) {
    case park_drag::PointerStep::Begin:
      OnTouchBegin();
      break;
    case park_drag::PointerStep::Ended:
      OnTouchEnded();
      break;
    case park_drag::PointerStep::Moved:
      OnTouchMoved();
      break;
    case park_drag::PointerStep::None:
      break;
  }
}

void MainController::SetCameraRelatedSettings() {
  if (!myCamera) return;
  park_drag::CameraRange range = park_drag::cameraRangeFor(
      world(), *myCamera, bgTransform ? &bgTransform->gameObject() : nullptr);
  minimum_CameraX = range.minimumX;
  maximum_CameraX = range.maximumX;
  // Every scene opens at the left end of its background.
  myCamera->transform().setPosition({minimum_CameraX, 0, kCameraDepth});
}

void MainController::OnTouchBegin() {
  if (!myCamera) return;
  location = park_drag::pointerWorldPoint(world(), *myCamera);
  // Set while an object is in hand, so another begin step cannot swap the object or restart the
  // pan.
  if (stop) return;
  engine::GameObject* picked =
      park_drag::firstListedAt(arrayOfObjectsToDrag, location, [](engine::GameObject& o) {
        auto* data = o.getComponent<DraggableObjectData>();
        return data && data->isAllow;
      });
  if (picked) {
    // The filter above accepted this object because its data exists, so the pointer needs no null
    // test.
    pick(*picked, *picked->getComponent<DraggableObjectData>());
    return;
  }
  // A pan is measured from these two starting values until the next begin step, so they are stored
  // once here and not updated while the finger moves.
  if (!selectedItem) {
    TouchStartingPosition = park_drag::pointerScreenPoint(world());
    CameraStartingPostion = transform().position();
  }
}

void MainController::pick(engine::GameObject& object, DraggableObjectData& data) {
  if (SoundManager::instance)
    SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
  selectedItem = &object;
  engine::Transform& t = object.transform();
  // Leaving the parent frees the point or slot the object sat on. It also comes before the scale
  // is set, so that originalScale applies without a parent's scale on top.
  t.setParent(nullptr);
  t.setRotation(engine::Quat::identity());
  t.setLocalScale(data.originalScale);
  previousPosition = t.position();
  stop = true;
  // sortAboveDragged() takes this counter by reference and raises it to the highest order it hands
  // out, so the next pick starts above those. From 10 this pick starts at 11; a child sprite two
  // above the object's own gets 13, and the next pick starts at 14.
  currentSortingOrder += 1;
  if (object.compareTag(kCharacterTag)) showPose(object, /*sitting=*/false);
  park_drag::sortAboveDragged(object, currentSortingOrder);
  // Keeps the grabbed spot under the finger: an object at x 3 touched at x 2.5 gives 0.5, so a
  // finger at x 4 puts it at 4.5. The pointer's z is 0, so the offset's z is the object's own
  // depth and carrying preserves it. OnTouchBegin() has already tested myCamera.
  offset = t.position() - park_drag::pointerWorldPoint(world(), *myCamera);
  // A carried prop with a pick-up effect (a tilting watering can) hears about it as it would
  // under the building scenes' item mover.
  if (auto* item = object.getComponent<Interactable>()) item->OnTouchDown.raise();
}

void MainController::OnTouchMoved() {
  if (!myCamera) return;
  if (engine::GameObject* item = selectedItem.get()) {
    curScreenPoint = park_drag::pointerScreenPoint(world());
    curPosition = park_drag::pointerWorldPoint(world(), *myCamera) + offset;
    item->transform().setPosition(curPosition);
    return;
  }
  currentTouchPosition = park_drag::pointerScreenPoint(world());
  MoveTheCamera();
}

void MainController::MoveTheCamera() {
  if (!myCamera) return;
  // Computed afresh from the start of the drag, not added up from frame to frame, so bringing the
  // finger back also brings the camera back.
  float x = park_drag::pannedCameraX(*myCamera, TouchStartingPosition, currentTouchPosition,
                                     CameraStartingPostion.x, {minimum_CameraX, maximum_CameraX});
  // Moves this component's own object, so panning relies on the controller sitting on the camera's
  // object.
  transform().setPosition({x, 0, kCameraDepth});
}

void MainController::OnTouchEnded() {
  engine::GameObject* object = selectedItem.get();
  if (!object) {
    if (myCamera) location = park_drag::pointerWorldPoint(world(), *myCamera);
    // Still set, the pick's object is gone (destroyed while carried): without this every later
    // touch would be ignored for the rest of the visit.
    stop = false;
    return;
  }
  // Cleared before the event is raised, so its handlers already find the controller free for
  // another pick.
  selectedItem = nullptr;
  stop = false;
  if (auto* item = object->getComponent<Interactable>()) item->OnTouchEnded.raise();
  const DropRules rules = dropRulesOf(*object);
  // The list decides who may return to the panel, whereas poses and seating go by the Character
  // tag; a character needs both.
  const bool isCharacter = park_drag::ArrayContainElement(arrayOfCharacters, *object);

  engine::Collider2D* probed = park_drag::probeUnder(world(), *object);
  // A null probe counts as not allowed, so probed can be dereferenced inside the branch. The
  // receivers' flags matter only when no allowed area was probed, and they hold back the fall, not
  // the panel check below.
  if (park_drag::allowedAreaOf(probed, *rules.areas)) {
    dropOnProbedArea(*object, rules, probed->gameObject());
  } else if (!aDropReceiverTookIt()) {
    fallOntoAreaBelow(*object, rules);
  }
  if (isCharacter) returnToPanel(*object);
}

void MainController::dropOnProbedArea(engine::GameObject& object, const DropRules& rules,
                                      engine::GameObject& area) {
  engine::logInfo(kLogTag, "Object is dragged inside an area");
  std::vector<engine::Transform*> points = pointsOf(area);
  // An area without points accepts the object exactly where it was let go: no new parent, no
  // slide, just the effect.
  if (points.empty()) {
    PlayHitPSEffectAtLocation(object.transform().position());
    return;
  }
  // The index is valid because the list is not empty and the search falls back to 0.
  engine::Transform& point = *points[size_t(FindTheNearestChildPoint(object.transform(), points))];
  // An occupied nearest point leaves the object where it was let go; no ray is cast.
  if (!isFree(point)) return;
  engine::Transform& t = object.transform();
  // The parent changes before the slide starts, which marks the point as taken at once. Scale and
  // rotation follow it because both are relative to the new parent.
  t.setParent(&point);
  t.setLocalScale(rules.originalScale);
  t.setLocalRotation(engine::Quat::identity());
  engine::Ref<MainController> self = this;
  engine::Ref<engine::GameObject> dropped = &object;
  // The slide targets the point's position at this moment. A character sits down on arrival here,
  // while fallOntoAreaBelow() seats it before the slide.
  engine::tween::move(t, point.position(), park_drag::kSnapSeconds).onComplete([self, dropped] {
    if (!self) return;
    engine::GameObject* o = dropped.get();
    if (o && o->compareTag(kCharacterTag)) self->seat(*o);
    self->PlayHitPSEffectAtLocation(o ? o->transform().position() : engine::Vec3{});
  });
}

// Takes the first hit that is allowed and has room. If none qualifies, the object stays where it
// was let go, without a parent and without an effect.
void MainController::fallOntoAreaBelow(engine::GameObject& object, const DropRules& rules) {
  engine::Transform& t = object.transform();
  engine::Vec3 from = t.position();
  auto hits = world().system<engine::Physics2D>().raycastAll({from.x, from.y}, kFallDirection);
  engine::Ref<MainController> self = this;
  engine::Ref<engine::GameObject> dropped = &object;
  for (const engine::RaycastHit2D& hit : hits) {
    engine::GameObject& hitObject = hit.collider->gameObject();
    engine::logInfo(kLogTag, hitObject.name());
    // Colliders off the object's list do not stop the fall; the search goes on to the hits after
    // them.
    if (!park_drag::allowedAreaOf(hit.collider, *rules.areas)) continue;
    engine::logInfo(kLogTag, "We raycasted and get an area with points or nor..");
    std::vector<engine::Transform*> points = pointsOf(hitObject);
    if (!points.empty()) {
      engine::logInfo(kLogTag, "-------------Collided with childs");
      engine::Transform& point = *points[size_t(FindTheNearestChildPoint(t, points))];
      if (!isFree(point)) continue;  // the next area below may have room
      t.setParent(&point);
      if (object.compareTag(kCharacterTag)) seat(object);
      t.setLocalScale(rules.originalScale);
      t.setLocalRotation(engine::Quat::identity());
      engine::tween::move(t, point.position(), park_drag::kSnapSeconds).onComplete([self, dropped] {
        if (self)
          self->PlayHitPSEffectAtLocation(dropped ? dropped->transform().position()
                                                  : engine::Vec3{});
      });
      return;
    }
    engine::logInfo(kLogTag, "-------------Collided with no childs");
    // The height comes from the area's transform, not from the point the ray hit. Let go at (2, 3)
    // over an area positioned at y -1.5, the object lands at (2, -1.5, 0). It gets no parent, so
    // it is saved with an empty parent name.
    engine::Vec3 landing{from.x, hitObject.transform().position().y, 0};
    engine::tween::move(t, landing, kFallSeconds).onComplete([self, dropped] {
      engine::GameObject* o = dropped.get();
      if (!o || !self) return;
      engine::Transform& ot = o->transform();
      // The jump's target is the spot it starts from, so the object hops in place.
      engine::tween::jump(ot, ot.position(), kHopHeight, kHops, kHopSeconds);
      self->PlayHitPSEffectAtLocation(ot.position());
    });
    return;
  }
}

void MainController::returnToPanel(engine::GameObject& object) {
  engine::Transform* panel = characterPanel.get();
  if (!panel) return;
  auto* panelSprite = panel->gameObject().getComponent<engine::SpriteRenderer>();
  engine::Transform& t = object.transform();
  if (!panelSprite || !panelSprite->bounds().contains(t.position())) return;
  // The panel is the parent for the length of the slide. The slot takes over in the callback, and
  // that is when isFree() sees it as taken.
  t.setParent(panel);
  for (engine::SpriteRenderer* s : park_drag::activeSprites(object)) {
    s->setSortingLayerName(engine::kCharacterSortingLayer);
  }
  if (arrayOfCharactersPoints.empty()) {
    engine::logWarning(kLogTag, "the character panel has no slots; \"" + object.name() +
                                    "\" stays on the panel where it was let go");
    return;
  }
  int k = FindTheNearestChildPointInPanel(t, arrayOfCharactersPoints);
  engine::Ref<engine::Transform> slot = arrayOfCharactersPoints[size_t(k)];
  // An emptied slot reference leaves the character on the panel at the spot where it was released.
  if (!slot) return;
  engine::Ref<engine::GameObject> dropped = &object;
  engine::tween::move(t, slot->position(), park_drag::kSnapSeconds).onComplete([slot, dropped] {
    engine::GameObject* o = dropped.get();
    if (!o || !slot) return;
    o->transform().setParent(slot.get());
    // Put back in the panel's layer: a seat that completed in the same moment (the character
    // was let go over a seat and the panel at once) must not leave it drawn behind the panel.
    for (engine::SpriteRenderer* s : park_drag::activeSprites(*o)) {
      s->setSortingLayerName(engine::kCharacterSortingLayer);
    }
  });
}

// Ignores whether a point is taken; the callers test that on the result. The comparison is strict,
// so the earlier of two equal points wins: distances 4, 2 and 2, if under the limit, give index 1.
// With no point under the limit the result is 0, so callers must not pass an empty list and then
// index it.
int MainController::FindTheNearestChildPoint(engine::Transform& object,
                                             const std::vector<engine::Transform*>& points) const {
  float best = park_drag::kNearestPointLimit;
  int index = 0;
  const engine::Vec3 from = object.position();
  for (size_t i = 0; i < points.size(); ++i) {
    float d = (points[i]->position() - from).length();
    if (d < best) {
      best = d;
      index = int(i);
    }
  }
  return index;
}

int MainController::FindTheNearestChildPointInPanel(
    engine::Transform& object, const std::vector<engine::Ref<engine::Transform>>& slots) const {
  float best = park_drag::kNearestPointLimit;
  int index = 0;
  const engine::Vec3 from = object.position();
  // Slot 0 is never measured: it takes whoever finds no free slot nearby.
  for (size_t i = 1; i < slots.size(); ++i) {
    const engine::Transform* slot = slots[i].get();
    if (!slot) continue;
    // A taken slot stays in the comparison at 1000, so a free slot closer than that beats it: with
    // slot 1 taken and slot 2 free at distance 3, the result is 2.
    float d = isFree(*slot) ? (slot->position() - from).length() : kOccupiedSlotDistance;
    if (d < best) {
      best = d;
      index = int(i);
    }
  }
  return index;
}

void MainController::PlayHitPSEffectAtLocation(engine::Vec3 /*position*/) {
  if (SoundManager::instance)
    SoundManager::instance->PlayEffect(SoundManager::instance->hitPSEffect);
}

void MainController::CharacterPanelButtonFunction(engine::Transform& x) {
  if (SoundManager::instance)
    SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
  engine::GameObject& shown = x.gameObject();
  if (engine::Transform* panel = characterPanel.get()) {
    // The active flag of x is the record of whether the panel is up, so it is read here before it
    // is flipped below. Active slides the panel to -6.7, inactive to -2.96. Without a panel the
    // flag still flips.
    float y = shown.activeSelf() ? kPanelHiddenY : kPanelShownY;
    engine::tween::moveY(*panel, y, kPanelSlideSeconds);
  }
  shown.setActive(!shown.activeSelf());
}

void MainController::HomeFun() {
  // Has to come before the scene change, since it reads the live objects.
  SaveTheState();
  world().system<engine::SceneManager>().loadScene(kHomeBuildIndex);
}

// The number in the current picture's name is the index into the other list, so Standing and
// Sitting must share one order and picture i must be named i in both. A pose named "3" becomes
// Sitting[3] on a seat, and that picture must again be named "3" for the character to stand up
// correctly.
void MainController::showPose(engine::GameObject& character, bool sitting) {
  const engine::Ref<engine::Sprite>& body = sitting ? boySittingBody : boyBody;
  if (body) {
    if (auto* own = character.getComponent<engine::SpriteRenderer>()) own->setSprite(body);
  }
  engine::Transform& t = character.transform();
  engine::SpriteRenderer* pose =
      t.childCount() > kPoseChildIndex
          ? t.child(kPoseChildIndex)->gameObject().getComponent<engine::SpriteRenderer>()
          : nullptr;
  if (!pose) return;
  const std::vector<engine::Ref<engine::Sprite>>& pictures = sitting ? Sitting : Standing;
  const std::string name = pose->sprite() ? pose->sprite()->name() : std::string();
  std::optional<size_t> n = poseNumberOf(name);
  if (!n || *n >= pictures.size() || !pictures[*n]) {
    // The picture cannot say which pose it is: keep it rather than guess another character's.
    engine::logWarning(kLogTag, "pose picture \"" + name + "\" of \"" + character.name() +
                                    "\" is not a pose number within the " +
                                    (sitting ? "Sitting" : "Standing") + " pictures (0 to " +
                                    std::to_string(int(pictures.size()) - 1) +
                                    "); it stays as it is");
    return;
  }
  pose->setSprite(pictures[*n]);
}

// Changes pictures and drawing order only; parent, position and scale are up to the caller.
void MainController::seat(engine::GameObject& character) {
  showPose(character, /*sitting=*/true);
  if (auto* own = character.getComponent<engine::SpriteRenderer>())
    own->setSortingOrder(park_drag::kSeatedOrder);
  park_drag::sortAsSeated(character);
}

void MainController::SaveTheState() {
  // What is still sliding into a slot, onto a seat or down to the lawn is kept where it is
  // going: caught in mid-slide it would come back loose wherever the slide was.
  for (const auto& entry : arrayOfObjectsToDrag) {
    if (engine::SpriteRenderer* sprite = entry.get())
      engine::tween::kill(sprite->transform(), /*complete=*/true);
  }
  // Entry i of both lists describes the same object. The positions are local, so they make sense
  // only together with the parent of the same index.
  std::vector<engine::Vec3> positions;
  std::vector<std::string> parents;
  for (const auto& entry : arrayOfObjectsToDrag) {
    const engine::SpriteRenderer* sprite = entry.get();
    if (!sprite) continue;
    const engine::Transform& t = sprite->transform();
    positions.push_back(t.localPosition());
    // An empty name means no parent. A named one is looked up again on loading, where the first
    // active object of that name is taken.
    parents.push_back(t.parent() ? t.parent()->gameObject().name() : std::string());
  }
  if (SceneStateSaver* record = databaseObject.get()) {
    SceneStateSaver::Arrangement kept = record->arrangementFor(currentDatabaseToUse);
    // The arrangement holds pointers into the record, so assigning through them is the save
    // itself. A null pointer means there is nowhere to save, and the lists are dropped.
    if (kept.positions) {
      *kept.positions = std::move(positions);
      *kept.parents = std::move(parents);
    }
  }
  engine::logInfo(kLogTag, "Saving the VintleData...");
}

void MainController::LoadTheState() {
  engine::logInfo(kLogTag, "Loading the VintleData...");
  SceneStateSaver* record = databaseObject.get();
  if (!record || currentDatabaseToUse.empty()) return;
  SceneStateSaver::Arrangement kept = record->arrangementFor(currentDatabaseToUse);
  if (!kept.positions) return;
  // The two stored lists may differ in length, so only indices present in both, and in the scene's
  // own list, are applied.
  const size_t n = std::min(kept.positions->size(), kept.parents->size());
  for (size_t i = 0; i < n && i < arrayOfObjectsToDrag.size(); ++i) {
    engine::SpriteRenderer* sprite = arrayOfObjectsToDrag[i].get();
    if (!sprite) continue;
    engine::GameObject& object = sprite->gameObject();
    engine::Transform& t = object.transform();
    const std::string& parentName = (*kept.parents)[i];
    engine::GameObject* parent = nullptr;
    if (!parentName.empty()) {
      parent = findActiveByName(world(), parentName);
      // The scene has changed since: what follows keeps the scene's own arrangement.
      if (!parent) return;
    }
    // The parent goes first because the stored position is relative to it. Scale is not part of
    // the record, which is why seated characters get theirs from the drag data below.
    t.setParent(parent ? &parent->transform() : nullptr);
    t.setLocalPosition((*kept.positions)[i]);
    t.setLocalRotation(engine::Quat::identity());
    if (!parent || !object.compareTag(kCharacterTag)) continue;
    // A slot's parent is the panel, so this recognises a character resting in a slot, which needs
    // no seat ordering. The null test keeps a parent at the top level from matching an unset
    // panel.
    engine::Transform* grandparent = parent->transform().parent();
    if (grandparent && grandparent == characterPanel.get()) continue;
    engine::logInfo(kLogTag, "hERE");
    if (auto* data = object.getComponent<DraggableObjectData>())
      t.setLocalScale(data->originalScale);
    park_drag::sortAsSeated(object);
  }
}

}  // namespace game
