#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"

namespace game {

// The strip along the bottom of a building scene that holds the spare characters, small and in
// a row. A button slides it up (the camera slides down by its height) and grows the characters
// to a size a child can take; while open the child scrolls it sideways, pulls characters out
// into the scene, slides one along it so the others make room, and drops one back onto it.
// It sits on the bar object itself; the bar's children are its standing points, each holding
// at most one character as its first child.
class CharacterBarController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CharacterBarController";
  static void describe(engine::TypeBuilder<CharacterBarController>& t);

  // Seconds of every opening and closing slide.
  static constexpr float kSlideSeconds = 0.8f;
  // Seconds for a character to glide sideways onto its new standing point.
  static constexpr float kMakeRoomSeconds = 0.25f;
  // Distance counted for a taken standing point: farther than any free one on a bar.
  static constexpr float kTakenPointDistance = 100;
  static constexpr std::string_view kCharacterTag = "Character";

  static inline engine::Ref<CharacterBarController> instance;
  // Set: the bar is stretched once at start to the view's width, so it cannot scroll.
  bool isScrollingOff = false;
  // True from the end of an opening until the end of the next closing.
  bool isCharacterPanelOpen = false;
  bool isAutoGetStandingPoints = false;
  std::vector<engine::Ref<engine::Transform>> arrayOfStandingPoints;
  // Uniform scale of the bar's characters while open, and of one dropped onto it.
  float CharacterScalingUpFactor = 0.7f;
  // Uniform scale of the bar's characters while closed.
  float CharacterScalingDownFactor = 0.1f;
  // Set: the characters on the bar at start remember the open size as their start scale.
  bool MakeScalingUpFactor_CharacterScale = false;
  // The toggle button's object; it slides with the bar.
  engine::Ref<engine::Transform> characterPanelTransform;
  float ButtonYPositionWithHiddenPanel = 0;
  float ButtonYPositionWithShowingPanel = 0;

  void OpenPanel();
  void ClosePanel();
  // The toggle: a character held over the bar drops onto it first.
  void PanelButtonFunction();
  // Index of the nearest free standing point (0 when every point is taken or there are none).
  int FindTheNearestChild_WithoutParent(const engine::Transform& character) const;
  void CalculatePositionsData();

  // Standing point `index`, or none.
  engine::Transform* standingPoint(int index) const;
  // The character on standing point `index`, or none.
  engine::GameObject* characterOn(int index) const;
  // The bar's world box: its touch area and its size.
  engine::Bounds barBounds() const;
  float minimumScrollX() const { return minimum_CameraX; }
  float maximumScrollX() const { return maximum_CameraX; }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  void ScaleUpCharacter();
  void ScaleDownCharacter();
  int FindTheNearestChildPoint(const engine::Transform& object) const;
  void SetPanelRelatedSettings();
  void OnTouchBegin(engine::Vec3 screenPosition);
  void OnTouchMoved();
  void OnTouchEnded();
  void makeRoomFor(const engine::Transform& dragged);
  void takeBack(engine::GameObject& character);
  bool insideBar(engine::Vec3 worldPoint) const;
  engine::Vec3 pointerPixels() const;
  engine::Vec3 pointerWorldPoint() const;
  void setButtonInteractable(bool on);

  engine::Ref<engine::Button> characterPanelButton;
  engine::Ref<engine::Camera> myCamera;
  engine::Ref<engine::SpriteRenderer> myBarRenderer;
  bool stop = true;
  engine::Vec3 location;
  bool onTouchMove = false;
  float panelHeight = 0;
  float originalPositionY = 0;
  float cameraInitPositionY = 0;
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  engine::Vec3 TouchStartingPosition;
  engine::Vec3 currentTouchPosition;
  engine::Vec3 PanelStartingPostion;
};

}  // namespace game
