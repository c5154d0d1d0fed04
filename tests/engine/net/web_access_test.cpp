/*
 * Checks how a World's WebAccess decides whether a URL can be reached, and that its requests
 * progress as the world is stepped. The first test covers loopback detection and the override of
 * the reachability answer; the second runs a real transfer against a local HTTP server.
 */
#include "engine/net/web_access.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/http_test_server.h"

namespace engine {
namespace {

TEST(WebAccessTest, AUrlOnThisDeviceNeedsNoNetwork) {
  struct Case {
    const char* url;
    bool loopback;
  };
  const Case kCases[] = {
      {"http://127.0.0.1:8080/kolvi-ads/api/getAdImg?id=6", true},
      {"http://127.1.2.3/", true},
      {"http://LOCALHOST:9/", true},
      {"http://[::1]:9/", true},
      {"https://promo.playtown.invalid/", false},
      {"http://127.example.com/", false},  // a name, not an address
      {"http://localhost.example.com/", false},
      {"http://10.0.0.1/", false},
      {"not a url", false},
      {"", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(isLoopbackUrl(c.url), c.loopback) << c.url;

  World world;
  WebAccess& web = WebAccess::of(world);
  EXPECT_EQ(web.reachabilityFor("http://127.0.0.1:9/"), NetworkReachability::Some);
  // Compared with the live answer, not a fixed one, so the test also passes on a machine without a
  // network.
  EXPECT_EQ(web.reachabilityFor("https://promo.playtown.invalid/"), reachability());
  web.setReachability(NetworkReachability::None);
  EXPECT_EQ(web.reachabilityFor("http://127.0.0.1:9/"), NetworkReachability::None)
      << "a decided answer wins, for this device too";
  // An empty optional withdraws the decided answer, and loopback URLs count as reachable again.
  web.setReachability(std::nullopt);
  EXPECT_EQ(web.reachabilityFor("http://127.0.0.1:9/"), NetworkReachability::Some);
}

TEST(WebAccessTest, RequestsMoveAlongWithTheFrames) {
  test_support::HttpTestServer server;
  server.setRoute("/switch", {.body = "true"});
  World world;
  auto request = WebAccess::of(world).get(server.url("/switch"));
  // A safety net for a broken run, not a speed goal.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The test never polls a client itself: world.step() alone has to carry the transfer forward.
  while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
    world.step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(request->result(), WebResult::Success) << request->error();
  EXPECT_EQ(request->text(), "true");
}

}  // namespace
}  // namespace engine
