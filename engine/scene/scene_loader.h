#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/load_result.h"

namespace engine {

class LoadedScene;
class World;

// Loads scene files into a world. A scene either loads whole or not at all: it is first built
// in a throwaway world, and only when that worked is it built in the real one, so a bad file
// leaves the running scene exactly as it was. Errors are one line naming the file and the place.
//
// The new objects wake (awake, onEnable) when the load returns, all before any start.
// Template files named by a scene are read from the asset store's content folder.
class SceneLoader {
 public:
  // About 240 times the living room: room for a park with many times its objects, while a file
  // that would take gigabytes and many seconds to build is refused at once.
  static constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;

  static LoadResult load(World& world, const std::filesystem::path& file);
  // `source` names the text in errors, e.g. "scene fixtures/park.json".
  static LoadResult loadText(World& world, std::string_view text, const std::string& source);
  // A parsed scene. `beforeBuild` runs once the scene is known to be good, right before its
  // objects are made (the scene manager clears the old scene there).
  static LoadResult loadDocument(World& world, const nlohmann::json& document,
                                 const std::string& source,
                                 const std::function<void()>& beforeBuild = {});

  // Everything a load does, in a throwaway world. No scene object is touched; with a world,
  // the template files the scene names are built onto that world's template shelf (they are
  // shared by all scenes), so that the load that follows finds them ready.
  static LoadResult check(const std::filesystem::path& file);
  static LoadResult checkDocument(const nlohmann::json& document, const std::string& source,
                                  World* world = nullptr);
  // The second half of loadDocument, for a document that checkDocument passed for this world
  // (a background load checks early and builds later). The check is what makes a load whole or
  // nothing: only what changed in between (types or asset loaders registered) could still stop
  // the build, and then the error is returned after beforeBuild has run.
  static LoadResult loadCheckedDocument(World& world, const nlohmann::json& document,
                                        const std::string& source,
                                        const std::function<void()>& beforeBuild = {});
  // A template file by its path in the content folder, e.g. "templates/coin.json".
  static LoadResult checkTemplate(const std::string& path);

  // "scene content/scenes/x.json": how errors about a scene file begin.
  static std::string sourceName(const std::filesystem::path& file);
};

}  // namespace engine
