/*
 * Maps an asset type and description to one loaded object that the store owns. A load tries the
 * cache first, then needs a loader for the type and a well-formed description, picks the folder
 * and keeps the result. Callers get a raw pointer, valid until clear() or an add() under the same
 * key destroys the asset. Failures are not cached, so a later load tries again.
 */
#include "engine/core/asset_store.h"

#include <nlohmann/json.hpp>

namespace engine {

AssetStore& AssetStore::instance() {
  static AssetStore store;
  return store;
}

void AssetStore::registerLoader(std::type_index type, Loader loader) {
  // Registering a type again replaces its loader but leaves assets already loaded as they are.
  loaders_[type] = std::move(loader);
}

namespace {
std::string cacheKey(std::type_index type, const nlohmann::json& description) {
  // A string is keyed by its bare text, so loading "a.wav" finds what add() stored under "a.wav".
  // An object is keyed by its JSON dump, so {"path":"a.wav"} becomes a separate entry and a second
  // asset.
  return std::string(type.name()) + "|" +
         (description.is_string() ? description.get<std::string>() : description.dump());
}
}  // namespace

Asset* AssetStore::load(std::type_index type, const nlohmann::json& description,
                        std::string& error) {
  std::string key = cacheKey(type, description);
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    error = "no loader for this kind of asset";
    return nullptr;
  }
  if (!description.is_string() && !(description.is_object() && description.contains("path") &&
                                    description["path"].is_string())) {
    error = "expected an asset path or an object with a \"path\"";
    return nullptr;
  }
  std::unique_ptr<Asset> asset = loader->second(description, rootFor(description), error);
  if (!asset) {
    if (error.empty()) error = "asset could not be loaded";
    return nullptr;
  }
  Asset* raw = asset.get();
  loaded_.emplace(std::move(key), std::move(asset));
  return raw;
}

std::string AssetStore::descriptionPath(const nlohmann::json& description) {
  if (description.is_string()) return description.get<std::string>();
  if (description.is_object()) {
    if (auto it = description.find("path"); it != description.end() && it->is_string())
      return it->get<std::string>();
  }
  return {};
}

std::filesystem::path AssetStore::rootFor(const nlohmann::json& description) const {
  if (generatedRoot_.empty()) return contentRoot_;
  const std::string rel = descriptionPath(description);
  if (rel.empty()) return contentRoot_;
  std::error_code ec;
  if (std::filesystem::exists(contentRoot_ / rel, ec)) return contentRoot_;
  if (std::filesystem::exists(generatedRoot_ / rel, ec)) return generatedRoot_;
  // Found in neither folder: the content folder is returned and the loader deals with the missing
  // file.
  return contentRoot_;
}

void AssetStore::add(std::type_index type, const std::string& key, std::unique_ptr<Asset> asset) {
  loaded_[cacheKey(type, nlohmann::json(key))] = std::move(asset);
}

void AssetStore::clear() {
  loaded_.clear();
}

}  // namespace engine
