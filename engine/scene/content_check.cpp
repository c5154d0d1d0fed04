/*
 * Test-loads a content folder and gathers what went wrong into one report. checkContent() points
 * the shared asset store at the folder, runs a checker once and puts the old root back. The
 * checker walks the build list, then the template files, and carries on after a failure so that
 * one run reports as much as possible. Loads go through watched(), which sorts their outcome into
 * problems and warnings.
 */
#include "engine/scene/content_check.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/io/json_file.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_loader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ContentChecker {
 public:
  ContentChecker(fs::path content, bool unbuiltOk)
      : content_(std::move(content)), unbuiltOk_(unbuiltOk) {}

  ContentReport run() {
    BuildList list;
    // A failed read leaves the list empty, so no scene is checked, but the templates still are.
    if (LoadResult read = BuildList::read(content_ / "build_list.json", list); !read) {
      report_.problems.push_back(read.error);
    }
    report_.scenes = list.size();
    for (int i = 0; i < list.size(); ++i) checkScene(*list.nameAt(i), i);
    checkTemplates();
    // Moves the report out, so a checker is good for one run.
    return std::move(report_);
  }

 private:
  // Runs a check and keeps what the engine logged meanwhile.
  template <class F>
  LoadResult watched(F&& check) {
    // The mark is taken before the check, so only lines logged during it become warnings, even
    // when it succeeds.
    const size_t mark = Log::instance().written();
    LoadResult result = check();
    for (const LogRecord& r : Log::instance().recordsSince(mark))
      report_.warnings.push_back(r.text);
    if (!result) report_.problems.push_back(result.error);
    return result;
  }

  void checkScene(const std::string& name, int index) {
    const fs::path file = content_ / "scenes" / (name + ".json");
    if (!fs::exists(file)) {
      (unbuiltOk_ ? report_.warnings : report_.problems)
          .push_back("build list: scene \"" + name + "\" (build index " + std::to_string(index) +
                     ") has no file " + file.generic_string());
      return;
    }
    // watched() has already recorded the failure, so there is nothing to add before leaving.
    if (!watched([&] { return SceneLoader::check(file); })) return;
    // The game loads by the build list's name; a file that calls itself otherwise confuses the
    // state dump and whoever reads the file.
    nlohmann::json document;
    std::string error;
    // A file without a "scene" key is reported too: the lookup yields null, which differs from the
    // name and prints as null.
    if (readJsonFile(file, SceneLoader::kMaxFileBytes, document, error) &&
        document["scene"] != name) {
      report_.problems.push_back(SceneLoader::sourceName(file) + ": calls itself " +
                                 document["scene"].dump() + " but the build list calls it \"" +
                                 name + "\"");
    }
  }

  void checkTemplates() {
    const fs::path folder = content_ / "templates";
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a missing templates folder counts as zero templates rather than
    // throwing.
    if (fs::is_directory(folder, ec)) {
      for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
          files.push_back(entry.path());
        }
      }
    }
    // Directory order is unspecified; sorting keeps the report's order the same from run to run.
    std::sort(files.begin(), files.end());
    report_.templates = int(files.size());
    for (const fs::path& file : files) {
      // Templates are named relative to the content root, such as "templates/ui/button.json".
      const std::string path = fs::relative(file, content_).generic_string();
      watched([&] { return SceneLoader::checkTemplate(path); });
    }
  }

  fs::path content_;
  bool unbuiltOk_;
  ContentReport report_;
};

}  // namespace

ContentReport checkContent(const std::filesystem::path& contentDir, bool unbuiltScenesAreWarnings) {
  // Template files are found through the asset store's folder, like every other asset.
  AssetStore& store = AssetStore::instance();
  // Kept as a copy, since the store's root is replaced on the next line.
  const fs::path previous = store.contentRoot();
  store.setContentRoot(contentDir);
  ContentReport report = ContentChecker(contentDir, unbuiltScenesAreWarnings).run();
  store.setContentRoot(previous);
  return report;
}

}  // namespace engine
