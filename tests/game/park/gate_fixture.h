#pragma once

#include <string>
#include <vector>

#include "engine/scene/event_journal.h"
#include "tests/game/park/park_fixture.h"

namespace game::park_test {

// The park's entrance built in code: the ticket machine (its button at (-6, 1), its outlet at
// (-6, 0)), the turnstile's arm at (-2, 0), its light, its arrow at (-2, 2), and the gate's
// ticket slot "GateHolder" at (3, 1), on the object named "ticketScene".
class GateTest : public ParkGameTest {
 protected:
  static constexpr Vec3 kButton{-6, 1, 0};
  static constexpr Vec3 kOutlet{-6, 0, 0};
  static constexpr Vec3 kArm{-2, 0, 0};
  static constexpr Vec3 kArrow{-2, 2, 0};
  static constexpr Vec3 kSlot{3, 1, 0};

  TicketScene* buildGate(Vec3 armAt = kArm) {
    engine::World::BuildScope build(world);
    red = namedSprite("red", 0.5f, 0.5f);
    green = namedSprite("green", 0.5f, 0.5f);
    gate = world.createObject(TicketScene::kObjectName)->addComponent<TicketScene>();
    button = tapTarget("Button", kButton, {1, 1});
    outlet = world.createObject("Outlet");
    outlet->transform().setPosition(kOutlet);
    arm = tapTarget("Arm", armAt, {2, 0.5f});
    light = world.createObject("Light");
    light->addComponent<engine::SpriteRenderer>()->setSprite(red);
    arrow = tapTarget("Arrow", kArrow, {1, 1});
    arrow->transform().setLocalScale({0, 0, 1});
    arrow->getComponent<engine::BoxCollider2D>()->setEnabled(false);
    ticketTemplate = shelved("Ticket", "Ticket", {0.8f, 0.4f}, true);
    gate->ticketBtn = button;
    gate->ticketHolder = outlet;
    gate->ticketPrefeb = ticketTemplate;
    gate->gate = arm;
    gate->gateColor = light;
    gate->green = green;
    gate->red = red;
    gate->arrow = arrow;
    slot = receiver<TicketHolder>("GateHolder", kSlot, {1, 1});
    makeGround();
    return gate;
  }

  // Presses the machine's button and lets the ticket slide out; the new ticket.
  engine::GameObject* pressForTicket() {
    tapAt({kButton.x, kButton.y});
    runFor(0.3f);
    return gate->ticketList.empty() ? nullptr : gate->ticketList.back().get();
  }
  std::string lightShows() const {
    return light->getComponent<engine::SpriteRenderer>()->sprite()->name();
  }
  float armAngle() const { return arm->transform().eulerAngles().z; }
  // When the event was noted by the gate, in game seconds, in order.
  std::vector<double> timesOf(const std::string& event) {
    std::vector<double> out;
    for (const auto& e : world.system<engine::EventJournal>().entries()) {
      if (e.event != event) continue;
      out.push_back(e.time);
      for (int i = 1; i < e.count; ++i) out.push_back(e.lastTime);
    }
    return out;
  }
  double now() const { return world.time().time; }

  TicketScene* gate = nullptr;
  engine::GameObject* button = nullptr;
  engine::GameObject* outlet = nullptr;
  engine::GameObject* arm = nullptr;
  engine::GameObject* light = nullptr;
  engine::GameObject* arrow = nullptr;
  engine::GameObject* ticketTemplate = nullptr;
  TicketHolder* slot = nullptr;
  engine::Ref<engine::Sprite> red;
  engine::Ref<engine::Sprite> green;
};

}  // namespace game::park_test
