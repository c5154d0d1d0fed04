#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class Physics2D;
namespace physics_detail {
struct BodyRecord;
}

// Values match the scene files' integers.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Bit flags, as in scene files.
enum class RigidbodyConstraints2D {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};

// A simulated body. The colliders on its object and on descendants (up to another body) move
// with it. While enabled on an active object it is part of the simulation; after each physics
// step a dynamic or kinematic body writes its pose back to the transform. Moving the transform by
// code teleports the body.
class Rigidbody2D : public Component {
 public:
  static constexpr std::string_view kTypeName = "Rigidbody2D";
  static void describe(TypeBuilder<Rigidbody2D>& t);

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o);
  ~Rigidbody2D() override;

  // Scene fields; changes by code take effect at the next physics step.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;  // whatever the shapes' area, for a dynamic body
  float linearDrag = 0;
  float angularDrag = 0.05f;
  float gravityScale = 1;
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void setIsKinematic(bool kinematic);
  bool freezeRotation() const;
  void setFreezeRotation(bool freeze);

  // The body's pose in the simulation (the transform's, when not simulated).
  Vec2 position() const;
  float rotation() const;  // degrees
  // Teleports body and transform at once.
  void setPosition(Vec2 position);

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);

  // Moves the body to `target` during the next physics step, as if it had exactly the velocity
  // needed for that (gravity and drag left out), so colliders on the way stop it short. The body
  // and transform keep their old pose until that step, and the velocity it had before afterwards.
  // The last call before a step wins; at time scale 0 nothing moves. The simulation moves a body
  // at most 2 units a step (100 units a second), so a farther target takes more than one step.
  void movePosition(Vec2 target);
  std::optional<Vec2> pendingMove() const { return pendingMove_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics2D;

  Physics2D* physics_ = nullptr;
  physics_detail::BodyRecord* record_ = nullptr;
  Vec2 velocity_;  // kept while not simulated
  float angularVelocity_ = 0;
  std::optional<Vec2> pendingMove_;
};

}  // namespace engine
