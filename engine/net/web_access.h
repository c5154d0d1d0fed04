#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/world.h"
#include "engine/net/network_reachability.h"
#include "engine/net/web_request.h"

namespace engine {

// The world's web: one WebClient, polled once a frame before the components' update, so a
// routine that waits a frame for a request sees what arrived; and whether a URL's host can be
// reached at all. Main thread only.
class WebAccess : public WorldSystem {
 public:
  explicit WebAccess(World&) {}
  static WebAccess& of(World& world) { return world.system<WebAccess>(); }

  // Queues a GET (see WebClient::get); never null.
  std::shared_ptr<WebRequest> get(std::string_view url, const WebRequestOptions& options = {});

  // What the device reports (reachability()), except that a URL naming this device itself
  // (localhost, 127.x.x.x, [::1]) needs no network and is always Some. A value set with
  // setReachability wins over both.
  NetworkReachability reachabilityFor(std::string_view url) const;
  // What to answer instead of asking the device (tests, deterministic runs); nullopt asks it.
  void setReachability(std::optional<NetworkReachability> reachability) { forced_ = reachability; }

  WebClient& client() { return client_; }

  void beforeUpdate(World&) override { client_.poll(); }

 private:
  WebClient client_;
  std::optional<NetworkReachability> forced_;
};

// True when the URL's host is this device: "localhost", an IPv4 address 127.x.x.x, or [::1].
bool isLoopbackUrl(std::string_view url);

}  // namespace engine
