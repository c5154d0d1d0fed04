#pragma once

#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "game/interactables/interactable.h"

namespace game {

class PlacingObjectData;

// A dressable character: an interactable that wears one of several dresses, shows its two
// hands while it is out in the scene, carries placing areas on its body, sorts itself in front
// of what it stands right in front of, and, when nothing takes it, goes back to where it was
// picked up or to the character bar. Its animations move an arm in front of or behind the body.
class CharacterManager : public Interactable {
 public:
  static constexpr std::string_view kTypeName = "CharacterManager";
  static void describe(engine::TypeBuilder<CharacterManager>& t);

  // Radius (units) of the search around a dropped character, whatever its size.
  static constexpr float kDropSearchRadius = 0.15f;
  // Radius (units) of the look for an object the character stands in front of.
  static constexpr float kNeighbourSearchRadius = 0.1f;
  // How close (units) that object's origin must be to count.
  static constexpr float kNeighbourDistance = 0.2f;
  // Picked up this low or lower (world y), a character that nothing takes goes to the bar:
  // only the bar lies down there.
  static constexpr float kBarHeight = -3.5f;
  static constexpr std::string_view kCharacterTag = "Character";
  static constexpr std::string_view kLeftHandParent = "LeftArm_3";
  static constexpr std::string_view kRightHandParent = "RightArm_3";
  static constexpr std::string_view kArmMeshes = "SpriteMeshes";
  static constexpr std::string_view kLeftArmMesh = "LeftArm_2";
  static constexpr std::string_view kRightArmMesh = "RightArm_2";

  // The dress objects; after a dress change exactly one is active.
  std::vector<engine::Ref<engine::GameObject>> arrayOfDress;
  int currentDressNumber = 0;
  // Set: the hands are looked up by name before the first frame.
  bool AutoGetParts = false;
  // Slot 0 the left hand, slot 1 the right; a hand's first child is where a held object sits.
  std::vector<engine::Ref<engine::GameObject>> arrayOfHands{nullptr, nullptr};
  // The active placing areas on the character, collected before the first frame.
  std::vector<engine::Ref<PlacingObjectData>> arrayOfBodyParts;

  void InteractedWith() override;
  // The character's own depth sort, with a bonus for standing right in front of another
  // interactable. It stands beside the base one, which base operations keep calling.
  void ChangeMySortingOrderAccordingToWorld();
  // Back to the bar or to where it was picked up, when nothing takes a dropped character.
  void ResetMyCharacter();
  void GetActiveDressNumber();
  // Wears dress `index`; the caller has set currentDressNumber.
  void ChangeMyDressTo(int index);
  // Animation events: 1 puts the arm in front of the whole body, anything else behind it.
  void ChangeLeftHandSorting(int orderNumber);
  void ChangeRightHandSorting(int orderNumber);
  void ResetMyAnimatorEventValues();

  // Hand `slot` (0 left, 1 right), or none.
  engine::GameObject* hand(size_t slot) const;

 protected:
  void awake() override;
  void start() override;

 private:
  void placeOnPoint(PlacingObjectData& area, int k);
  void placeOnPointlessArea(PlacingObjectData& area);
  void changeArmSorting(std::string_view mesh, int orderNumber);

  bool stopRecursion = false;
  bool stopAnimationEvent = false;
};

}  // namespace game
