#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/main_script.h"
#include "game/interactables/interactable.h"
#include "game/interactables/placing_object_data.h"
#include "game/shell/sound_manager.h"

namespace game::interactables_test {

// A world with scene pieces built in code: draggable objects with a sprite and a box collider,
// placing areas with points, floors, and the scene's sound service, whose effects played() lists
// by clip name.
class InteractablesTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kHalfHeight = 5;

  void SetUp() override {
    engine::Log::instance().clear();
    MainScript::maxHeightFromCenter = kHalfHeight;
    engine::GameObject* sound = world.createObject("Sound");
    auto* effects = sound->addComponent<engine::AudioSource>();
    sound->addComponent<SoundManager>()->effectSource = effects;
  }
  void TearDown() override { MainScript::maxHeightFromCenter = 0; }

  // The effects heard since the start or the last clearPlayed(), by clip name.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& r : world.system<engine::Audio>().records()) {
      if (r.kind == engine::AudioRecord::Kind::OneShot) out.push_back(r.clip);
    }
    return out;
  }
  void clearPlayed() { world.system<engine::Audio>().clearRecords(); }

  // A square sprite `width` units wide, owned by the fixture for the whole test.
  engine::Ref<engine::Sprite> sprite(float width) {
    engine::SpriteDef def;
    def.texturePath = "test/square.png";
    def.textureWidth = def.textureHeight = width * 100;
    def.rect = {0, 0, width * 100, width * 100};
    sprites_.push_back(std::make_unique<engine::Sprite>(def));
    return sprites_.back().get();
  }
  engine::Ref<engine::AudioClip> sound(const std::string& name,
                                       std::optional<float> seconds = std::nullopt) {
    engine::AudioClip::Info info;
    info.lengthSeconds = seconds;
    sounds_.push_back(std::make_unique<engine::AudioClip>("sounds/" + name + ".wav", name, info));
    return sounds_.back().get();
  }
  engine::Ref<engine::AnimationClip> animation(const std::string& name) {
    animations_.push_back(std::make_unique<engine::AnimationClip>(name, 1.0f, true));
    return animations_.back().get();
  }
  // An animator whose controller has one state per clip, the first one being the default.
  engine::Animator* addAnimator(engine::GameObject& object,
                                const std::vector<engine::Ref<engine::AnimationClip>>& states) {
    controllers_.push_back(std::make_unique<engine::AnimatorController>());
    for (const auto& s : states) controllers_.back()->addState(s);
    auto* animator = object.addComponent<engine::Animator>();
    animator->controller = controllers_.back().get();
    return animator;
  }

  engine::SpriteRenderer* addSprite(engine::GameObject& object, int order, float width = 1) {
    auto* r = object.addComponent<engine::SpriteRenderer>();
    r->setSprite(sprite(width));
    r->setSortingOrder(order);
    return r;
  }
  engine::GameObject* spritePart(engine::GameObject& parent, int order, bool active = true) {
    engine::World::BuildScope build(world);
    engine::GameObject* part = world.createObject("part", &parent.transform());
    addSprite(*part, order);
    part->setActive(active);
    return part;
  }

  // A draggable object `width` units wide whose sprite draws at `order`.
  Interactable* item(const std::string& name, engine::Vec3 position, float width = 2,
                     int order = 10, engine::Transform* parent = nullptr) {
    engine::World::BuildScope build(world);
    engine::GameObject* object = world.createObject(name, parent);
    object->transform().setPosition(position);
    addSprite(*object, order, width);
    object->addComponent<engine::BoxCollider2D>()->setSize({width, width});
    return object->addComponent<Interactable>();
  }

  // A placing area with a box collider of `size` and points at the given world positions.
  PlacingObjectData* area(const std::string& name, engine::Vec3 position, engine::Vec2 size,
                          const std::vector<engine::Vec3>& points = {}) {
    engine::World::BuildScope build(world);
    engine::GameObject* object = world.createObject(name);
    object->transform().setPosition(position);
    object->addComponent<engine::BoxCollider2D>()->setSize(size);
    auto* a = object->addComponent<PlacingObjectData>();
    a->isManualMode = true;
    a->sortingOrderOfPlacingObject = 40;
    for (size_t i = 0; i < points.size(); ++i) {
      engine::GameObject* point =
          world.createObject(name + "/point" + std::to_string(i), &object->transform());
      point->transform().setPosition(points[i]);
      a->arrayOfPoints.push_back(point);
    }
    return a;
  }

  // A floor collider tagged "Ground".
  engine::GameObject* ground(const std::string& name, engine::Vec3 position, engine::Vec2 size) {
    engine::World::BuildScope build(world);
    engine::GameObject* object = world.createObject(name);
    object->setTag("Ground");
    object->transform().setPosition(position);
    object->addComponent<engine::BoxCollider2D>()->setSize(size);
    return object;
  }

  static void allow(Interactable& item, PlacingObjectData& area) {
    item.arrayOfAreasToCollideWith.push_back(area.getComponent<engine::Collider2D>());
  }

  // Runs the first frame (start-up) of everything built so far.
  void settle() { world.step(kFrame); }
  void runFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
  }

  static std::vector<int> orders(const engine::GameObject& object) {
    std::vector<int> out;
    for (auto* r : object.getComponentsInChildren<engine::SpriteRenderer>(true)) {
      out.push_back(r->sortingOrder());
    }
    for (auto* m : object.getComponentsInChildren<engine::SkinnedSpriteMesh>(true)) {
      out.push_back(m->sortingOrder());
    }
    return out;
  }
  static std::vector<std::string> layers(const engine::GameObject& object) {
    std::vector<std::string> out;
    for (auto* r : object.getComponentsInChildren<engine::SpriteRenderer>(true)) {
      out.push_back(r->sortingLayerName());
    }
    return out;
  }
  // What the item mover does on a pick-up that matters to a drop: no parent, drag layer.
  static void liftIntoDragLayer(Interactable& item) {
    item.transform().setParent(nullptr);
    for (auto* r : item.gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) {
      r->setSortingLayerName("Drag_Layer");
    }
  }

 private:
  // Assets outlive the world that refers to them.
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  std::vector<std::unique_ptr<engine::AudioClip>> sounds_;
  std::vector<std::unique_ptr<engine::AnimationClip>> animations_;
  std::vector<std::unique_ptr<engine::AnimatorController>> controllers_;

 protected:
  engine::World world;
};

}  // namespace game::interactables_test
