#include "game/shell/main_scene.h"

#include "engine/core/field.h"
#include "engine/core/world.h"

namespace game {

void MainScene::describe(engine::TypeBuilder<MainScene>& t) {
  engine::fields(t).field("bgMusicInstance", &MainScene::bgMusicInstance);
}

void MainScene::awake() {
  // Destroying disables its audio at once, so the old tune stops before anything of the new
  // scene runs; the object itself goes at the end of the frame.
  if (engine::GameObject* old = BgMusic.get()) world().destroy(old);
}

void MainScene::start() {
  BgMusic = bgMusicInstance;
  if (engine::GameObject* music = bgMusicInstance.get()) world().dontDestroyOnLoad(music);
}

}  // namespace game
