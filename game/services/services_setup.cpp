#include "game/services/services_setup.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/net/web_access.h"
#include "engine/setup/app_context.h"
#include "game/services/analytics.h"
#include "game/services/analytics_file.h"
#include "game/services/outside_links.h"
#include "game/services/stand_in_ads.h"

namespace game {

void startServices(engine::World& world, const ServiceOptions& options) {
  const auto& context = engine::AppContext::of(world);
  const auto& folder = context.dataFolder();
  if (folder) {
    auto file = std::make_unique<AnalyticsFile>(*folder);
    file->cut();  // every start of the game keeps only the last days
    Analytics::setService(std::move(file));
  } else {
    Analytics::setService(nullptr);
  }

  StandInAds& ads = StandInAds::of(world);
  ads.setCardsShown(context.settings().adPlaceholderCards);
  ads.install();

  OutsideLinks& links = OutsideLinks::of(world);
  if (!options.window) {
    links.setHandOff([](std::string_view url) {
      engine::logInfo("links",
                      "links: a run without a window opens nothing: \"" + std::string(url) + "\"");
      // True counts the link as opened, so linksOpened() rises here although nothing reaches the
      // system.
      return true;
    });
    // Looked at only in a run without a window; with one, promotionServer changes nothing here.
    if (!options.promotionServer) {
      engine::WebAccess::of(world).setReachability(engine::NetworkReachability::None);
    }
  }
}

}  // namespace game
