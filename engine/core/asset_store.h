#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/asset.h"

namespace engine {

// Loads each asset once and keeps it for the whole run. Modules register a loader per asset
// type (sprites, clips, animation clips...). An asset description is a path relative to the
// content folder, or an object with a "path" and type-specific options.
class AssetStore {
 public:
  using Loader = std::function<std::unique_ptr<Asset>(const nlohmann::json& description,
                                                      const std::filesystem::path& contentRoot,
                                                      std::string& error)>;

  static AssetStore& instance();
  // The file a description names: the description itself, or its "path"; empty when it names none.
  static std::string descriptionPath(const nlohmann::json& description);

  void setContentRoot(std::filesystem::path root) { contentRoot_ = std::move(root); }
  const std::filesystem::path& contentRoot() const { return contentRoot_; }
  // A second folder searched when a file is not in the content folder: content made at build
  // time (generated sounds, the installed emoji pictures) lives there and is never committed.
  void setGeneratedRoot(std::filesystem::path root) { generatedRoot_ = std::move(root); }
  // The folder a description's file is found in: the content folder, else the generated one.
  std::filesystem::path rootFor(const nlohmann::json& description) const;

  void registerLoader(std::type_index type, Loader loader);
  template <class T>
  void registerLoader(Loader loader) {
    registerLoader(std::type_index(typeid(T)), std::move(loader));
  }
  bool hasLoader(std::type_index type) const { return loaders_.count(type) > 0; }

  // The asset `description` names, loaded on first use; null with `error` set when it cannot be
  // loaded.
  Asset* load(std::type_index type, const nlohmann::json& description, std::string& error);
  template <class T>
  T* load(const nlohmann::json& description, std::string& error) {
    return static_cast<T*>(load(std::type_index(typeid(T)), description, error));
  }
  // Keeps an asset made in code (tests, generated content) under a path.
  void add(std::type_index type, const std::string& key, std::unique_ptr<Asset> asset);
  void clear();

 private:
  std::filesystem::path contentRoot_ = "content";
  std::filesystem::path generatedRoot_;
  std::unordered_map<std::type_index, Loader> loaders_;
  std::unordered_map<std::string, std::unique_ptr<Asset>> loaded_;
};

}  // namespace engine
