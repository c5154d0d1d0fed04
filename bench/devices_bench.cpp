// A tap on each kind of device, and a frame of the living room with every device in it busy.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "game/input/item_mover.h"
#include "game/interactables/locker_button.h"
#include "game/interactables/locker_object.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/state_changer_object.h"
#include "game/interactables/switcher_object.h"
#include "game/register_types.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A building scene loaded from its file and run through its first frame.
struct Room {
  explicit Room(const std::string& scene) {
    engine::Log::instance().clear();
    engine::registerEngineModules();
    game::registerAllTypes();
    engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
    engine::Screen::of(world).setSize(1280, 800);
    auto& scenes = world.system<engine::SceneManager>();
    scenes.setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
    scenes.loadScene(scene);
    world.step(0);
    world.step(kFrame);
  }
  template <class T>
  T* find(const char* path) {
    engine::GameObject* o = world.find(path);
    return o ? o->getComponent<T>() : nullptr;
  }
  engine::World world;
};

game::lockerState other(game::lockerState s) {
  return s == game::lockerState::open ? game::lockerState::close : game::lockerState::open;
}

// Finds the device in the loaded room and gives back its tap, or nothing when it is missing.
using TapOf = std::function<std::function<void()>(Room&)>;

template <class T>
TapOf tapOf(const char* path, void (*tap)(T&)) {
  return [path, tap](Room& room) -> std::function<void()> {
    T* device = room.find<T>(path);
    if (!device) return {};
    return [device, tap] { tap(*device); };
  };
}

// Times the tap alone; between taps a frame runs untimed, so swings, drops and waits move on as
// they would between a child's taps.
void BM_Tap(benchmark::State& state, const char* scene, const TapOf& prepare) {
  Room room(scene);
  std::function<void()> tap = prepare(room);
  if (!tap) {
    state.SkipWithError("device not found");
    return;
  }
  for (auto _ : state) {
    tap();
    state.PauseTiming();
    // A dispenser that put its object under the finger has it carried; let it go again.
    game::ItemMover::selectedItem = nullptr;
    if (game::ItemMover::instance) game::ItemMover::instance->stop = false;
    room.world.step(kFrame);
    state.ResumeTiming();
  }
}

constexpr const char* kLivingRoom = "6.1.BuildingScene";
constexpr const char* kBedroom = "6.2.BuildingScene";

void toggle(game::LockerObject& l) {
  l.CurrentState(other(l.CurrentState()));
}
template <class T>
void tapDown(T& device) {
  device.OnTapDown();
}

// What the untimed frame between taps still costs: subtract it from the taps below.
BENCHMARK_CAPTURE(BM_Tap, nothing_but_the_pause_between_taps, kLivingRoom,
                  [](Room&) -> std::function<void()> { return [] {}; })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tap, swinging_locker_wardrobe_door, kLivingRoom,
                  tapOf<game::LockerObject>("Wardrobe/DoorLeft", toggle))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tap, picture_locker_fridge, kLivingRoom,
                  tapOf<game::LockerObject>("Fridge", toggle))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tap, locker_button_wardrobe, kLivingRoom,
                  tapOf<game::LockerButton>("Wardrobe/DoorRight", tapDown))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tap, object_switch_lamp, kLivingRoom,
                  tapOf<game::SwitcherObject>("FloorLamp", tapDown))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tap, looping_particle_switch_fireplace, kLivingRoom,
                  tapOf<game::SwitcherObject>("Fireplace", tapDown))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tap, one_shot_particle_switch_music_box, kBedroom,
                  tapOf<game::SwitcherObject>("MusicBox", tapDown))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tap, sprite_changer_picture_frame, kLivingRoom,
                  tapOf<game::StateChangerObject>("PictureFrame/Picture", tapDown))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tap, animation_changer_television, kLivingRoom,
                  tapOf<game::StateChangerObject>("Television", tapDown))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tap, generator_at_the_outlet_fruit_basket, kLivingRoom,
                  tapOf<game::ObjectGenerator>("FruitBasket", tapDown))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tap, generator_under_the_finger_cookie_jar, kLivingRoom,
                  tapOf<game::ObjectGenerator>("Fireplace/CookieJar", tapDown))
    ->Unit(benchmark::kMicrosecond);

// One frame of the living room with the wardrobe and the fridge open, the lamp on, the fire
// burning, the television on a channel and every dispenser's first object out, without drawing.
void BM_LivingRoomFrameWithEveryDeviceBusy(benchmark::State& state) {
  Room room(kLivingRoom);
  auto* door = room.find<game::LockerButton>("Wardrobe/DoorLeft");
  auto* fridge = room.find<game::LockerObject>("Fridge");
  auto* lamp = room.find<game::SwitcherObject>("FloorLamp");
  auto* fire = room.find<game::SwitcherObject>("Fireplace");
  auto* tv = room.find<game::StateChangerObject>("Television");
  auto* basket = room.find<game::ObjectGenerator>("FruitBasket");
  auto* chest = room.find<game::ObjectGenerator>("ToyChest");
  if (!door || !fridge || !lamp || !fire || !tv || !basket || !chest) {
    state.SkipWithError("living room devices not found");
    return;
  }
  door->OnTapDown();
  fridge->CurrentState(game::lockerState::open);
  lamp->OnTapDown();
  fire->OnTapDown();
  tv->OnTapDown();
  basket->OnTapDown();
  chest->OnTapDown();
  for (int i = 0; i < 120; ++i) room.world.step(kFrame);  // swings and drops done, fire going
  for (auto _ : state) room.world.step(kFrame);
}
BENCHMARK(BM_LivingRoomFrameWithEveryDeviceBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
