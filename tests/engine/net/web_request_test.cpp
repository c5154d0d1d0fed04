/*
 * Runs WebClient against a local HTTP server and checks how each transfer ends: its result, status
 * code, body, error text and the number of requests the server saw. A request made by get()
 * advances only while the client is polled, so the fixture's fetch() polls in a loop until the
 * request is done. Tests that look at a transfer in flight, such as those on cancelling, dropping
 * or the share per poll, call get() and poll() themselves. The limits on time, body size, headers,
 * redirects and schemes are each tried with input that exceeds them.
 */
#include "engine/net/web_request.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/http_test_server.h"

namespace engine {
namespace {

using test_support::HttpTestRoute;
using test_support::HttpTestServer;

// A safety net against a hung transfer, not a speed goal: every case here ends far sooner.
constexpr auto kDeadline = std::chrono::seconds(5);
constexpr auto kPollPause = std::chrono::milliseconds(1);

// A named function rather than an inline find(), so that EXPECT_PRED2 can print both strings when
// the check fails.
bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

class WebRequestTest : public ::testing::Test {
 protected:
  // Polls like a frame loop until the request is done or the deadline passes.
  void pollUntilDone(const WebRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    // The pause keeps the loop from spinning and leaves the server time to answer between polls.
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
      client.poll();
      std::this_thread::sleep_for(kPollPause);
    }
    // A fatal assertion leaves only this helper. fetch() still returns the unfinished request, and
    // the checks of the calling test run on it.
    ASSERT_TRUE(request.isDone()) << request.url() << " still running at the deadline";
  }

  // Use this when only the final outcome matters; a refused URL is done on return from get(), so
  // the loop is then skipped.
  std::shared_ptr<WebRequest> fetch(const std::string& url, const WebRequestOptions& options = {}) {
    auto request = client.get(url, options);
    pollUntilDone(*request);
    return request;
  }

  std::string bodyOf(const WebRequest& request) { return std::string(request.text()); }

  // Members are destroyed in reverse order, so the client goes first and ends its transfers while
  // the server still exists. Keep this order.
  HttpTestServer server;
  WebClient client;
};

TEST_F(WebRequestTest, TextAnswerArrivesWhole) {
  // The route is registered with its query string, so the answer also shows that the query reaches
  // the server unchanged.
  server.setRoute("/kolvi-ads/api/getAdPs?id=6",
                  HttpTestRoute{.body = "market://details?id=com.example.puzzle"});
  const auto request = fetch(server.url("/kolvi-ads/api/getAdPs?id=6"));
  EXPECT_EQ(request->result(), WebResult::Success) << request->error();
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "market://details?id=com.example.puzzle");
  EXPECT_TRUE(request->error().empty());
  EXPECT_EQ(client.activeTransfers(), 0u);
}

TEST_F(WebRequestTest, BinaryAnswerKeepsEveryByte) {
  // The lengths are given because building a string from a plain literal stops at the first NUL.
  std::string image("\x89PNG\r\n\x1a\n", 8);
  image += std::string("\0\0\0\rIHDR\0\xff\x00\x7f", 13);
  // Adds each of the 256 byte values once, so a conversion of line ends, a cut at NUL or a sign
  // error would show up.
  for (int i = 0; i < 256; ++i) image += static_cast<char>(i);
  server.setRoute("/img", HttpTestRoute{.body = image});

  const auto request = fetch(server.url("/img"));
  ASSERT_EQ(request->result(), WebResult::Success) << request->error();
  const std::vector<std::uint8_t> expected(image.begin(), image.end());
  const std::vector<std::uint8_t> actual(request->bytes().begin(), request->bytes().end());
  EXPECT_EQ(actual, expected);
}

TEST_F(WebRequestTest, ErrorStatusIsHttpErrorWithCodeAndBody) {
  struct Case {
    int status;
    const char* body;
  };
  // An error status still delivers its code and body, unlike a failed connection. The 500 case
  // shows that an empty body is passed on as empty, not replaced by some default text.
  const std::vector<Case> cases = {{404, "no promotion here"}, {403, "go away"}, {500, ""}};
  for (const Case& c : cases) {
    const std::string target = "/status" + std::to_string(c.status);
    server.setRoute(target, HttpTestRoute{.status = c.status, .body = c.body});
    const auto request = fetch(server.url(target));
    SCOPED_TRACE(target);
    EXPECT_EQ(request->result(), WebResult::HttpError);
    EXPECT_EQ(request->responseCode(), c.status);
    EXPECT_EQ(request->text(), c.body);
    EXPECT_PRED2(contains, request->error(), std::to_string(c.status));
  }
}

TEST_F(WebRequestTest, RefusedConnectionIsConnectionError) {
  // A bound socket that never listens: connecting to its port is refused, and holding it keeps
  // anyone else from taking the port meanwhile.
  const int holder = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(holder, 0);
  // The port stays zero, which makes bind() pick a free one; getsockname() below reads back which
  // it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);

  const auto request =
      fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/link");
  close(holder);
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  // No status line ever arrived, so the code remains 0.
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_FALSE(request->error().empty());
  EXPECT_TRUE(request->text().empty());
}

TEST_F(WebRequestTest, SilentServerTimesOut) {
  server.setRoute("/stall", HttpTestRoute{.stall = true});
  // Half a second is far below the five-second polling deadline, so it is the request's own
  // timeout that ends the transfer.
  const auto request = fetch(server.url("/stall"), WebRequestOptions{.timeoutSeconds = 0.5});
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_PRED2(contains, request->error(), "timed out");
  // The one request did reach the server, so the time ran out waiting for the answer and not while
  // connecting, and no retry followed.
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebRequestTest, BodyCapHoldsWithAndWithoutAnnouncedLength) {
  constexpr std::size_t kCap = 1000;
  struct Case {
    std::size_t size;
    bool announced;
    WebResult expected;
  };
  // The cap is inclusive: 1000 bytes pass and 1001 do not. With an announced length the excess can
  // be known before the body arrives; without one it shows only by counting bytes as they come in.
  // Both ways have to give the same result.
  const std::vector<Case> cases = {
      {kCap, true, WebResult::Success},        {kCap, false, WebResult::Success},
      {kCap + 1, true, WebResult::TooLarge},   {kCap + 1, false, WebResult::TooLarge},
      {256 * kCap, true, WebResult::TooLarge}, {256 * kCap, false, WebResult::TooLarge},
  };
  for (const Case& c : cases) {
    const std::string target =
        "/body" + std::to_string(c.size) + (c.announced ? "-announced" : "-streamed");
    server.setRoute(
        target, HttpTestRoute{.body = std::string(c.size, 'x'), .sendContentLength = c.announced});
    const auto request = fetch(server.url(target), WebRequestOptions{.maxBodyBytes = kCap});
    SCOPED_TRACE(target);
    EXPECT_EQ(request->result(), c.expected) << request->error();
    if (c.expected == WebResult::Success) {
      EXPECT_EQ(request->bytes().size(), c.size);
    } else {
      // What had arrived before the cap was hit is not handed out, so a caller cannot mistake a
      // cut body for a whole one.
      EXPECT_TRUE(request->bytes().empty());
      EXPECT_PRED2(contains, request->error(), std::to_string(kCap));
    }
  }
}

TEST_F(WebRequestTest, DefaultCapIsEightMebibytes) {
  constexpr std::size_t kEightMiB = 8 * 1024 * 1024;
  // Exactly 8,388,608 bytes must pass under the default options; the other route sends one byte
  // more and does not announce it, so the client has to count.
  server.setRoute("/exact", HttpTestRoute{.body = std::string(kEightMiB, 'a')});
  server.setRoute(
      "/over", HttpTestRoute{.body = std::string(kEightMiB + 1, 'a'), .sendContentLength = false});
  EXPECT_EQ(fetch(server.url("/exact"))->bytes().size(), kEightMiB);
  EXPECT_EQ(fetch(server.url("/over"))->result(), WebResult::TooLarge);
}

// A poll runs inside a frame: however fast the server, one poll takes in no more than its
// share. Several answers at once, each with time to fill its socket buffers between polls, would
// hand over megabytes in one poll otherwise.
TEST_F(WebRequestTest, APollTakesInAtMostItsShareWhateverTheServerSends) {
  constexpr std::size_t kBody = 1 << 20;
  // Eight answers of 1 MiB each, so the limit has to hold for the client as a whole and not for
  // each transfer.
  constexpr std::size_t kAnswers = 8;
  // One network read past the budget at most: libcurl hands over up to 16 KiB at a time.
  constexpr std::size_t kMostPerPoll = WebClient::kMaxBodyBytesPerPoll + 16 * 1024;
  server.setRoute("/big", HttpTestRoute{.body = std::string(kBody, 'x')});
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (std::size_t i = 0; i < kAnswers; ++i) requests.push_back(client.get(server.url("/big")));

  auto received = [&] {
    std::size_t total = 0;
    // A finished request is counted by its body and a running one by its progress, so the total
    // does not drop when a request completes between two readings.
    for (const auto& r : requests) total += r->isDone() ? r->bytes().size() : r->receivedBytes();
    return total;
  };
  auto allDone = [&] {
    return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); });
  };
  std::size_t most = 0, polls = 0;
  // Twice the usual deadline, because the limit per poll and the 5 ms pause stretch the transfer
  // over many rounds.
  const auto deadline = std::chrono::steady_clock::now() + kDeadline * 2;
  while (!allDone() && std::chrono::steady_clock::now() < deadline) {
    const std::size_t before = received();
    client.poll();
    ++polls;
    // Keeps the largest intake of a single poll; an average would hide one long frame.
    most = std::max(most, received() - before);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(allDone());
  for (const auto& r : requests) {
    EXPECT_EQ(r->result(), WebResult::Success) << r->error();
    EXPECT_EQ(r->bytes().size(), kBody);
  }
  EXPECT_LE(most, kMostPerPoll);
  // The other side of the limit: 8 MiB in shares of at most kMostPerPoll need at least this many
  // polls. The division rounds down, so the bound is slightly lenient.
  EXPECT_GE(polls, kAnswers * kBody / kMostPerPoll);
}

TEST_F(WebRequestTest, AnswerWithHugeHeadersIsRefused) {
  HttpTestRoute flood{.body = "fine"};
  // Adds up to about 3 MB of header lines ahead of a tiny body, so a cap on the body alone would
  // not catch it.
  for (int i = 0; i < 200000; ++i) flood.headers.emplace_back("X-Pad-" + std::to_string(i), "1");
  server.setRoute("/flood", flood);
  HttpTestRoute some{.body = "fine"};
  // The counterpart: a hundred extra headers are still accepted, so the limit does not hit
  // ordinary answers.
  for (int i = 0; i < 100; ++i) some.headers.emplace_back("X-Pad-" + std::to_string(i), "1");
  server.setRoute("/some", some);

  const auto flooded = fetch(server.url("/flood"));
  EXPECT_EQ(flooded->result(), WebResult::ProtocolError) << flooded->error();
  EXPECT_PRED2(contains, flooded->error(), "headers larger than");
  EXPECT_TRUE(flooded->bytes().empty());
  EXPECT_EQ(fetch(server.url("/some"))->text(), "fine");
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsUrlsAreFetched) {
  server.setRoute("/text", HttpTestRoute{.body = "ok"});
  const std::string port = std::to_string(server.port());
  // The last entry needs its explicit length of 24, which is 5 for the path, 1 for the NUL and 18
  // for the rest; without it the string would end at the NUL and be a valid URL.
  const std::vector<std::string> refused = {
      "file:///etc/passwd",
      "ftp://127.0.0.1:" + port + "/text",
      "FILE:///etc/passwd",
      "gopher://127.0.0.1:" + port + "/text",
      "javascript:alert(1)",
      "127.0.0.1:" + port + "/text",
      "//127.0.0.1:" + port + "/text",
      "",
      "http://127.0.0.1:" + port + "/te xt",
      "http://127.0.0.1:" + port + "/te\nxt",
      "http://127.0.0.1:" + port + std::string("/text\0file:///etc/passwd", 24),
  };
  for (const std::string& url : refused) {
    const auto request = client.get(url);
    // No poll has run yet, so the refusal has to happen inside get().
    EXPECT_TRUE(request->isDone()) << "not refused at once: \"" << url << "\"";
    EXPECT_EQ(request->result(), WebResult::Rejected) << "\"" << url << "\"";
    EXPECT_FALSE(request->error().empty()) << "\"" << url << "\"";
  }
  EXPECT_EQ(client.activeTransfers(), 0u);

  // The scheme is compared without regard to case; this fetch also flushes anything the
  // refused ones might have sent, so the count below is final.
  const auto upper = fetch("HTTP://127.0.0.1:" + port + "/text");
  EXPECT_EQ(upper->result(), WebResult::Success) << upper->error();
  EXPECT_EQ(server.requestCount(), 1u) << "a refused URL reached the network";
}

TEST_F(WebRequestTest, RefusedUrlNamesTheScheme) {
  const auto request = client.get("file:///etc/passwd");
  // The scheme appears in quotes in the error, which tells a reader of the log why the URL was
  // turned down.
  EXPECT_PRED2(contains, request->error(), "\"file\"");
}

TEST_F(WebRequestTest, RedirectsFollowOnlyHttpAndStopAfterFive) {
  server.setRoute("/text", HttpTestRoute{.body = "landed"});
  server.setRoute("/moved", HttpTestRoute{.status = 302, .headers = {{"Location", "/text"}}});
  server.setRoute("/to-file",
                  HttpTestRoute{.status = 302, .headers = {{"Location", "file:///etc/passwd"}}});
  server.setRoute(
      "/to-ftp", HttpTestRoute{.status = 301, .headers = {{"Location", "ftp://127.0.0.1/passwd"}}});
  server.setRoute("/loop", HttpTestRoute{.status = 302, .headers = {{"Location", "/loop"}}});
  struct Case {
    const char* target;
    WebResult expected;
    const char* body;
    std::size_t requests;  // heads the server sees for this case
  };
  // A relative Location such as /text is resolved against the server, giving two heads: the
  // redirect and its target. The file and ftp targets stop after the first head, as the redirect
  // itself is refused.
  const std::vector<Case> cases = {
      {"/moved", WebResult::Success, "landed", 2},
      {"/to-file", WebResult::ProtocolError, "", 1},
      {"/to-ftp", WebResult::ProtocolError, "", 1},
      {"/loop", WebResult::ProtocolError, "", 6},  // the first request and five redirects
  };
  for (const Case& c : cases) {
    // The server's count runs on across cases, so each case is measured as a difference.
    const std::size_t before = server.requestCount();
    const auto request = fetch(server.url(c.target));
    SCOPED_TRACE(c.target);
    EXPECT_EQ(request->result(), c.expected) << request->error();
    EXPECT_EQ(request->text(), c.body);
    EXPECT_EQ(server.requestCount() - before, c.requests);
  }
}

TEST_F(WebRequestTest, ThreeFetchesAtOnceAllFinish) {
  server.setRoute("/img", HttpTestRoute{.body = std::string(50000, '\0')});
  server.setRoute("/link", HttpTestRoute{.body = "market://details?id=x"});
  server.setRoute("/status", HttpTestRoute{.body = "true"});
  const auto image = client.get(server.url("/img"));
  const auto link = client.get(server.url("/link"));
  const auto status = client.get(server.url("/status"));
  // Transfers count as active from get() on, before the first poll.
  EXPECT_EQ(client.activeTransfers(), 3u);
  // Each poll advances all transfers of the client, so waiting for the image also moves the other
  // two, and the later waits may find their request already done.
  pollUntilDone(*image);
  pollUntilDone(*link);
  pollUntilDone(*status);
  EXPECT_EQ(image->bytes().size(), 50000u);
  EXPECT_EQ(link->text(), "market://details?id=x");
  EXPECT_EQ(status->text(), "true");
  EXPECT_EQ(client.activeTransfers(), 0u);
}

TEST_F(WebRequestTest, CancelEndsTheRequestAtOnce) {
  server.setRoute("/stall", HttpTestRoute{.stall = true});
  const auto request = client.get(server.url("/stall"));
  // Waits up to about 100 ms for the server to see the request, so that the cancel meets a
  // transfer under way and not one still to be sent.
  for (int frame = 0; frame < 20 && server.requestCount() == 0; ++frame) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  request->cancel();
  // Checked before the next poll: the caller sees the end at once, while the client may tidy up
  // later.
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), WebResult::Cancelled);
  // This poll must clear the transfer without overwriting the Cancelled result, hence the second
  // check of the result below.
  client.poll();
  EXPECT_EQ(client.activeTransfers(), 0u);
  EXPECT_EQ(request->result(), WebResult::Cancelled);
}

TEST_F(WebRequestTest, DroppedRequestIsAbandonedOnNextPoll) {
  server.setRoute("/stall", HttpTestRoute{.stall = true});
  auto request = client.get(server.url("/stall"));
  client.poll();
  // Gives up the only handle the test holds. The transfer must not go on for a request nobody can
  // read, and the poll after this is where the client has to let go of it.
  request.reset();
  client.poll();
  EXPECT_EQ(client.activeTransfers(), 0u);
}

TEST(WebClientLifetimeTest, RequestOutlivesItsClientAsCancelled) {
  HttpTestServer server;
  server.setRoute("/stall", HttpTestRoute{.stall = true});
  std::shared_ptr<WebRequest> request;
  {
    // The inner scope destroys the client while its transfer is stalled. The request is shared and
    // lives on, so it has to be given a final result then; otherwise a caller waiting on isDone()
    // would wait forever.
    WebClient client;
    request = client.get(server.url("/stall"));
    client.poll();
  }
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), WebResult::Cancelled);
  EXPECT_TRUE(request->text().empty());
}

TEST(WebClientLifetimeTest, PollWithNothingToDoIsHarmless) {
  WebClient client;
  client.poll();
  EXPECT_EQ(client.activeTransfers(), 0u);
}

}  // namespace
}  // namespace engine
