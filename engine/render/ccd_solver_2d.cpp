/*
 * Bends a chain of bones so that its tip nears this object's position, by cyclic coordinate
 * descent. The component is registered with IkSystem while enabled, and start() records the pose
 * that solve() may return to. solve() copies the joints into a flat work space, iterates on that
 * copy while summing each joint's turn, and only then writes local rotations back, blended by
 * weight.
 */
#include "engine/render/ccd_solver_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/math/vec.h"
#include "engine/render/bone_2d.h"
#include "engine/render/ik_system.h"

namespace engine {
namespace {

// Whether a transform's placement mirrors the plane; a mirrored bone turns the other way.
float handedness(const Transform* t) {
  if (!t) return 1;
  const Affine& m = t->localToWorld();
  // The sign of the determinant of the matrix's x/y part: a scale of (-1, 1) gives -1, while (-1,
  // -1) is a half turn and gives +1.
  return m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0] < 0 ? -1.0f : 1.0f;
}

Vec2 rotatedAbout(Vec2 p, Vec2 pivot, float cosA, float sinA) {
  Vec2 d = p - pivot;
  return pivot + Vec2{d.x * cosA - d.y * sinA, d.x * sinA + d.y * cosA};
}

// Where the bone's tip is: a bone without a Bone2D counts as having no length, so the chain
// brings the bone's own origin to the target.
Vec3 tipOf(const Transform& bone) {
  if (const Bone2D* b = bone.gameObject().getComponent<Bone2D>()) return b->tipPosition();
  return bone.position();
}

}  // namespace

void CcdSolver2D::describe(TypeBuilder<CcdSolver2D>& t) {
  fields(t)
      .heading("Chain")
      .field("targetBone", &CcdSolver2D::targetBone_)
      .field("chainLength", &CcdSolver2D::chainLength_, {.min = 1})
      .heading("Solver")
      .field("iterations", &CcdSolver2D::iterations_, {.min = 1})
      .field("damping", &CcdSolver2D::damping_, {.min = 0, .max = 1})
      .field("weight", &CcdSolver2D::weight_, {.min = 0, .max = 1})
      .field("restoreDefaultPose", &CcdSolver2D::restoreDefaultPose_)
      .field("orientChild", &CcdSolver2D::orientChild_);
}

void CcdSolver2D::onEnable() {
  IkSystem::of(world()).add(this);
}

void CcdSolver2D::onDisable() {
  IkSystem::of(world()).remove(this);
}

void CcdSolver2D::start() {
  captureDefaultPose();
}

std::vector<Transform*> CcdSolver2D::chain() const {
  std::vector<Transform*> bones;
  Transform* t = targetBone_.get();
  // Climbs from the target bone towards the root and stops early where parents run out. The list
  // is then reversed, so index 0 is the root and later indexes are its descendants.
  for (int i = 0; t && i < std::max(1, chainLength_); ++i, t = t->parent()) bones.push_back(t);
  std::reverse(bones.begin(), bones.end());
  return bones;
}

// Bones and rotations are stored in step, index for index. The refs keep the restore tied to the
// bones captured here, even if chain() gives others later.
void CcdSolver2D::captureDefaultPose() {
  poseBones_.clear();
  defaultPose_.clear();
  for (Transform* b : chain()) {
    poseBones_.push_back(Ref<Transform>(b));
    defaultPose_.push_back(b->localRotation());
  }
  poseCaptured_ = true;
}

void CcdSolver2D::solve() {
  if (!poseCaptured_) return;  // not started yet: there is no pose to start from
  const std::vector<Transform*> bones = chain();
  if (bones.empty()) return;
  // The flag limits this to one warning per component, as solve() may run again and again. The
  // shorter chain is still solved.
  if (int(bones.size()) < chainLength_ && !reportedShortChain_) {
    reportedShortChain_ = true;
    logWarning("render", "render: IK chain of " + gameObject().name() + " has only " +
                             std::to_string(bones.size()) + " of its " +
                             std::to_string(chainLength_) + " bones");
  }

  // Starting from the captured pose makes the result independent of the previous solve. Without
  // it, each solve continues from the last one's rotations.
  if (weight_ > 0 && restoreDefaultPose_) {
    for (size_t i = 0; i < poseBones_.size(); ++i) {
      if (Transform* b = poseBones_[i].get()) b->setLocalRotation(defaultPose_[i]);
    }
  }

  if (weight_ > 0) {
    // In the root's parent space, flattened: turning a joint there is turning its bone.
    Transform* root = bones.front();
    // A root without a parent uses the identity, so the work space is then the world itself.
    const Affine toWork = root->parent() ? root->parent()->worldToLocal() : Affine{};
    auto planar = [&](const Vec3& world) { return Vec2(toWork.transformPoint(world)); };
    const size_t n = bones.size();
    std::vector<Vec2> joints(n);
    for (size_t i = 0; i < n; ++i) joints[i] = planar(bones[i]->position());
    Vec2 tip = planar(tipOf(*bones.back()));
    const Vec2 goal = planar(transform().position());
    const float factor = 1 - kDampingScale * std::clamp(damping_, 0.0f, 1.0f);

    std::vector<float> turned(n, 0);
    for (int pass = 0; pass < iterations_; ++pass) {
      // Runs from the last bone to the root; testing before the decrement lets the unsigned index
      // reach 0 and stop there.
      for (size_t j = n; j-- > 0;) {
        const float a = Vec2::signedAngle(tip - joints[j], goal - joints[j]) * factor;
        turned[j] += a;
        const float cosA = std::cos(a * kDegToRad), sinA = std::sin(a * kDegToRad);
        // Joint j is the pivot and stays put; the joints after it and the tip swing with it, so
        // the next joint aims from the updated tip.
        for (size_t k = j + 1; k < n; ++k)
          joints[k] = rotatedAbout(joints[k], joints[j], cosA, sinA);
        tip = rotatedAbout(tip, joints[j], cosA, sinA);
      }
    }

    const float workHandedness = handedness(root->parent());
    for (size_t j = 0; j < n; ++j) {
      Transform* b = bones[j];
      // Both signs are relative to the world, so their product tells whether the bone's parent is
      // mirrored relative to the work space. For the root they are equal and cancel.
      const float turn = turned[j] * handedness(b->parent()) * workHandedness;
      const Quat current = b->localRotation();
      // The turn goes on the left because it happens in the parent's space, before which the
      // bone's own rotation applies.
      const Quat solved = (Quat::rotationZ(turn) * current).normalized();
      b->setLocalRotation(weight_ >= 1 ? solved : Quat::slerp(current, solved, weight_));
    }
  }

  // Independent of weight, and done after the chain is written, so the child's world rotation is
  // set against its parent's final pose. The linked child wins over the first child in the
  // hierarchy.
  if (orientChild_) {
    Transform* target = bones.back();
    Transform* child = nullptr;
    if (const Bone2D* b = target->gameObject().getComponent<Bone2D>()) child = b->child();
    if (!child && target->childCount() > 0) child = target->child(0);
    if (child) child->setRotation(transform().rotation());
  }
}

}  // namespace engine
