// One background tune at a time across the whole game: the title's tune plays on into the rooms
// (which drop their own), and a new visit of the title starts it afresh, once.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/shell/bg_sound_controller.h"
#include "game/shell/main_scene.h"
#include "tests/game/shell/title_fixture.h"

namespace game::shell_test {
namespace {

class TitleMusicTest : public TitleTest {
 protected:
  // The looping sounds kept across scene loads that are playing now.
  std::vector<std::string> tunes() {
    std::vector<std::string> out;
    for (const auto* s : world.findObjectsOfType<engine::AudioSource>()) {
      if (s->loop && s->isPlaying() && s->gameObject().keptAcrossLoads() &&
          !s->gameObject().isBeingDestroyed() && s->clip) {
        out.push_back(s->clip->name());
      }
    }
    return out;
  }
  void go(const std::string& scene) {
    scenes().loadScene(scene);
    frame();
    frame();
  }
};

TEST_F(TitleMusicTest, TheTitlesTunePlaysOnEverywhereAndRestartsOnceOnEachVisit) {
  open("1.MainScene");
  EXPECT_EQ(tunes(), (std::vector<std::string>{"title_tune"}));
  for (const char* scene : {"2.SelectionScene", "6.1.BuildingScene", "6.2.BuildingScene",
                            "LoadingScene", "1.MainScene", "6.1.BuildingScene", "1.MainScene"}) {
    go(scene);
    EXPECT_EQ(tunes(), (std::vector<std::string>{"title_tune"})) << "in " << scene;
  }
  EXPECT_NE(MainScene::BgMusic.get(), nullptr);
}

TEST_F(TitleMusicTest, AGameStartedInARoomKeepsTheHousesTuneAtTheTitle) {
  open("6.1.BuildingScene");
  EXPECT_EQ(tunes(), (std::vector<std::string>{"home_tune"}));
  go("1.MainScene");
  EXPECT_EQ(tunes(), (std::vector<std::string>{"home_tune"}));
}

}  // namespace
}  // namespace game::shell_test
