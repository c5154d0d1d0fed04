/*
 * Takes a link out of the game in two stages: open() checks the address and puts up the parental
 * gate, and passed(), called back by the gate, gives the link to the hand-off. Each instance also
 * enters itself in a process-wide list, from which current() answers.
 */
#include "game/services/outside_links.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/url_opener.h"
#include "game/services/parental_gate.h"

namespace game {
namespace {

// Log lines quote at most this much of a link: it may come from a server.
constexpr size_t kMaxQuotedLink = 120;

// In order of construction, so the back is the newest.
std::vector<OutsideLinks*>& live() {
  static std::vector<OutsideLinks*> all;
  return all;
}

std::string printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, kMaxQuotedLink)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

}  // namespace

OutsideLinks::OutsideLinks(engine::World& world)
    : world_(world), handOff_([](std::string_view url) { return engine::openUrl(url); }) {
  live().push_back(this);
}

OutsideLinks::~OutsideLinks() {
  std::erase(live(), this);
}

OutsideLinks* OutsideLinks::current() {
  return live().empty() ? nullptr : live().back();
}

bool OutsideLinks::open(std::string url) {
  if (!engine::isOpenableUrl(url)) {
    engine::logWarning("links", "links: not opening \"" + printable(url) +
                                    "\": only http, https and market links leave the game");
    return false;
  }
  if (ParentalGate::current(world_)) {
    engine::logInfo("links", "links: a grown-ups' gate is already up; \"" + printable(url) +
                                 "\" is not asked for");
    return false;
  }
  // The callback holds a bare `this`, so this system must outlive the gate.
  ParentalGate::ask(world_, [this, url] { passed(url); });
  return true;
}

void OutsideLinks::passed(const std::string& url) {
  ++gatesPassed_;
  // A passed gate need not open a link: an empty or refusing hand-off leaves linksOpened_ as it
  // was.
  if (handOff_ && handOff_(url)) {
    ++linksOpened_;
    engine::logInfo("links", "links: opened \"" + printable(url) + "\"");
  }
}

}  // namespace game
