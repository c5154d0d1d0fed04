#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"

namespace engine {

// Bends a chain of bones so that its tip reaches toward this component's own world position
// (cyclic coordinate descent in the plane). Solved every frame after late update, from the
// default pose captured at start, with a fixed number of passes and no early exit, so a frame
// gives the same partial result for the same target.
class CcdSolver2D : public Component {
 public:
  static constexpr std::string_view kTypeName = "CcdSolver2D";
  static constexpr int kDefaultIterations = 10;
  static constexpr float kDefaultDamping = 0.8f;
  // A pass turns each joint by (1 - kDampingScale * damping) of the angle it lacks, so even
  // full damping still moves a little.
  static constexpr float kDampingScale = 0.99f;
  static void describe(TypeBuilder<CcdSolver2D>& t);

  Transform* targetBone() const { return targetBone_.get(); }
  void setTargetBone(Ref<Transform> bone) { targetBone_ = std::move(bone); }
  // Bones in the chain, counted from the target bone up through its parents.
  int chainLength() const { return chainLength_; }
  void setChainLength(int n) { chainLength_ = n; }
  int iterations() const { return iterations_; }
  void setIterations(int n) { iterations_ = n; }
  float damping() const { return damping_; }
  void setDamping(float d) { damping_ = d; }
  float weight() const { return weight_; }
  void setWeight(float w) { weight_ = w; }
  bool restoreDefaultPose() const { return restoreDefaultPose_; }
  void setRestoreDefaultPose(bool on) { restoreDefaultPose_ = on; }
  bool orientChild() const { return orientChild_; }
  void setOrientChild(bool on) { orientChild_ = on; }

  // The chain from its root down to the target bone; shorter than chainLength() when the
  // hierarchy runs out of parents.
  std::vector<Transform*> chain() const;
  // Takes the chain's current local rotations as the pose each frame starts from.
  void captureDefaultPose();
  // One frame's solve; the IK system calls it after late update.
  void solve();

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  Ref<Transform> targetBone_;
  int chainLength_ = 2;
  int iterations_ = kDefaultIterations;
  float damping_ = kDefaultDamping;
  float weight_ = 1;
  bool restoreDefaultPose_ = true;
  bool orientChild_ = true;

  std::vector<Ref<Transform>> poseBones_;
  std::vector<Quat> defaultPose_;
  bool poseCaptured_ = false;
  bool reportedShortChain_ = false;
};

}  // namespace engine
