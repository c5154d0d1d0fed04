// The development promotion server: serves the promotion picture, link and switch on
// 127.0.0.1 (never on a network) until stopped, answering as asked.
//   promotion_server [--port N] [--all ANSWER] [--image ANSWER] [--link ANSWER]
//                    [--switch ANSWER] [--link-text TEXT] [--switch-text TEXT] [--picture FILE]
// ANSWER is ok, fail, stall, garbage, broken or huge. The first line printed is the base
// address to give the game (playtown --promo-server URL).
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tools/promotion_server/promotion_server.h"

namespace {

int usage(const char* problem) {
  std::fprintf(stderr,
               "promotion_server: %s\n"
               "usage: promotion_server [--port N] [--all ANSWER] [--image ANSWER] "
               "[--link ANSWER] [--switch ANSWER]\n"
               "                        [--link-text TEXT] [--switch-text TEXT] [--picture FILE]\n"
               "  ANSWER: ok, fail, stall, garbage, broken or huge\n",
               problem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  promotion::PromotionServerOptions options;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (i + 1 >= args.size()) return usage(("flag " + flag + " needs a value").c_str());
    const std::string& value = args[++i];
    if (flag == "--port") {
      char* end = nullptr;
      const long port = std::strtol(value.c_str(), &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) return usage("--port takes 0 to 65535");
      options.port = std::uint16_t(port);
    } else if (flag == "--all" || flag == "--image" || flag == "--link" || flag == "--switch") {
      auto answer = promotion::answerNamed(value);
      if (!answer) return usage(("unknown answer " + value).c_str());
      if (flag == "--all" || flag == "--image") options.image = *answer;
      if (flag == "--all" || flag == "--link") options.link = *answer;
      if (flag == "--all" || flag == "--switch") options.toggle = *answer;
    } else if (flag == "--link-text") {
      options.linkText = value;
    } else if (flag == "--switch-text") {
      options.switchText = value;
    } else if (flag == "--picture") {
      std::ifstream in(value, std::ios::binary);
      if (!in) return usage(("cannot read " + value).c_str());
      options.imagePng.assign(std::istreambuf_iterator<char>(in), {});
    } else {
      return usage(("unknown flag " + flag).c_str());
    }
  }
  // Blocked before the server's thread starts, so that it inherits the mask and the signal
  // reaches the sigwait below rather than the thread's poll.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  try {
    promotion::PromotionServer server(options);
    std::printf("%s\n", server.baseUrl().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "promotion_server: picture %s, link %s, switch %s; Ctrl-C stops it\n",
                 promotion::nameOf(options.image), promotion::nameOf(options.link),
                 promotion::nameOf(options.toggle));
    int signal = 0;
    sigwait(&stop, &signal);
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "promotion_server: %s\n", e.what());
    return 1;
  }
  return 0;
}
