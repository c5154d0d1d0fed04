#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace game {

// The one way out of the game (a store page, a web page). A link goes to the system only when
// it is one the system may open (http, https or market) and after a grown-up has passed the
// parental gate, asked afresh for every link; leaving the gate opens nothing. There is no
// switch to skip the gate.
class OutsideLinks : public engine::WorldSystem {
 public:
  // Hands a link to the system; true when it went.
  using HandOff = std::function<bool(std::string_view url)>;

  explicit OutsideLinks(engine::World& world);
  ~OutsideLinks() override;
  static OutsideLinks& of(engine::World& world) { return world.system<OutsideLinks>(); }
  // The one of the world the game runs in (the newest still alive), for callers without a
  // world at hand; null when there is none.
  static OutsideLinks* current();

  // Checks the link and puts the gate up; the link goes once the gate is passed. False (one
  // line logged, nothing asked) for a link the system may not open, or while a gate is up.
  bool open(std::string url);

  // By default the system's URL handler (engine::openUrl).
  void setHandOff(HandOff handOff) { handOff_ = std::move(handOff); }

  // Gates passed and links handed to the system since this world began.
  int gatesPassed() const { return gatesPassed_; }
  int linksOpened() const { return linksOpened_; }

 private:
  void passed(const std::string& url);

  engine::World& world_;
  HandOff handOff_;
  int gatesPassed_ = 0;
  int linksOpened_ = 0;
};

}  // namespace game
