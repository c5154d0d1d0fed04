/*
 * Gives scene tests a small set of components, assets and loaders, and a test base that prepares
 * the shared state they need. SceneTest saves the asset store's root, points it at the fixture
 * folder and registers types and loaders before each test; scene files can then name these types
 * and fill their described fields. The asset store, the log and the probe's counters are shared by
 * the whole process, which is why SetUp resets them.
 */
#pragma once

// Small component and asset types that the scene tests' files name, and the fixture content
// folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/asset_store.h"
#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/scratch_folder.h"

namespace engine::scene_fixtures {

// A picture: like the real sprite loader, a missing file gives a placeholder, not an error.
struct FixtureImage : Asset {
  bool placeholder = false;
};
// A sound: a missing file is an error.
struct FixtureSound : Asset {};

inline void registerFixtureLoaders() {
  AssetStore& store = AssetStore::instance();
  store.registerLoader<FixtureImage>(
      [](const nlohmann::json& description, const std::filesystem::path& root, std::string&) {
        // An asset may be written as a plain path or as an object with a "path" entry; both lead
        // to the same identity.
        std::string path = description.is_string() ? description.get<std::string>()
                                                   : description["path"].get<std::string>();
        auto image = std::make_unique<FixtureImage>();
        // The path is kept as written, relative to the root, and the name is the file name without
        // its extension: "art/sofa.png" is named "sofa".
        image->setIdentity(path, std::filesystem::path(path).stem().string());
        // Looks just at whether the file exists; it is never opened, so its content doesn't
        // matter.
        image->placeholder = !std::filesystem::exists(root / path);
        // Converted here because this lambda declares no return type and would otherwise return a
        // pointer to FixtureImage.
        return std::unique_ptr<Asset>(std::move(image));
      });
  store.registerLoader<FixtureSound>([](const nlohmann::json& description,
                                        const std::filesystem::path& root,
                                        std::string& error) -> std::unique_ptr<Asset> {
    std::string path = description.is_string() ? description.get<std::string>()
                                               : description["path"].get<std::string>();
    if (!std::filesystem::exists(root / path)) {
      // The message goes out through the parameter and the null result marks the failure, so the
      // two belong together.
      error = "no such file";
      return nullptr;
    }
    auto sound = std::make_unique<FixtureSound>();
    sound->setIdentity(path, std::filesystem::path(path).stem().string());
    return sound;
  });
}

// Counts wake-ups, to prove which objects woke and how often.
struct FixtureProbe : Component {
  static constexpr std::string_view kTypeName = "FixtureProbe";
  // Static, so probes in different worlds add to the same counts; inline lets several test files
  // include this header and still share one counter.
  static inline int awakes = 0;
  static inline int destroys = 0;

 protected:
  void awake() override { ++awakes; }
  void onDestroy() override { ++destroys; }
};

// Has an asset reference beside plain values, so that one component exercises both kinds of field.
struct FixturePicture : Component {
  static constexpr std::string_view kTypeName = "FixturePicture";
  static void describe(TypeBuilder<FixturePicture>& t) {
    // These strings are the keys that scene files use, so renaming one breaks the files: a key
    // that isn't described, such as "sortingOrdr", is reported as an unknown field.
    fields(t)
        .field("picture", &FixturePicture::picture)
        .field("sortingLayerName", &FixturePicture::sortingLayerName)
        .field("sortingOrder", &FixturePicture::sortingOrder)
        .field("color", &FixturePicture::color);
  }
  Ref<FixtureImage> picture;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Color color{1, 1, 1, 1};
};

struct FixtureBase : Component {
  static constexpr std::string_view kTypeName = "FixtureBase";
  static void describe(TypeBuilder<FixtureBase>& t) {
    fields(t).field("value", &FixtureBase::value);
  }
  int value = 0;
};

// Tests inheritance between components: it has the value field of its base as well as a field of
// its own.
struct FixtureDerived : FixtureBase {
  static constexpr std::string_view kTypeName = "FixtureDerived";
  static void describe(TypeBuilder<FixtureDerived>& t) {
    // Links to the base's description, so value isn't listed a second time here.
    t.inherits<FixtureBase>();
    // The range 0 to 10 belongs to the description; the member is a plain int, and code that sets
    // it directly isn't held to the range.
    fields(t).field("extra", &FixtureDerived::extra, {.min = 0, .max = 10});
  }
  int extra = 0;
};

enum class FixtureMode { Still, Walk, Run };

// Covers the kinds of field a scene file can fill: references to an object, a transform, a
// component by its own type, by a base type or as any component, a list of references, an asset,
// and plain values. A heading groups the fields described after it.
struct FixtureLink : Component {
  static constexpr std::string_view kTypeName = "FixtureLink";
  static void describe(TypeBuilder<FixtureLink>& t) {
    fields(t)
        .heading("References")
        .field("target", &FixtureLink::target)
        .field("anchor", &FixtureLink::anchor)
        .field("picture", &FixtureLink::picture)
        .field("base", &FixtureLink::base)
        .field("any", &FixtureLink::any)
        .field("list", &FixtureLink::list)
        .field("spawn", &FixtureLink::spawn)
        .field("fileTemplate", &FixtureLink::fileTemplate)
        .heading("Values")
        .field("speed", &FixtureLink::speed)
        .field("offset", &FixtureLink::offset)
        .field("mode", &FixtureLink::mode)
        .field("tint", &FixtureLink::tint)
        .field("label", &FixtureLink::label)
        .field("loop", &FixtureLink::loop)
        .field("pop", &FixtureLink::pop);
  }
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<FixturePicture> picture;
  // Typed as the base, so a FixtureDerived can be the target too.
  Ref<FixtureBase> base;
  Ref<Component> any;
  std::vector<Ref<GameObject>> list;
  Ref<GameObject> spawn;
  Ref<GameObject> fileTemplate;
  float speed = 1;
  Vec2 offset;
  FixtureMode mode = FixtureMode::Still;
  Color tint;
  std::string label;
  bool loop = false;
  Ref<FixtureSound> pop;
};

// The returned descriptions are dropped; the calls are made so that each type is known before a
// file names it. SetUp runs this again for every test.
inline void registerFixtureTypes() {
  typeInfoOf<FixtureProbe>();
  typeInfoOf<FixturePicture>();
  typeInfoOf<FixtureBase>();
  typeInfoOf<FixtureDerived>();
  typeInfoOf<FixtureLink>();
  registerFixtureLoaders();
}

inline std::filesystem::path fixtureContent() {
  return std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "tests/fixtures/scenes";
}

// Points the asset store at a content folder for one test and back afterwards; registers the
// fixture types and clears the log and the probe's counts. The store starts empty: it keeps
// assets by path, and another test's folder may have had other files under the same path.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before useContent replaces the root, or TearDown would put back the fixture folder
    // instead of the earlier one.
    previousRoot_ = AssetStore::instance().contentRoot();
    AssetStore::instance().clear();
    useContent(fixtureContent());
    registerFixtureTypes();
    // Cleared after the setup steps, so a test that compares log lines sees just its own.
    Log::instance().clear();
    FixtureProbe::awakes = 0;
    FixtureProbe::destroys = 0;
  }
  // Puts back the root alone: loaded assets, registered types and loaders stay, and the next
  // SceneTest clears the assets in its SetUp.
  void TearDown() override { AssetStore::instance().setContentRoot(previousRoot_); }
  // A test may call this again to switch folders; TearDown still returns to the root saved in
  // SetUp.
  void useContent(const std::filesystem::path& root) {
    AssetStore::instance().setContentRoot(root);
  }

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace engine::scene_fixtures
