#include "game/services/services_setup.h"

#include <memory>

#include "engine/setup/app_context.h"
#include "game/services/analytics.h"
#include "game/services/analytics_file.h"

namespace game {

void startServices(engine::World& world) {
  const auto& folder = engine::AppContext::of(world).dataFolder();
  Analytics::setService(folder ? std::make_unique<AnalyticsFile>(*folder) : nullptr);
}

}  // namespace game
