/*
 * Asks for the type info of each service component for the effect of the call alone, as the
 * results are dropped; a further component type needs a line of its own.
 */
#include "game/services/service_types.h"

#include "engine/core/type_info.h"
#include "game/services/ad_placeholder_card.h"
#include "game/services/ads_manager.h"
#include "game/services/load_image.h"
#include "game/services/parental_gate.h"
#include "game/services/promotion_demo.h"
#include "game/services/show_image.h"

namespace game {

void registerServiceTypes() {
  engine::typeInfoOf<AdsManager>();
  engine::typeInfoOf<AdPlaceholderCard>();
  engine::typeInfoOf<ParentalGate>();
  engine::typeInfoOf<LoadImage>();
  engine::typeInfoOf<ShowImage>();
  engine::typeInfoOf<PromotionDemo>();
}

}  // namespace game
