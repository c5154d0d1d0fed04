/*
 * Keeps one scratch folder per process and, inside it, a content folder whose entries link to the
 * real ones, so that inputs can be written as game files beside the real content. Folders and
 * registration are made on first use through function statics, each drawing in the one it needs:
 * startGame asks for the content folder, which asks for the scratch folder. endInput empties the
 * process-wide stores but leaves the files in place.
 */
#include "fuzz/support/fuzz_support.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/setup/engine_setup.h"
#include "game/register_types.h"

namespace fuzz {
namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "playtown-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern holds the real name afterwards. If the
    // base refuses, the pattern is built afresh in the ordinary temporary folder.
    if (::mkdtemp(pattern.data()) == nullptr) {
      pattern = (std::filesystem::temp_directory_path() / "playtown-fuzz-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) ::abort();
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // remove_all deletes symbolic links without following them, so the real content linked in here
    // survives.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Links every entry of the real content folder into `mirror`, beside the target's own "fuzz/".
void mirrorContent(const std::filesystem::path& real, const std::filesystem::path& mirror) {
  std::filesystem::create_directories(mirror / "fuzz");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(real, ec)) {
    // A real entry named "fuzz" would fail to link because that folder was made first; the error
    // is dropped and the target's own folder stays.
    std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                    mirror / entry.path().filename(), ec);
  }
}

}  // namespace

std::string_view asText(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

const std::filesystem::path& scratchFolder() {
  static ScratchFolder folder;
  return folder.path();
}

std::filesystem::path writeScratchFile(const std::string& relative, std::string_view bytes) {
  std::filesystem::path file = scratchFolder() / relative;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) ::abort();  // a target that cannot write its input would fuzz nothing
  return file;
}

const std::filesystem::path& contentFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path mirror = scratchFolder() / "content";
    mirrorContent(PLAYTOWN_SOURCE_DIR "/content", mirror);
    return mirror;
  }();
  return folder;
}

std::string writeContentFile(const std::string& relative, std::string_view bytes) {
  // writeScratchFile wants a path relative to the scratch folder, so "fuzz/a.svg" is passed on as
  // "content/fuzz/a.svg".
  writeScratchFile((contentFolder() / relative).lexically_relative(scratchFolder()).string(),
                   bytes);
  return relative;
}

void startGame() {
  static const bool started = [] {
    engine::registerEngineModules();
    game::registerAllTypes();
    engine::AssetStore::instance().setContentRoot(contentFolder());
    // Sounds are made at build time into the build tree.
    engine::AssetStore::instance().setGeneratedRoot(PLAYTOWN_BINARY_DIR);
    return true;
  }();
  (void)started;
}

void endInput() {
  engine::AssetStore::instance().clear();
  engine::Log::instance().clear();
  engine::clearWrittenFiles();
}

}  // namespace fuzz
