#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/polygon_collider2d.h"

namespace game {

// The gate's ticket slot. In the frame the finger lifts, a ticket that the scene controller is
// carrying over the slot is taken: it slips into the slot, the gate opens and the ticket is
// gone. It runs before the controller (default execution order), so it still sees the ticket
// as carried and raises its flag before the controller would let the ticket fall.
class TicketHolder : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TicketHolder";
  static void describe(engine::TypeBuilder<TicketHolder>& t);

  static constexpr const char* kTicketTag = "Ticket";
  static constexpr int kInSlotOrder = 6;
  // The ticket rises this far into the slot, in this long, before it is gone.
  static constexpr float kSlipIn = 0.01f;
  static constexpr float kSlipInSeconds = 0.2f;

  // From the moment a ticket is taken until it has slipped in; shared by every slot.
  static inline bool touchedToTicketHolder = false;

 protected:
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::PolygonCollider2D> mouthPlace;
};

}  // namespace game
