#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace engine {

// Whether the device could reach a network at all. Deliberately coarse: "Some" only means an
// interface with a routable address is up, not that any server answers.
enum class NetworkReachability { None, Some };

const char* toString(NetworkReachability reachability);

// One address of one interface, as the reachability check sees it.
struct InterfaceAddress {
  enum class Family { Other, IPv4, IPv6 };

  bool up = false;
  bool loopback = false;
  Family family = Family::Other;
  // Network byte order; IPv4 uses the first four bytes.
  std::array<std::uint8_t, 16> address{};
};

// Some when any address is up, not loopback and not link-local (every interface gets a
// link-local address without any network behind it).
NetworkReachability reachabilityOf(std::span<const InterfaceAddress> addresses);

// Reads the local interface list only: no packet leaves the device, and nothing that could
// identify the device (hardware addresses, names) is kept.
NetworkReachability reachability();

}  // namespace engine
