/*
 * Turns the run options into a world ready to play and picks the scene it opens in. startGame
 * settles on one content folder and gives it to both the asset store and the scene manager.
 * firstSceneName then looks for the build list and the scene files through that scene manager, so
 * it is called after startGame has returned true. It only returns a name, which the caller passes
 * to loadScene.
 */
#include "app/app_setup.h"

#include "engine/core/asset_store.h"
#include "engine/io/files.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "engine/setup/engine_setup.h"
#include "engine/setup/pointer_picking.h"
#include "engine/setup/ui_setup.h"
#include "game/register_types.h"
#include "game/services/services_setup.h"

namespace app {
namespace {

// The first choice that applies wins. An option or environment variable is taken without checking
// the folder, so a wrong one ends in startGame's error and not in a later choice.
std::filesystem::path contentFolder(const platform::RunOptions& options) {
  if (options.contentDir) return *options.contentDir;
  if (const char* env = std::getenv("PLAYTOWN_CONTENT_DIR"); env && *env) return env;
  if (std::filesystem::exists("content/build_list.json")) return "content";
  return PLAYTOWN_DEFAULT_CONTENT_DIR;  // the source tree this binary was built from
}

}  // namespace

bool startGame(engine::World& world, const platform::RunOptions& options, std::string& error) {
  engine::registerEngineModules();
  game::registerAllTypes();
  std::filesystem::path content = contentFolder(options);
  // Checked before the stores and the context are touched, so a failed start leaves the content
  // root as it was and the data folder unopened.
  if (!engine::fileExists(content / "build_list.json")) {
    error = "no game content at " + content.string() + " (give --content DIR)";
    return false;
  }
  engine::AssetStore::instance().setContentRoot(content);
  engine::AssetStore::instance().setGeneratedRoot(PLAYTOWN_GENERATED_DIR);
  engine::AppContext& context = engine::AppContext::of(world);
  context.open(options.dataDir);
  if (options.promotionServer) {
    engine::Settings settings = context.settings();
    settings.promotionBaseUrl = *options.promotionServer;
    context.setSettings(settings);
  }
  game::startServices(
      world, {.window = !options.headless, .promotionServer = options.promotionServer.has_value()});
  engine::Screen::of(world).setSize(options.screenWidth, options.screenHeight);
  world.random().setSeed(options.seed);
  world.system<engine::SceneManager>().setContentRoot(content);
  engine::installPointerPicking(world);
  engine::installUiEnvironment(world);
  return true;
}

std::string firstSceneName(engine::World& world, const platform::RunOptions& options) {
  if (!options.scene.empty()) return options.scene;
  auto& scenes = world.system<engine::SceneManager>();
  const auto& list = scenes.buildList();
  // A null name counts as not made, so the result of nameAt is dereferenced only after made() has
  // said yes.
  auto made = [&](const std::string* name) {
    return name && engine::fileExists(scenes.contentRoot() / "scenes" / (*name + ".json"));
  };
  // The title (build index 0). A content folder without it (a studio's work in progress) opens
  // in the living room, and failing that in the first scene of the build list that has been made.
  if (made(list.nameAt(0))) return *list.nameAt(0);
  const std::string livingRoom = std::string(kLivingRoomScene);
  if (made(&livingRoom)) return livingRoom;
  // Starts at 1 because index 0 was tried above.
  for (int i = 1; i < list.size(); ++i) {
    if (made(list.nameAt(i))) return *list.nameAt(i);
  }
  return std::string();
}

}  // namespace app
