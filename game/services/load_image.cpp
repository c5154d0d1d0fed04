/*
 * Fetches three promotion items at scene start, each in its own routine: request() checks the
 * network and sends, then the routine waits frame by frame, checks the result and stores it in
 * GameManager. The routines share only the notice about a missing network, so one may fail or
 * finish in any order without touching the others. A failed fetch leaves the earlier value in
 * place.
 */
#include "game/services/load_image.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/net/web_access.h"
#include "engine/render/picture_codec.h"
#include "engine/render/runtime_pictures.h"
#include "engine/setup/app_context.h"
#include "game/services/analytics.h"
#include "game/shell/game_manager.h"

namespace game {
namespace {

// What the server sent goes into the log as one clean line of reasonable length.
constexpr std::size_t kMaxLoggedText = 200;

std::string printable(std::string_view text) {
  std::string out;
  // The limit counts bytes: a text of 250 gives its first 200 and then the dots, 203 in all.
  for (char c : text.substr(0, kMaxLoggedText)) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; the cast
    // lets them through unchanged.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > kMaxLoggedText) out += "...";
  return out;
}

}  // namespace

void LoadImage::describe(engine::TypeBuilder<LoadImage>& t) {
  (void)t;  // no fields: the server and its address are settings
}

// Dropping the slashes leaves just the one that each item path begins with.
std::string LoadImage::addressOf(std::string_view baseUrl, std::string_view path) {
  while (baseUrl.ends_with('/')) baseUrl.remove_suffix(1);
  return std::string(baseUrl) + std::string(path);
}

void LoadImage::start() {
  startRoutine(fetchImage());
  startRoutine(fetchLink());
  startRoutine(fetchSwitch());
}

std::shared_ptr<engine::WebRequest> LoadImage::request(std::string_view path,
                                                       std::size_t maxBytes) {
  const std::string& base = engine::AppContext::of(world()).settings().promotionBaseUrl;
  const std::string url = addressOf(base, path);
  auto& web = engine::WebAccess::of(world());
  if (web.reachabilityFor(url) == engine::NetworkReachability::None) {
    // The three fetches share this flag, so an offline start logs one line and not three.
    if (!saidUnreachable_) {
      saidUnreachable_ = true;
      engine::logInfo("promotion", "promotion: no network; nothing fetched");
    }
    return nullptr;
  }
  engine::WebRequestOptions options;
  options.timeoutSeconds = timeoutSeconds;
  options.maxBodyBytes = maxBytes;
  return web.get(url, options);
}

engine::Routine LoadImage::fetchImage() {
  const std::string& base = engine::AppContext::of(world()).settings().promotionBaseUrl;
  WebUrl = addressOf(base, kImagePath);
  Link = request(kImagePath, kMaxPictureBytes);
  if (!Link) co_return;
  while (!Link->isDone()) co_await engine::nextFrame();
  if (Link->result() != engine::WebResult::Success) {
    engine::logWarning("promotion", "promotion: picture not fetched: " + Link->error());
    co_return;
  }
  std::string error;
  // The byte limit on the transfer does not bound the decoded picture, since a small file can
  // unpack to a huge one; hence the limit on its sides.
  auto picture = engine::decodePicture(Link->bytes(), kMaxPictureSide, error);
  if (!picture) {
    // Nothing is stored: a page of text decoded "as whatever arrived" is no picture to show.
    engine::logWarning("promotion", "promotion: picture refused: " + error);
    co_return;
  }
  GameManager& values = GameManager::Instance();
  // The picture it replaces is shown nowhere (only a dialog's start takes it); its pixels go.
  if (values.texture) engine::RuntimePictures::instance().release(values.texture.get());
  // Reached only with a decoded picture, so a failed fetch does not cost the game the one it had.
  tex = engine::RuntimePictures::instance().add("promotion", std::move(*picture));
  values.texture = tex;
  Analytics::LogEvent("Image is Loaded", "Image is Loaded", 1);
}

engine::Routine LoadImage::fetchLink() {
  auto link = request(kLinkPath, kMaxTextBytes);
  if (!link) co_return;
  while (!link->isDone()) co_await engine::nextFrame();
  if (link->result() != engine::WebResult::Success) {
    engine::logWarning("promotion", link->error());
    co_return;
  }
  GameManager& values = GameManager::Instance();
  // A copy of its own, as this routine lets go of the request when it ends.
  values.link = std::string(link->text());
  engine::logInfo("promotion", printable(values.link));
  Analytics::LogEvent("The Game Link is ", values.link, 1);
}

engine::Routine LoadImage::fetchSwitch() {
  auto toggle = request(kSwitchPath, kMaxTextBytes);
  if (!toggle) co_return;
  while (!toggle->isDone()) co_await engine::nextFrame();
  if (toggle->result() != engine::WebResult::Success) {
    engine::logWarning("promotion", toggle->error());
    co_return;
  }
  const std::string text(toggle->text());
  engine::logInfo("promotion", printable(text));
  // Kept as the text that arrived; nothing here turns it into a yes or no.
  GameManager::Instance().boolyesno = text;
}

}  // namespace game
