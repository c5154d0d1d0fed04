#include "game/park/park_types.h"

#include "engine/core/type_info.h"
#include "game/park/capture_watch.h"
#include "game/park/coin_drag.h"
#include "game/park/coin_entery.h"
#include "game/park/dustbin.h"
#include "game/park/eat_object.h"
#include "game/park/jucie_glass.h"
#include "game/park/jucier_machine.h"
#include "game/park/piggy_bank.h"
#include "game/park/tick_drag.h"
#include "game/park/ticket_holder.h"
#include "game/park/ticket_scene.h"
#include "game/scenes/main_controller.h"

namespace game {

void registerParkTypes() {
  engine::typeInfoOf<TicketScene>();
  engine::typeInfoOf<TicketHolder>();
  engine::typeInfoOf<tickDrag>();
  engine::typeInfoOf<piggyBank>();
  engine::typeInfoOf<CoinEntery>();
  engine::typeInfoOf<jucierMachine>();
  engine::typeInfoOf<CoinDrag>();
  engine::typeInfoOf<JucieGlass>();
  engine::typeInfoOf<VendingMachineTap>();
  engine::typeInfoOf<EatObject>();
  engine::typeInfoOf<dustbin>();
  // The controller lets nothing fall that a receiver took in the same frame (see CaptureWatch
  // for why it does not read the receivers' own flags). Once, however often this is called.
  MainController::removeDropReceiverFlag(&park::CaptureWatch::takenThisFrame);
  MainController::addDropReceiverFlag(&park::CaptureWatch::takenThisFrame);
}

}  // namespace game
