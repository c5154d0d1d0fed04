#include "engine/net/url_opener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/net/browser_tab.h"

#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

namespace engine {

namespace {

// Used when PATH is unset, which happens under some launchers.
constexpr const char* kFallbackPath = "/usr/local/bin:/usr/bin:/bin";
// Log lines quote at most this much of a rejected URL.
constexpr std::size_t kMaxLoggedUrl = 120;

std::string& openerCommand() {
  static std::string command{kDefaultUrlOpener};
  return command;
}

bool hasPrefixIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::tolower(c) != prefix[i]) return false;
  }
  return true;
}

std::string printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, kMaxLoggedUrl)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

bool isExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Resolved before fork: the child of a multi-threaded process may only make async-signal-safe
// calls, and execvp's PATH search is not guaranteed to be one.
std::string resolveProgram(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return isExecutableFile(program) ? program : "";
  const char* path = std::getenv("PATH");
  std::string_view dirs = (path != nullptr && *path != '\0') ? path : kFallbackPath;
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    if (dir.empty()) continue;  // an empty entry means the working directory: never trusted
    std::string candidate = std::string(dir) + "/" + program;
    if (isExecutableFile(candidate)) return candidate;
  }
  return {};
}

[[noreturn]] void reportAndExit(int fd, int error) {
  [[maybe_unused]] const ssize_t written = write(fd, &error, sizeof error);
  _exit(127);
}

// Runs in the grandchild: detach from us, then become the handler.
[[noreturn]] void becomeHandler(const char* path, char* const argv[], int devNull, int reportFd) {
  setsid();
  if (devNull >= 0) dup2(devNull, STDIN_FILENO);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction defaultAction;
  std::memset(&defaultAction, 0, sizeof defaultAction);
  defaultAction.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &defaultAction, nullptr);  // a game may ignore it; the handler should not
#ifdef CLOSE_RANGE_CLOEXEC
  // The handler gets no game file descriptors (sockets, audio devices, save files).
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
  execv(path, argv);
  reportAndExit(reportFd, errno);
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  for (std::string_view scheme : {"http://", "https://", "market://"}) {
    if (hasPrefixIgnoringCase(url, scheme)) return url.size() > scheme.size();
  }
  return false;
}

void setUrlOpenerCommand(std::string_view program) {
  openerCommand() = std::string(program);
}

bool openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    logWarning("net", "net: refusing to open \"" + printable(url) +
                          "\": only http, https and market links");
    return false;
  }
#ifdef __EMSCRIPTEN__
  // The page has no programs to start: the link opens in a new tab, detached from the game.
  return openInNewTab(url);
#endif
  const std::string program = resolveProgram(openerCommand());
  if (program.empty()) {
    logError("net", "net: cannot open links: \"" + printable(openerCommand()) + "\" not found");
    return false;
  }

  std::string name = openerCommand();
  std::string argument(url);
  char* const argv[] = {name.data(), argument.data(), nullptr};

  // The grandchild writes errno here if exec fails; a successful exec closes it empty.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    logError("net", std::string("net: cannot open links: ") + std::strerror(errno));
    return false;
  }
  const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);

  // Double fork: the middle process exits at once and we reap it here, so the handler is
  // adopted by init and no zombie is left behind however long the browser runs.
  const pid_t middle = fork();
  const int forkError = errno;
  if (middle == 0) {
    close(report[0]);
    const pid_t handler = fork();
    if (handler == 0) becomeHandler(program.c_str(), argv, devNull, report[1]);
    if (handler < 0) reportAndExit(report[1], errno);
    _exit(0);
  }
  close(report[1]);
  if (devNull >= 0) close(devNull);
  if (middle < 0) {
    close(report[0]);
    logError("net", std::string("net: cannot open links: ") + std::strerror(forkError));
    return false;
  }
  while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }

  int childError = 0;
  ssize_t got;
  do {
    got = read(report[0], &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof childError)) {
    logError("net",
             "net: cannot start \"" + printable(program) + "\": " + std::strerror(childError));
    return false;
  }
  return true;
}

}  // namespace engine
