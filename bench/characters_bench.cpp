// The characters: a living-room frame with the bar open and its six characters waving, and a
// character's depth sort among many interactables.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "game/characters/character_bar_controller.h"
#include "game/input/main_script.h"
#include "game/interactables/character_manager.h"
#include "game/interactables/interactable.h"
#include "game/register_types.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// One frame of the real living room, drawn (the arms by their bones), with the character bar
// open and all six characters on it waving, each starting a new wave when the last one ends.
void BM_LivingRoomFrameWithTheBarOpenAndSixCharactersWaving(benchmark::State& state) {
  engine::Log::instance().clear();
  engine::registerEngineModules();
  game::registerAllTypes();
  engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  engine::World world;
  engine::Screen::of(world).setSize(1280, 800);
  auto& scenes = world.system<engine::SceneManager>();
  scenes.setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  scenes.loadScene("6.1.BuildingScene");
  world.step(0);
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  game::CharacterBarController* bar = game::CharacterBarController::instance.get();
  if (!bar) {
    state.SkipWithError("living room has no character bar");
    return;
  }
  bar->OpenPanel();
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  std::vector<engine::Animator*> animators;
  for (auto* c : world.findObjectsOfType<game::CharacterManager>()) {
    animators.push_back(c->getComponent<engine::Animator>());
  }
  if (animators.size() != 6 || !bar->isCharacterPanelOpen) {
    state.SkipWithError("the bar did not open with six characters");
    return;
  }
  engine::DrawList list;
  for (auto _ : state) {
    for (engine::Animator* a : animators) {
      if (a->currentStateName() != "character_wave") a->play("character_wave", 0);
    }
    world.step(kFrame);
    engine::buildDrawList(world, list);
    benchmark::DoNotOptimize(list.quads.data());
  }
}
BENCHMARK(BM_LivingRoomFrameWithTheBarOpenAndSixCharactersWaving)->Unit(benchmark::kMicrosecond);

// A character standing among `n` interactables sorts itself by depth and by what it stands
// just in front of.
void BM_CharacterDepthSortAmongInteractables(benchmark::State& state) {
  engine::World world;
  game::MainScript::maxHeightFromCenter = 5;
  engine::SpriteDef def;
  def.texturePath = "bench/square.png";
  def.textureWidth = def.textureHeight = 50;
  def.rect = {0, 0, 50, 50};
  engine::Sprite square(def);
  const int n = int(state.range(0));
  game::CharacterManager* character = nullptr;
  {
    engine::World::BuildScope build(world);
    for (int i = 0; i < n; ++i) {
      engine::GameObject* o = world.createObject("prop" + std::to_string(i));
      // A grid of 0.15 units, so the character's neighbour search meets a few of them.
      o->transform().setPosition({float(i % 40) * 0.15f - 3, float(i / 40) * 0.15f - 2, 0});
      o->addComponent<engine::SpriteRenderer>()->setSprite(&square);
      o->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
      o->addComponent<game::Interactable>();
    }
    engine::GameObject* c = world.createObject("Mia");
    c->transform().setPosition({0.01f, -0.02f, 0});
    for (int part = 0; part < 8; ++part) {
      engine::GameObject* p = world.createObject("part", &c->transform());
      auto* r = p->addComponent<engine::SpriteRenderer>();
      r->setSprite(&square);
      r->setSortingOrder(100 + part);
    }
    c->addComponent<engine::BoxCollider2D>()->setSize({0.8f, 2});
    character = c->addComponent<game::CharacterManager>();
  }
  world.step(kFrame);
  for (auto _ : state) {
    character->ChangeMySortingOrderAccordingToWorld();
    benchmark::DoNotOptimize(character->GetLowesetSortingOrder());
  }
}
BENCHMARK(BM_CharacterDepthSortAmongInteractables)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
