/*
 * Slides a strip of characters in and out of view, and turns touches into scrolling it, shuffling
 * its characters or dropping one back. start() places the strip closed, records its resting
 * heights, fills the list of standing points and ends by calling ClosePanel, which needs all of
 * those. Opening and closing start tweens of equal length, and the completion of the camera's
 * tween finishes the change. `stop` blocks scrolling and shuffling and tells the toggle which way
 * to go, while CameraController::stop is raised for slides and scrolls. ItemMover::selectedItem
 * tells a dragged character from a scrolling finger.
 */
#include "game/characters/character_bar_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sorting_layers.h"
#include "engine/tween/tweens.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "game/interactables/attacher_objects.h"
#include "game/interactables/character_manager.h"
#include "game/interactables/placing_object_data.h"

namespace game {
namespace {

// Plain sprites and skinned meshes are separate component types, so each needs its own pass; a
// character built from both would otherwise be split over two layers.
void setLayerOfEveryPart(engine::GameObject& object, std::string_view layer) {
  for (auto* r : object.getComponentsInChildren<engine::SpriteRenderer>(true)) {
    r->setSortingLayerName(layer);
  }
  for (auto* m : object.getComponentsInChildren<engine::SkinnedSpriteMesh>(true)) {
    m->setSortingLayerName(layer);
  }
}

// Of one value per standing point, the index of the smallest; the lowest index wins a tie.
int indexOfSmallest(const std::vector<float>& values) {
  // An empty list skips the loop and gives 0, so callers must still check that the index exists.
  // The strict comparison keeps the earlier of two equals: {4, 2, 2} gives 1.
  int result = 0;
  for (size_t i = 1; i < values.size(); ++i) {
    if (values[i] < values[size_t(result)]) result = int(i);
  }
  return result;
}

// An object without an animator, or whose animator names no first clip, is left as it is.
void playFirstClip(engine::GameObject& object) {
  auto* animator = object.getComponent<engine::Animator>();
  if (!animator) return;
  const std::string first = animator->firstClipName();
  if (!first.empty()) animator->play(first);
}

}  // namespace

// The quoted names are separate from the C++ identifiers, so renaming a member here does not
// change the name it is registered under.
void CharacterBarController::describe(engine::TypeBuilder<CharacterBarController>& t) {
  t.method("OpenPanel", &CharacterBarController::OpenPanel)
      .method("ClosePanel", &CharacterBarController::ClosePanel)
      .method("PanelButtonFunction", &CharacterBarController::PanelButtonFunction)
      .method("CalculatePositionsData", &CharacterBarController::CalculatePositionsData);
  engine::fields(t)
      .field("isScrollingOff", &CharacterBarController::isScrollingOff)
      .field("isCharacterPanelOpen", &CharacterBarController::isCharacterPanelOpen,
             {.hidden = true})
      .heading("For Character Properties In Panel")
      .field("isAutoGetStandingPoints", &CharacterBarController::isAutoGetStandingPoints)
      .field("arrayOfStandingPoints", &CharacterBarController::arrayOfStandingPoints)
      .space()
      .field("CharacterScalingUpFactor", &CharacterBarController::CharacterScalingUpFactor,
             {.min = 0, .max = 2})
      .field("CharacterScalingDownFactor", &CharacterBarController::CharacterScalingDownFactor,
             {.min = 0, .max = 2})
      .field("MakeScalingUpFactor_CharacterScale",
             &CharacterBarController::MakeScalingUpFactor_CharacterScale)
      .heading("Panel Button Properties")
      .field("characterPanelTransform", &CharacterBarController::characterPanelTransform)
      .field("ButtonYPositionWithHiddenPanel",
             &CharacterBarController::ButtonYPositionWithHiddenPanel)
      .field("ButtonYPositionWithShowingPanel",
             &CharacterBarController::ButtonYPositionWithShowingPanel)
      .field("myBarRenderer", &CharacterBarController::myBarRenderer, {.hidden = true});
}

void CharacterBarController::awake() {
  instance = this;
  // Characters already standing on the bar are below it in the hierarchy, so this one call covers
  // them too; takeBack does the same for one that returns later.
  setLayerOfEveryPart(gameObject(), engine::kCharacterSortingLayer);
}

// Paired one for one with onDisable, because the bar's object is deactivated at the end of each
// closing and activated again by OpenPanel.
void CharacterBarController::onEnable() {
  MainScript::OnMouseDown.add(this, &CharacterBarController::OnTouchBegin);
  MainScript::OnMouseMoved.add(this, &CharacterBarController::OnTouchMoved);
  MainScript::OnMouseEnded.add(this, &CharacterBarController::OnTouchEnded);
}

void CharacterBarController::onDisable() {
  // A closed bar hears no touches.
  MainScript::OnMouseDown.remove(this, &CharacterBarController::OnTouchBegin);
  MainScript::OnMouseMoved.remove(this, &CharacterBarController::OnTouchMoved);
  MainScript::OnMouseEnded.remove(this, &CharacterBarController::OnTouchEnded);
}

void CharacterBarController::start() {
  myCamera = engine::Camera::main(world());
  myBarRenderer = getComponent<engine::SpriteRenderer>();
  if (!myCamera || !myBarRenderer) {
    engine::logWarning("characters", "CharacterBarController \"" + gameObject().name() +
                                         "\" needs a main camera and a sprite of its own");
  }
  // The order matters: this moves the bar to its closed place, and CalculatePositionsData then
  // records that place as the one to slide back to.
  SetPanelRelatedSettings();
  CalculatePositionsData();

  // The order of the children becomes the order of the indices, and makeRoomFor treats
  // neighbouring indices as neighbouring places on the bar. The list must be filled before the
  // loop below and before ClosePanel, which both walk it.
  if (isAutoGetStandingPoints) {
    arrayOfStandingPoints.clear();
    for (engine::Transform* child : transform().children()) arrayOfStandingPoints.push_back(child);
  }
  if (MakeScalingUpFactor_CharacterScale) {
    // The item mover restores this on every pick-up: a character pulled off the bar keeps
    // the bar's open size in the scene.
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
      engine::GameObject* character = characterOn(int(i));
      auto* item = character ? character->getComponent<Interactable>() : nullptr;
      if (item) item->originalScale = {CharacterScalingUpFactor, CharacterScalingUpFactor, 1};
    }
  }
  if (characterPanelTransform) {
    characterPanelButton = characterPanelTransform->gameObject().getComponent<engine::Button>();
  }
  if (characterPanelButton) {
    // onDisable leaves this subscription in place, since the button has to open the bar while the
    // bar's own object is inactive.
    characterPanelButton->onClick.add(this, &CharacterBarController::PanelButtonFunction);
  } else {
    engine::logWarning("characters",
                       "CharacterBarController \"" + gameObject().name() + "\" has no button");
  }
  // Goes through the normal closing, so the characters shrink, dragging is turned off and the
  // object is deactivated once the slide ends.
  ClosePanel();
}

void CharacterBarController::SetPanelRelatedSettings() {
  if (!myCamera || !myBarRenderer) return;
  const auto& screen = engine::Screen::of(world());
  // Half the view's height times the aspect ratio: an orthographic size of 5 on a screen twice as
  // wide as high gives 10.
  const float halfViewWidth =
      myCamera->orthographicSize() * float(screen.width()) / float(screen.height());
  const engine::Bounds box = myBarRenderer->bounds();
  panelHeight = box.size().y;
  // Its top edge on the lower limit of dragging: just below the view while closed.
  const engine::Vec3 at = transform().position();
  // Half the height is taken off because the position is the bar's middle: with the camera at y 0,
  // a limit of 5 and a height of 2, the middle goes to -6 and the top edge to -5.
  transform().setPosition(
      {at.x,
       myCamera->transform().position().y - MainScript::maxHeightFromCenter - 0.5f * panelHeight,
       at.z});
  // Scrolling keeps the bar's edges outside the view's edges.
  const float localX = transform().localPosition().x;
  const float width = myBarRenderer->bounds().size().x;
  // For a bar 30 wide at local x 0 and a half view of 10, the limits are -5 and 5: at either one,
  // an edge of the bar meets an edge of the view.
  minimum_CameraX = localX - 0.5f * width + halfViewWidth;
  maximum_CameraX = localX + 0.5f * width - halfViewWidth;
  if (isScrollingOff) {
    // Cleared before the call below, so the function runs itself again just once, to work out the
    // limits for the new width.
    isScrollingOff = false;
    myBarRenderer->setDrawMode(engine::SpriteDrawMode::Sliced);
    const engine::Vec2 drawn = myBarRenderer->drawnSize();
    // Continuing that example at a scale of 1, 30 + 2 * -5 gives a width of 20, exactly the view,
    // and the second pass makes both limits 0.
    myBarRenderer->setSize({drawn.x + 2 * minimum_CameraX, drawn.y});
    SetPanelRelatedSettings();
  }
}

// Takes the current heights as the closed ones, so it must run while the bar is closed and the
// camera at rest. Run while open, it would make the next opening start its sums from the raised
// bar and the lowered camera.
void CharacterBarController::CalculatePositionsData() {
  originalPositionY = transform().localPosition().y;
  if (myCamera) cameraInitPositionY = myCamera->transform().position().y;
}

// The range check also covers the 0 that the nearest-point searches return for an empty list.
engine::Transform* CharacterBarController::standingPoint(int index) const {
  if (index < 0 || size_t(index) >= arrayOfStandingPoints.size()) return nullptr;
  return arrayOfStandingPoints[size_t(index)].get();
}

engine::GameObject* CharacterBarController::characterOn(int index) const {
  engine::Transform* point = standingPoint(index);
  return point && point->childCount() > 0 ? &point->child(0)->gameObject() : nullptr;
}

engine::Bounds CharacterBarController::barBounds() const {
  return myBarRenderer ? myBarRenderer->bounds() : engine::Bounds{transform().position(), {}};
}

bool CharacterBarController::insideBar(engine::Vec3 worldPoint) const {
  return myBarRenderer && myBarRenderer->bounds().contains(worldPoint);
}

void CharacterBarController::setButtonInteractable(bool on) {
  if (characterPanelButton) characterPanelButton->interactable = on;
}

void CharacterBarController::OpenPanel() {
  // The button stays off during the slide, so a second press cannot start the opposite slide
  // halfway through.
  setButtonInteractable(false);
  CameraController::stop = true;
  gameObject().setActive(true);
  ScaleUpCharacter();
  if (characterPanelTransform) {
    engine::tween::localMoveY(*characterPanelTransform, ButtonYPositionWithShowingPanel,
                              kSlideSeconds);
  }
  // The target is counted from the recorded closed height, not from where the bar is now, so
  // repeated openings do not add up. With a closed height of -8 and a panel height of 3, the bar
  // goes to -5 and a camera resting at 0 goes to -3.
  engine::tween::localMoveY(transform(), originalPositionY + panelHeight, kSlideSeconds);
  if (!myCamera) return;
  engine::tween::moveY(myCamera->transform(), cameraInitPositionY - panelHeight, kSlideSeconds)
      .onComplete([self = engine::Ref<CharacterBarController>(this)] {
        if (!self) return;
        CameraController::stop = false;
        self->stop = false;
        self->setButtonInteractable(true);
        self->isCharacterPanelOpen = true;
        for (size_t i = 0; i < self->arrayOfStandingPoints.size(); ++i) {
          engine::GameObject* character = self->characterOn(int(i));
          auto* item = character ? character->getComponent<Interactable>() : nullptr;
          // Dragging is allowed only once the slide is over, so a character cannot be picked up
          // while it is still moving and growing.
          if (item) item->isAllowToDrag = true;
        }
      });
}

void CharacterBarController::ClosePanel() {
  setButtonInteractable(false);
  CameraController::stop = true;
  // Set at the start of closing, unlike in OpenPanel, where it is cleared at the end; scrolling
  // and shuffling are therefore blocked through both slides.
  stop = true;
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    engine::GameObject* character = characterOn(int(i));
    auto* item = character ? character->getComponent<Interactable>() : nullptr;
    if (item) item->isAllowToDrag = false;
  }
  for (AttacherObjects* attacher : gameObject().getComponentsInChildren<AttacherObjects>()) {
    attacher->ResetAttacherObject();
  }
  ScaleDownCharacter();
  if (characterPanelTransform) {
    engine::tween::localMoveY(*characterPanelTransform, ButtonYPositionWithHiddenPanel,
                              kSlideSeconds);
  }
  engine::tween::localMoveY(transform(), originalPositionY, kSlideSeconds);
  if (!myCamera) return;
  engine::tween::moveY(myCamera->transform(), cameraInitPositionY, kSlideSeconds)
      .onComplete([self = engine::Ref<CharacterBarController>(this)] {
        if (!self) return;
        CameraController::stop = false;
        // Deactivated only after the slide, as the bar must stay in the scene while it moves out
        // of view.
        self->gameObject().setActive(false);
        self->setButtonInteractable(true);
        self->isCharacterPanelOpen = false;
      });
}

void CharacterBarController::PanelButtonFunction() {
  // Must come first: a character dropped onto the bar becomes a child of a standing point, and
  // only then do the loops in ClosePanel find it, shrink it and stop it being dragged.
  if (ItemMover::selectedItem) OnTouchEnded();
  if (stop) {
    OpenPanel();
  } else {
    ClosePanel();
  }
}

void CharacterBarController::ScaleUpCharacter() {
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    engine::GameObject* character = characterOn(int(i));
    if (!character) continue;
    engine::tween::scale(character->transform(), CharacterScalingUpFactor, kSlideSeconds);
    if (auto* own = character->getComponent<PlacingObjectData>()) own->setEnabled(false);
    if (auto* c = character->getComponent<CharacterManager>()) {
      for (size_t slot = 0; slot < 2; ++slot) {
        if (engine::GameObject* h = c->hand(slot)) h->setActive(false);
      }
    }
  }
}

void CharacterBarController::ScaleDownCharacter() {
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    if (engine::GameObject* character = characterOn(int(i))) {
      engine::tween::scale(character->transform(), CharacterScalingDownFactor, kSlideSeconds);
    }
  }
}

// Counts taken points as well, since a dragged character may hover over an occupied place; only a
// missing point gets the large distance.
int CharacterBarController::FindTheNearestChildPoint(const engine::Transform& object) const {
  std::vector<float> distance;
  for (const auto& point : arrayOfStandingPoints) {
    distance.push_back(point ? engine::Vec3::distance(object.position(), point->position())
                             : kTakenPointDistance);
  }
  return indexOfSmallest(distance);
}

// Points at distances 2 (taken), 3 (free) and 7 (free) become {100, 3, 7}, so index 1 wins
// although the taken point is closer.
int CharacterBarController::FindTheNearestChild_WithoutParent(
    const engine::Transform& character) const {
  std::vector<float> distance;
  for (const auto& point : arrayOfStandingPoints) {
    const bool free = point && point->childCount() == 0;
    distance.push_back(free ? engine::Vec3::distance(character.position(), point->position())
                            : kTakenPointDistance);
  }
  return indexOfSmallest(distance);
}

engine::Vec3 CharacterBarController::pointerPixels() const {
  const engine::Vec2 p = world().system<engine::Input>().pointerPosition();
  return {p.x, p.y, 0};
}

engine::Vec3 CharacterBarController::pointerWorldPoint() const {
  if (!myCamera) return {};
  engine::Vec3 w = myCamera->screenToWorldPoint(pointerPixels());
  w.z = 0;
  // With z set to 0, the point no longer carries the camera's depth into the test against the
  // bar's box.
  return w;
}

void CharacterBarController::OnTouchBegin(engine::Vec3 screenPosition) {
  if (!myCamera) return;
  location = myCamera->screenToWorldPoint(screenPosition);
  location.z = 0;
  if (stop || !insideBar(location)) return;
  CameraController::stop = true;  // the room must not pan while the bar scrolls
  TouchStartingPosition = pointerPixels();
  // The start of the finger and of the bar are kept together, so each move is worked out from the
  // start of the touch and not from the move before.
  PanelStartingPostion = transform().localPosition();
  onTouchMove = true;
}

void CharacterBarController::OnTouchMoved() {
  if (stop || !onTouchMove || !myCamera) return;
  location = pointerWorldPoint();
  // While an item is held the bar does not scroll, whether or not that item is a character.
  if (engine::GameObject* dragged = ItemMover::selectedItem.get()) {
    if (dragged->compareTag(kCharacterTag) && insideBar(dragged->transform().position())) {
      makeRoomFor(dragged->transform());
    }
    return;
  }
  if (!insideBar(location)) return;
  // The bar follows the finger one to one.
  currentTouchPosition = pointerPixels();
  // Both pixel positions are converted with the camera as it is now, so only the finger's own
  // travel counts.
  const float dx = myCamera->screenToWorldPoint(currentTouchPosition).x -
                   myCamera->screenToWorldPoint(TouchStartingPosition).x;
  // From a start of 1 with limits -5 and 5, a travel of 6 gives 7 and is held at 5; when the
  // finger comes back to a travel of 3, the bar stands at 4.
  const float x = std::clamp(PanelStartingPostion.x + dx, minimum_CameraX, maximum_CameraX);
  const engine::Vec3 local = transform().localPosition();
  transform().setLocalPosition({x, local.y, local.z});
}

// Runs on every move over the bar. Once the place under the dragged character is the free one, a
// equals b and nothing shifts.
void CharacterBarController::makeRoomFor(const engine::Transform& dragged) {
  const int a = FindTheNearestChildPoint(dragged);
  int b = 0;
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    if (standingPoint(int(i)) && standingPoint(int(i))->childCount() == 0) {
      b = int(i);
      break;
    }
  }
  // Each character moves one place towards the free point, keeping where it stands in the
  // world, and glides sideways onto its new point.
  auto moveFirstChild = [&](int from, int to) {
    engine::Transform* source = standingPoint(from);
    engine::Transform* target = standingPoint(to);
    if (!source || !target || source->childCount() == 0) return;
    engine::Transform* character = source->child(0);
    character->setParent(target);
    engine::tween::localMoveX(*character, 0, kMakeRoomSeconds);
  };
  // With a = 1 and b = 3, the character of point 1 joins point 2, then the first child of point 2,
  // the one already there, goes on to point 3, leaving point 1 free. This needs setParent to add a
  // newcomer after the children already present.
  if (b > a) {
    for (int j = a; j < b; ++j) moveFirstChild(j, j + 1);
  } else if (b < a) {
    for (int j = a; j > b; --j) moveFirstChild(j, j - 1);
  }
}

void CharacterBarController::OnTouchEnded() {
  // Cleared before the checks below, so a release that drops nothing still ends the scroll and
  // gives panning back.
  onTouchMove = false;
  CameraController::stop = false;
  engine::GameObject* dragged = ItemMover::selectedItem.get();
  if (!dragged || !dragged->compareTag(kCharacterTag) ||
      !insideBar(dragged->transform().position())) {
    return;
  }
  takeBack(*dragged);
}

void CharacterBarController::takeBack(engine::GameObject& character) {
  // The item mover drops only after its short wait, so it now finds nothing to drop.
  ItemMover::selectedItem = nullptr;
  setLayerOfEveryPart(character, engine::kCharacterSortingLayer);
  engine::Transform& t = character.transform();
  engine::tween::kill(t);  // a glide it began before it was picked up would pull it off its point
  // Leaves its old parent before the search, so that a point it was still attached to counts as
  // free and can be chosen again.
  t.setParent(nullptr);
  // With no standing points the search gives 0, standingPoint gives none, and the character stays
  // without a parent.
  t.setParent(standingPoint(FindTheNearestChild_WithoutParent(t)));
  t.setLocalPosition(engine::Vec3::zero());
  t.setLocalScale({CharacterScalingUpFactor, CharacterScalingUpFactor, 1});
  playFirstClip(character);
  if (auto* item = character.getComponent<Interactable>()) item->StopLoopSound();
  if (auto* c = character.getComponent<CharacterManager>()) {
    for (size_t slot = 0; slot < 2; ++slot) {
      engine::GameObject* h = c->hand(slot);
      if (!h) continue;
      // What the hand holds sits on the hand's first child; it goes back to its start.
      engine::Transform& holdPoint = h->transform();
      if (holdPoint.childCount() > 0 && holdPoint.child(0)->childCount() > 0) {
        engine::GameObject& held = holdPoint.child(0)->child(0)->gameObject();
        if (auto* heldItem = held.getComponent<Interactable>()) {
          heldItem->StopLoopSound();
          heldItem->ResetMe();
        }
      }
      // Hidden after the held item has been dealt with, as ScaleUpCharacter hides the hands of the
      // characters already on the bar.
      h->setActive(false);
    }
  }
  if (auto* own = character.getComponent<PlacingObjectData>()) own->setEnabled(false);
}

}  // namespace game
