/*
 * Decides whether the device has a usable network address. The system's interface list is copied
 * into plain InterfaceAddress records, and the decision runs on those alone, so it can be
 * exercised with made-up addresses.
 */
#include "engine/net/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

bool isLinkLocal(const InterfaceAddress& a) {
  switch (a.family) {
    case InterfaceAddress::Family::IPv4:  // 169.254.0.0/16: self-assigned when DHCP failed
      return a.address[0] == 169 && a.address[1] == 254;
    case InterfaceAddress::Family::IPv6:  // fe80::/10
      // The mask keeps the top two bits, so second bytes 0x80 to 0xbf match and 0xc0 does not.
      return a.address[0] == 0xfe && (a.address[1] & 0xc0) == 0x80;
    case InterfaceAddress::Family::Other:
      return false;
  }
  return false;
}

InterfaceAddress describe(const ifaddrs& entry) {
  InterfaceAddress out;
  // Both flags are needed: an interface can be enabled while having no working link.
  out.up = (entry.ifa_flags & IFF_UP) != 0 && (entry.ifa_flags & IFF_RUNNING) != 0;
  out.loopback = (entry.ifa_flags & IFF_LOOPBACK) != 0;
  // An entry may carry no address; its family stays Other, which reachabilityOf() skips.
  if (entry.ifa_addr == nullptr) return out;
  if (entry.ifa_addr->sa_family == AF_INET) {
    sockaddr_in v4;
    // Copying into a properly typed local avoids reading through a cast pointer.
    std::memcpy(&v4, entry.ifa_addr, sizeof v4);
    out.family = InterfaceAddress::Family::IPv4;
    std::memcpy(out.address.data(), &v4.sin_addr, 4);
  } else if (entry.ifa_addr->sa_family == AF_INET6) {
    sockaddr_in6 v6;
    std::memcpy(&v6, entry.ifa_addr, sizeof v6);
    out.family = InterfaceAddress::Family::IPv6;
    std::memcpy(out.address.data(), &v6.sin6_addr, 16);
  }
  return out;
}

}  // namespace

const char* toString(NetworkReachability reachability) {
  return reachability == NetworkReachability::Some ? "Some" : "None";
}

NetworkReachability reachabilityOf(std::span<const InterfaceAddress> addresses) {
  for (const InterfaceAddress& a : addresses) {
    if (!a.up || a.loopback || a.family == InterfaceAddress::Family::Other) continue;
    if (isLinkLocal(a)) continue;
    return NetworkReachability::Some;
  }
  return NetworkReachability::None;
}

NetworkReachability reachability() {
  ifaddrs* list = nullptr;
  // A failed query counts as no network.
  if (getifaddrs(&list) != 0) return NetworkReachability::None;
  std::vector<InterfaceAddress> addresses;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    addresses.push_back(describe(*entry));
  }
  // The records hold copies, so the system's list can be released before they are examined.
  freeifaddrs(list);
  return reachabilityOf(addresses);
}

}  // namespace engine
