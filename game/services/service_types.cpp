#include "game/services/service_types.h"

#include "engine/core/type_info.h"
#include "game/services/ad_placeholder_card.h"
#include "game/services/ads_manager.h"
#include "game/services/parental_gate.h"

namespace game {

void registerServiceTypes() {
  engine::typeInfoOf<AdsManager>();
  engine::typeInfoOf<AdPlaceholderCard>();
  engine::typeInfoOf<ParentalGate>();
}

}  // namespace game
