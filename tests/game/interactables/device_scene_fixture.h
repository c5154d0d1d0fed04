#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/setup/pointer_picking.h"
#include "tests/game/input/drag_scene_fixture.h"

namespace game::interactables_test {

// A building scene rig whose taps also reach the colliders of devices (switches, changers,
// dispensers, buttons) through the engine's pointer events, as in the game.
class DeviceSceneTest : public input_test::DragSceneTest {
 protected:
  void SetUp() override {
    DragSceneTest::SetUp();
    engine::installPointerPicking(world);
  }

  // A finger down and up again at a world point, one frame each.
  void tap(engine::Vec2 worldPoint) {
    down(worldPoint);
    up();
  }

  // A plain scene object with a box collider of `size`, drawn at `order`.
  engine::GameObject* device(const std::string& name, engine::Vec3 position,
                             engine::Vec2 size = {1, 1}, int order = 5) {
    engine::World::BuildScope build(world);
    engine::GameObject* object = world.createObject(name);
    object->transform().setPosition(position);
    auto* r = object->addComponent<engine::SpriteRenderer>();
    r->setSprite(rectSprite(size.x, size.y));
    r->setSortingOrder(order);
    object->addComponent<engine::BoxCollider2D>()->setSize(size);
    return object;
  }

  // A particle effect of `seconds` per cycle that does not start by itself.
  engine::ParticleSystem* effect(engine::GameObject& parent, float seconds, bool looping) {
    engine::World::BuildScope build(world);
    engine::GameObject* object = world.createObject("effect", &parent.transform());
    auto* p = object->addComponent<engine::ParticleSystem>();
    p->setDuration(seconds);
    p->setLooping(looping);
    p->setPlayOnAwake(false);
    return p;
  }

  // Every record of the headless audio of `kind` for `clip`, in order.
  std::vector<engine::AudioRecord> heard(engine::AudioRecord::Kind kind, const std::string& clip) {
    std::vector<engine::AudioRecord> out;
    for (const auto& r : world.system<engine::Audio>().records()) {
      if (r.kind == kind && (clip.empty() || r.clip == clip)) out.push_back(r);
    }
    return out;
  }
  size_t times(const std::string& clip) {
    size_t n = 0;
    for (const auto& r : world.system<engine::Audio>().records()) {
      if ((r.kind == engine::AudioRecord::Kind::OneShot ||
           r.kind == engine::AudioRecord::Kind::Play) &&
          r.clip == clip)
        ++n;
    }
    return n;
  }
};

}  // namespace game::interactables_test
