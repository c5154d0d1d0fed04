/*
 * Builds Sprite and Texture objects from JSON descriptions and registers the functions that do so
 * with the asset store. Only the picture's header is read here, for its size; no pixels are
 * decoded. Bad input does not stop a load: a missing picture gives a placeholder, and a malformed
 * option is logged and its default kept. In a sprite the order matters, since the texture size
 * limits the rect and the rect limits the border.
 */
#include "engine/render/render_asset_loaders.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/io/json_file.h"
#include "engine/render/picture_header.h"

namespace engine {
namespace {

using nlohmann::json;

// The picture's size, or none after logging the one line that says it is missing.
std::optional<PictureSize> pictureSizeOf(const std::string& path,
                                         const std::filesystem::path& contentRoot) {
  // An empty path is caught first, because joining it to the root would name the content folder
  // itself. A file whose header gives no usable size is reported as missing too.
  auto size = path.empty() ? std::nullopt : readPictureSize(contentRoot / path);
  if (!size) logWarning("assets", "assets: missing picture " + path);
  return size;
}

void badOption(const std::string& option, const std::string& path, const char* why) {
  logWarning("assets", "assets: sprite option \"" + option + "\" of " + path + " " + why +
                           ", using the default");
}

// Reads `count` numbers of option `name`; false (after logging) when present but malformed.
bool readNumbers(const json& description, const char* name, size_t count, float* out,
                 const std::string& path) {
  // An absent option returns false without a log line, as leaving it out is normal.
  if (!description.is_object() || !description.contains(name)) return false;
  const json& v = description[name];
  if (!v.is_array() || v.size() != count) {
    badOption(name, path, ("is not a list of " + std::to_string(count) + " numbers").c_str());
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    if (!v[i].is_number()) {
      badOption(name, path, "holds something that is not a number");
      return false;
    }
    // A failure part way leaves the earlier numbers in `out`, so callers may use the array only
    // after true.
    if (!readFiniteFloat(v[i], out[i])) {
      badOption(name, path, "holds a number too large for a float");
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<Sprite> loadSprite(const json& description,
                                   const std::filesystem::path& contentRoot) {
  SpriteDef def;
  def.texturePath = AssetStore::descriptionPath(description);

  float rect[4];
  // The && order matters: `rect` is uninitialised until readNumbers returns true. A rect without a
  // positive width and height counts as not given.
  const bool hasRect =
      readNumbers(description, "rect", 4, rect, def.texturePath) && rect[2] > 0 && rect[3] > 0;
  if (auto size = pictureSizeOf(def.texturePath, contentRoot)) {
    def.textureWidth = size->width;
    def.textureHeight = size->height;
  } else {
    // Keep the layout the scene expects: the stand-in covers the rect when one was given.
    def.placeholder = true;
    // A rect of x 10, y 20, width 30, height 40 gives a placeholder of 40 x 60, just large enough
    // for the rect to pass the bounds test below.
    def.textureWidth = hasRect ? rect[0] + rect[2] : kPlaceholderPixels;
    def.textureHeight = hasRect ? rect[1] + rect[3] : kPlaceholderPixels;
  }
  // The whole picture is the default, and it stays when the rect is absent or refused.
  def.rect = {0, 0, def.textureWidth, def.textureHeight};
  if (hasRect) {
    Rect r{rect[0], rect[1], rect[2], rect[3]};
    if (r.x < 0 || r.y < 0 || r.xMax() > def.textureWidth || r.yMax() > def.textureHeight) {
      badOption("rect", def.texturePath, "reaches outside the picture");
    } else {
      def.rect = r;
    }
  }

  if (description.is_object() && description.contains("pixelsPerUnit")) {
    const json& v = description["pixelsPerUnit"];
    // `ppu` lives only inside this if and else, and zero or a negative number is refused like a
    // value that cannot be read.
    if (float ppu = 0; readFiniteFloat(v, ppu) && ppu > 0) {
      def.pixelsPerUnit = ppu;
    } else {
      badOption("pixelsPerUnit", def.texturePath, "is not a positive number");
    }
  }
  float pivot[2];
  // The pivot has no range test, so a point outside the sprite is accepted.
  if (readNumbers(description, "pivot", 2, pivot, def.texturePath))
    def.pivot = {pivot[0], pivot[1]};
  float border[4];
  if (readNumbers(description, "border", 4, border, def.texturePath)) {
    SpriteBorder b{border[0], border[1], border[2], border[3]};
    // Measured against the final def.rect, so this has to follow the rect handling. In a sprite 30
    // wide, left 15 and right 15 just fit, while 20 and 15 do not. Each side is tested for its
    // sign as well, or a negative one could make up for one that is too large.
    bool fits = b.left >= 0 && b.bottom >= 0 && b.right >= 0 && b.top >= 0 &&
                b.left + b.right <= def.rect.width && b.bottom + b.top <= def.rect.height;
    if (fits) {
      def.border = b;
    } else {
      badOption("border", def.texturePath, "does not fit inside the sprite");
    }
  }
  // A name that is not a string is passed over without a log line.
  if (description.is_object() && description.contains("name") && description["name"].is_string()) {
    def.name = description["name"].get<std::string>();
  }
  return std::make_unique<Sprite>(std::move(def));
}

// The texture's name is the file name without folder or extension: "art/tree.png" gives "tree".
// The last constructor argument is true only when no size could be read and the placeholder size
// stands in.
std::unique_ptr<Texture> loadTexture(const json& description,
                                     const std::filesystem::path& contentRoot) {
  std::string path = AssetStore::descriptionPath(description);
  std::string name = std::filesystem::path(path).stem().string();
  if (auto size = pictureSizeOf(path, contentRoot)) {
    return std::make_unique<Texture>(path, name, Vec2{size->width, size->height}, false);
  }
  return std::make_unique<Texture>(path, name, Vec2{kPlaceholderPixels, kPlaceholderPixels}, true);
}

// The lambdas turn each result into the std::unique_ptr<Asset> they hand to the store. Their
// string parameter stays unused, since both loaders return an object even when the picture is
// missing and report problems through the log.
void registerRenderAssetLoaders() {
  AssetStore& store = AssetStore::instance();
  store.registerLoader<Sprite>(
      [](const json& description, const std::filesystem::path& root, std::string&) {
        return std::unique_ptr<Asset>(loadSprite(description, root));
      });
  store.registerLoader<Texture>(
      [](const json& description, const std::filesystem::path& root, std::string&) {
        return std::unique_ptr<Asset>(loadTexture(description, root));
      });
}

}  // namespace engine
