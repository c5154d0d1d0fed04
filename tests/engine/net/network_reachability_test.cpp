/*
 * Feeds hand-made interface lists to reachabilityOf() and checks whether they add up to a usable
 * network. Two small builders make the addresses, and a table pairs each list with its expected
 * answer. The live interfaces of the machine play no part, so results do not depend on where the
 * tests run.
 */
#include "engine/net/network_reachability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Family = InterfaceAddress::Family;

InterfaceAddress v4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, bool up = true,
                    bool loopback = false) {
  InterfaceAddress out{.up = up, .loopback = loopback, .family = Family::IPv4};
  out.address = {a, b, c, d};
  return out;
}

// Bytes not set here keep their defaults and the last one is 1, so v6(0, 0) stands for ::1, the
// IPv6 loopback address.
InterfaceAddress v6(std::uint8_t first, std::uint8_t second, bool up = true,
                    bool loopback = false) {
  InterfaceAddress out{.up = up, .loopback = loopback, .family = Family::IPv6};
  out.address[0] = first;
  out.address[1] = second;
  out.address[15] = 1;
  return out;
}

TEST(NetworkReachabilityTest, OnlyRoutableAddressesOnLiveInterfacesCount) {
  struct Case {
    std::string name;
    std::vector<InterfaceAddress> addresses;
    NetworkReachability expected;
  };
  // IPv6 link-local is fe80::/10, which fixes only the top two bits of the second byte: 0x80 to
  // 0xbf are inside, so 0xbf is the last excluded value and 0xc0 the first that counts.
  const std::vector<Case> cases = {
      {"no interfaces", {}, NetworkReachability::None},
      {"loopback only",
       {v4(127, 0, 0, 1, true, true), v6(0, 0, true, true)},
       NetworkReachability::None},
      {"private IPv4 up", {v4(192, 168, 1, 20)}, NetworkReachability::Some},
      {"IPv4 on an interface that is down", {v4(10, 0, 0, 5, false)}, NetworkReachability::None},
      {"self-assigned IPv4 only", {v4(169, 254, 3, 4)}, NetworkReachability::None},
      {"IPv6 link-local only", {v6(0xfe, 0x80), v6(0xfe, 0xbf)}, NetworkReachability::None},
      {"global IPv6", {v6(0x20, 0x01)}, NetworkReachability::Some},
      {"fec0 is not link-local", {v6(0xfe, 0xc0)}, NetworkReachability::Some},
      {"hardware entry without IP", {InterfaceAddress{.up = true}}, NetworkReachability::None},
      {"one good among bad",
       {v4(127, 0, 0, 1, true, true), v6(0xfe, 0x80), v4(10, 1, 2, 3)},
       NetworkReachability::Some},
  };
  for (const Case& c : cases) {
    // The case name goes into the message because one loop runs the whole table.
    EXPECT_EQ(reachabilityOf(c.addresses), c.expected)
        << c.name << ": expected " << toString(c.expected) << ", got "
        << toString(reachabilityOf(c.addresses));
  }
}

}  // namespace
}  // namespace engine
