#pragma once

#include <string_view>

namespace engine {

// The desktop's "open this with whatever handles it" program.
inline constexpr std::string_view kDefaultUrlOpener = "xdg-open";

// http://, https:// and market:// (store pages) with something after the scheme, compared
// without regard to case; control characters anywhere make a URL unopenable.
bool isOpenableUrl(std::string_view url);

// Hands the URL to the system's handler as a single program argument (never through a shell)
// and returns without waiting for it. False, with one log line, when the URL is not openable or
// the handler program cannot be started.
bool openUrl(std::string_view url);

// The program openUrl() starts with the URL as its only argument; a name without a slash is
// looked up on PATH. Tests point this at a recorder; main-thread only.
void setUrlOpenerCommand(std::string_view program);

}  // namespace engine
