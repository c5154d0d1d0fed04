#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/interactables/interactable.h"

namespace game {

// A cloth item standing for one of the characters' dresses. It lies folded; carried it shows
// the dress unfolded (the item mover does that); dropped on a character it swaps dresses with
// it, so the character wears the cloth's dress and the cloth becomes the dress the character
// wore and falls to the floor folded. Dropped anywhere else it is placed much like any object.
class ClothAttacherObjects : public Interactable {
 public:
  static constexpr std::string_view kTypeName = "ClothAttacherObjects";
  static void describe(engine::TypeBuilder<ClothAttacherObjects>& t);

  // Seconds for a cloth placed on a resetting area to grow back at its start.
  static constexpr float kGrowBackSeconds = 1;

  // Pictures of each dress, by dress number.
  std::vector<engine::Ref<engine::Sprite>> arrayOfFoldedTextures;
  std::vector<engine::Ref<engine::Sprite>> arrayOfUnFoldedTextures;
  // The dress number this cloth stands for.
  int currentIndexHolding = 0;
  // Tag of the objects it dresses.
  std::string targetObjectTag = "Character";

  void InteractedWith() override;
  // Falls to the nearest floor object, folded.
  void GoToGround();
  // The picture of the dress it holds, unfolded: while it is carried.
  void showUnfolded();

 protected:
  void start() override;

 private:
  // The cloth's sprite becomes `pictures[currentIndexHolding]`, when there is one.
  void showPicture(const std::vector<engine::Ref<engine::Sprite>>& pictures);
  void swapDressWith(class CharacterManager& character);
  void fitNewCollider();
  void placeOnPoint(class PlacingObjectData& area, int k, bool around);
  void placeOnPointlessArea(PlacingObjectData& area);
  float currentWidth() const;

  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  bool droppingAgain = false;  // the second drop at the pick-up place starts no third
};

}  // namespace game
