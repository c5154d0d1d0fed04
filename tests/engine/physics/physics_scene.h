/*
 * Builds small physics worlds for the tests and advances them by a fixed frame time. The shape
 * helpers create an object, add one collider and set its dimensions, and body() then turns such an
 * object into a moving one. The world owns everything, so the returned pointers are valid only
 * until their object is destroyed or the scene ends.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::testing_physics {

// A world with helpers to place colliders; frames of 0.02 s run exactly one physics step each.
class PhysicsScene {
 public:
  static constexpr float kStepFrame = 0.02f;

  // The log is shared by the whole process, so messages from an earlier test are dropped here.
  PhysicsScene() { Log::instance().clear(); }

  Physics2D& physics() { return world.system<Physics2D>(); }

  // The position is in world space even under a parent, since it is set after parenting.
  GameObject* object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
    GameObject* go = world.createObject(name, parent);
    go->transform().setPosition(position);
    return go;
  }
  BoxCollider2D* box(const std::string& name, Vec3 position, Vec2 size) {
    auto* c = object(name, position)->addComponent<BoxCollider2D>();
    c->size = size;
    return c;
  }
  CircleCollider2D* circle(const std::string& name, Vec3 position, float radius) {
    auto* c = object(name, position)->addComponent<CircleCollider2D>();
    c->radius = radius;
    return c;
  }
  PolygonCollider2D* polygon(const std::string& name, Vec3 position, std::vector<Vec2> points) {
    auto* c = object(name, position)->addComponent<PolygonCollider2D>();
    c->points = std::move(points);
    return c;
  }
  Rigidbody2D* body(Component* on, RigidbodyType2D type = RigidbodyType2D::Dynamic,
                    float gravityScale = 1) {
    auto* rb = on->gameObject().addComponent<Rigidbody2D>();
    rb->bodyType = type;
    rb->gravityScale = gravityScale;
    return rb;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.step(kStepFrame);
  }

  World world;
};

// Keeps the order and the repeats of the result: an object with two colliders found is listed
// twice.
inline std::vector<std::string> names(const std::vector<Collider2D*>& found) {
  std::vector<std::string> out;
  for (const Collider2D* c : found) out.push_back(c->gameObject().name());
  return out;
}

}  // namespace engine::testing_physics
