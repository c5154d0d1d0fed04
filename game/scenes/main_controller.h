#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/scenes/scene_state_saver.h"

namespace game {

class DraggableObjectData;

// The scene controller of the park's own scenes, on the object named "Main Camera". Every frame
// it reads the pointer itself: it picks the first object of its list under the finger and drags
// it, or pans the camera sideways; on release it snaps the object onto the nearest free point of
// an allowed area under it, lets it fall onto an allowed area below it, or (for characters) sends
// it back to a slot of the character panel. Characters stand while carried and sit when seated.
// It keeps the scene's arrangement in the shared per-scene record while the app runs.
class MainController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MainController";
  static void describe(engine::TypeBuilder<MainController>& t);

  // Runs after every component of the default order, so that the park's drop receivers (mouth,
  // bin, ticket slot, coin slot) read selectedItem in the frame the finger lifts before it is
  // cleared here, and raise their flags before the fall below reads them.
  static constexpr int kExecutionOrder = 100;

  // The character panel's height when hidden below the screen and when shown.
  static constexpr float kPanelHiddenY = -6.7f;
  static constexpr float kPanelShownY = -2.96f;
  static constexpr float kPanelSlideSeconds = 0.5f;
  // A fall onto an area without points: down in this long, then two small hops.
  static constexpr float kFallSeconds = 0.5f;
  static constexpr float kHopHeight = 0.12f;
  static constexpr int kHops = 2;
  static constexpr float kHopSeconds = 0.5f;
  // Sorting order before anything has been dragged in this visit.
  static constexpr int kFirstSortingOrder = 10;
  // A panel slot that already holds a character counts as this far away.
  static constexpr float kOccupiedSlotDistance = 1000;

  static inline engine::Ref<MainController> instance;

  engine::Ref<engine::Transform> draggableObjectParent;
  std::vector<engine::Ref<engine::SpriteRenderer>> arrayOfObjectsToDrag;
  engine::Ref<engine::Transform> characterPanel;
  std::vector<engine::Ref<engine::Transform>> arrayOfCharactersPoints;
  std::vector<engine::Ref<engine::Transform>> arrayOfCharacters;
  std::string currentDatabaseToUse;
  engine::Ref<SceneStateSaver> databaseObject;
  engine::Ref<engine::Transform> bgTransform;
  float sizeDifferenceInVehicle = 0;
  engine::Ref<engine::ParticleSystem> hitPS;
  engine::Ref<engine::ParticleSystem> fireworkPS;
  engine::Ref<engine::GameObject> selectedItem;
  bool stop = false;
  bool CantMove = false;
  std::vector<engine::Ref<engine::Sprite>> Standing;
  engine::Ref<engine::Sprite> boyBody;
  engine::Ref<engine::Sprite> girlBody;
  std::vector<engine::Ref<engine::Sprite>> Sitting;
  engine::Ref<engine::Sprite> boySittingBody;
  engine::Ref<engine::Sprite> girlSittingBody;

  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();
  void SetCameraRelatedSettings();
  void MoveTheCamera();
  int FindTheNearestChildPoint(engine::Transform& object,
                               const std::vector<engine::Transform*>& points) const;
  int FindTheNearestChildPointInPanel(
      engine::Transform& object, const std::vector<engine::Ref<engine::Transform>>& slots) const;
  void PlayHitPSEffectAtLocation(engine::Vec3 position);
  // Bound to the panel's button, which passes `x`: an object shown while the panel is up.
  void CharacterPanelButtonFunction(engine::Transform& x);
  // Bound to the home button: keeps the arrangement, then goes to the title.
  void HomeFun();
  void SaveTheState();
  void LoadTheState();

  // The park's drop receivers (mouth, bin, ticket slot, coin slot) register their static "took
  // the released object" flag here; while one is set, a released object does not fall.
  static void addDropReceiverFlag(const bool* flag);
  static void removeDropReceiverFlag(const bool* flag);
  static bool aDropReceiverTookIt();

  // The camera's x range, known once the controller has started.
  float minimumCameraX() const { return minimum_CameraX; }
  float maximumCameraX() const { return maximum_CameraX; }
  bool started() const { return myCamera.get() != nullptr; }

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  // What a released object's drag data says about its landing.
  struct DropRules {
    const std::vector<engine::Ref<engine::PolygonCollider2D>>* areas;
    engine::Vec3 originalScale;
  };
  static DropRules dropRulesOf(const engine::GameObject& object);

  void pick(engine::GameObject& object, DraggableObjectData& data);
  void dropOnProbedArea(engine::GameObject& object, const DropRules& rules,
                        engine::GameObject& area);
  void fallOntoAreaBelow(engine::GameObject& object, const DropRules& rules);
  void returnToPanel(engine::GameObject& object);
  // Body and pose pictures of a character standing (carried) or sitting (seated).
  void showPose(engine::GameObject& character, bool sitting);
  void seat(engine::GameObject& character);

  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  engine::Ref<engine::Camera> myCamera;
  engine::Vec3 location;
  engine::Vec3 previousPosition;
  int currentSortingOrder = kFirstSortingOrder;
  engine::Vec3 offset;
  engine::Vec3 curScreenPoint;
  engine::Vec3 curPosition;
  engine::Vec3 TouchStartingPosition;
  engine::Vec3 currentTouchPosition;
  engine::Vec3 CameraStartingPostion;

  static inline std::vector<const bool*> dropReceiverFlags_;
};

}  // namespace game
