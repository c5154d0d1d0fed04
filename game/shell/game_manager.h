#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace game {

// The values that outlive scene changes for the rest of the app's run: the dolls won at the claw
// machine, the advert and rate-us counters, the exit-dialog flag and the cross-promotion data.
// Nothing of it is stored; everything starts afresh when the app starts. Not a component: it
// belongs to no scene, and is made by its first reader.
class GameManager {
 public:
  // The one GameManager, made with the values below on the first call. Main thread only, so the
  // lazy creation needs no lock.
  static GameManager& Instance();
  // The values as the first Instance() makes them, as a fresh start of the app has them (for
  // runs that restart the game inside one process). References to the old one are left
  // dangling: call it with nothing of a run alive.
  static void ResetForFreshStart();

  // Cross-promotion: the promoted app's picture, its store link and the on/off text ("true").
  engine::Ref<engine::Texture> texture;
  std::string link;
  std::string boolyesno;
  bool b_ExitDialogEnable = false;
  int AddCounter = 0;
  // The picture of every doll won, in the order won, duplicates included; only grows.
  std::vector<engine::Ref<engine::Sprite>> DollToBeGenerated;
  int forRateUsCount = 0;

  // Declared for the scenes of the wider product; nothing in this game reads them.
  bool b_FirstTimeGame = false;
  bool b_IsFirstTime = false;
  bool b_ratingDialogShown = false;
  bool b_OneDirtDone = false;
  bool b_TwoDirtDone = false;
  bool b_ThreeDirtDone = false;
  bool b_FourDirtDone = false;
  bool b_FiveDirtDone = false;
  bool b_SixDirtDone = false;
  bool b_DirstCompleted = false;
  bool b_SecondTyreDone = false;
  bool b_ThirdTyreDone = false;
  bool b_FirstTyreDone = false;
  bool b_AllTyreDone = false;
  bool b_SoapFirstPos = false;
  bool b_SoapCompleted = false;
  bool b_SoapUpdateStopper = false;
  bool b_WaterShowerDone = false;
  bool b_WaterShowerFirst = false;
  bool b_WaterCompleted = false;
  bool b_TowelDone = false;
  bool b_TowelCompleted = false;
  bool b_ShinerDone = false;
  bool b_ShinerCompleted = false;
  bool b_CrackFirstDone = false;
  bool b_CrackSecondDone = false;
  bool b_AllCrackDone = false;
  bool b_BtnEnabled = false;
  engine::Vec3 v_LastPosition;
  engine::Vec3 v_CurrentPosition;
  int i_TruckNo = 1;
  int i_TruckColorNo = 3;
  int i_SelectedCar = 1;
  int i_SelectedColor = 1;
  int i_SelectedSticker = 0;
  int i_SelectedAddon = 0;
  int i_SelectedLight = 0;
  int i_SelectedTyre = 1;
  int i_SelectedSmiley = 0;
  int i_SelectedBg = 0;
  float f_StickerX = 0;
  float f_StickerY = 0;
  float f_SmileyX = 0;
  float f_SmileyY = 0;
  float f_AddonX = 0;
  float f_AddonY = 0;
  float f_SoapDummyValue = 0;
  float f_ShowerDummyValue = 0;
  std::string s_DialogObjectName;

  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

 private:
  GameManager() = default;

  // Made on the first Instance() and never freed: it lives as long as the app.
  static inline GameManager* instance = nullptr;
};

}  // namespace game
