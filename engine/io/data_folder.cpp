#include "engine/io/data_folder.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kFolderName = "playtown";
constexpr const char* kFallbackFolderName = "playtown-data";

std::optional<std::string> nonEmpty(const DataFolder::Environment& environment,
                                    std::string_view name) {
  std::optional<std::string> value = environment(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::locate(
    const std::optional<std::filesystem::path>& explicitDir, const Environment& environment) {
  if (explicitDir && !explicitDir->empty()) return *explicitDir;
  if (auto dir = nonEmpty(environment, "PLAYTOWN_DATA_DIR")) return std::filesystem::path(*dir);
  if (auto xdg = nonEmpty(environment, "XDG_DATA_HOME")) {
    std::filesystem::path base(*xdg);
    if (base.is_absolute()) return base / kFolderName;
  }
  if (auto home = nonEmpty(environment, "HOME")) {
    return std::filesystem::path(*home) / ".local" / "share" / kFolderName;
  }
  return std::nullopt;
}

std::optional<std::string> DataFolder::processEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

std::filesystem::path DataFolder::resolve(const std::optional<std::filesystem::path>& explicitDir,
                                          const LogCallback& log) {
  std::optional<std::filesystem::path> folder = locate(explicitDir, &processEnvironment);
  std::error_code error;
  if (folder) {
    std::filesystem::path absolute = std::filesystem::absolute(*folder, error);
    if (!error) {
      std::filesystem::create_directories(absolute, error);
      if (!error) return absolute;
    }
    report(log, LogLevel::Error, "data",
           "Data folder " + folder->string() + " cannot be used (" + error.message() +
               "); using ./" + kFallbackFolderName);
  } else {
    report(log, LogLevel::Error, "data",
           std::string("No data folder is set (no --data-dir, PLAYTOWN_DATA_DIR, ") +
               "XDG_DATA_HOME or HOME); using ./" + kFallbackFolderName);
  }
  std::filesystem::path fallback = std::filesystem::path(kFallbackFolderName);
  std::filesystem::create_directories(fallback, error);
  std::filesystem::path absolute = std::filesystem::absolute(fallback, error);
  return error ? fallback : absolute;
}

}  // namespace engine
