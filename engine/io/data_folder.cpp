/*
 * Picks the folder for saved data and proves it can be written. locate() and userFolder() only
 * work out paths from the caller's choice and the environment, without touching the disk.
 * resolve() tries the located folder, then the user's own, creating and probing each until one
 * passes. Variables are read through the Environment callback, so a caller can supply its own
 * values.
 */
#include "engine/io/data_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// Part of the path on disk: changing it makes the game look past existing saves.
constexpr const char* kFolderName = "playtown";

std::optional<std::string> nonEmpty(const DataFolder::Environment& environment,
                                    std::string_view name) {
  std::optional<std::string> value = environment(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// Empty when `folder` can hold our files, else why not. Creating the folder is not enough: a
// read-only one exists and takes nothing. The check file is named like our temporary files, so
// a kill right here leaves nothing that the start-up clean-up would not remove.
std::string unusableBecause(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error.message();
  if (!std::filesystem::is_directory(folder, error)) return "not a folder";
  // mkstemp writes the chosen name back into this string, so the unlink below removes the very
  // file it made.
  std::string probe = (folder / ".write-check.tmp-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  // errno must be read before another call can overwrite it.
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::locate(
    const std::optional<std::filesystem::path>& explicitDir, const Environment& environment) {
  if (explicitDir && !explicitDir->empty()) return *explicitDir;
  if (auto dir = nonEmpty(environment, "PLAYTOWN_DATA_DIR")) return std::filesystem::path(*dir);
  return userFolder(environment);
}

std::optional<std::filesystem::path> DataFolder::userFolder(const Environment& environment) {
  if (auto xdg = nonEmpty(environment, "XDG_DATA_HOME")) {
    std::filesystem::path base(*xdg);
    // A relative value is passed over, and the lookup goes on to HOME.
    if (base.is_absolute()) return base / kFolderName;
  }
  if (auto home = nonEmpty(environment, "HOME")) {
    return std::filesystem::path(*home) / ".local" / "share" / kFolderName;
  }
  return std::nullopt;
}

std::optional<std::string> DataFolder::processEnvironment(std::string_view name) {
  // A string_view need not end in a null, which getenv requires, hence the copy.
  const char* value = std::getenv(std::string(name).c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

std::optional<std::filesystem::path> DataFolder::resolve(
    const std::optional<std::filesystem::path>& explicitDir, const LogCallback& log,
    const Environment& environment) {
  std::vector<std::filesystem::path> candidates;
  // locate() stops at its first match, so when an explicit folder proves unusable,
  // PLAYTOWN_DATA_DIR is not tried; the only fallback is the user's folder.
  if (auto chosen = locate(explicitDir, environment)) candidates.push_back(*chosen);
  // locate() may already have returned the user's folder; the comparison keeps it from being
  // probed and reported twice.
  if (auto user = userFolder(environment); user && (candidates.empty() || *user != candidates[0])) {
    candidates.push_back(*user);
  }
  if (candidates.empty()) {
    report(log, LogLevel::Error, "data",
           "No data folder is set (no --data-dir, PLAYTOWN_DATA_DIR, XDG_DATA_HOME or HOME); "
           "the game plays on without saving");
    return std::nullopt;
  }
  std::string failures;
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    // Made absolute so that a later change of the working directory does not move the saves.
    std::filesystem::path absolute = std::filesystem::absolute(candidate, error);
    std::string why = error ? error.message() : unusableBecause(absolute);
    if (why.empty()) {
      // Silent when the first candidate works. If /ro is refused, the warning names /ro, the
      // reason and the folder used instead.
      if (!failures.empty()) {
        report(log, LogLevel::Warning, "data",
               "Data folder " + failures + "; using " + absolute.string());
      }
      return absolute;
    }
    if (!failures.empty()) failures += "; ";
    failures += candidate.string() + " cannot be used (" + why + ")";
  }
  report(log, LogLevel::Error, "data",
         "No data folder can be written (" + failures + "); the game plays on without saving");
  return std::nullopt;
}

}  // namespace engine
