#include "engine/net/browser_tab.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

bool openInNewTab(std::string_view url) {
#ifdef __EMSCRIPTEN__
  const std::string copy(url);
  // With noopener the browser hands back no window even when it opens one, so a refusal
  // cannot be told apart here; the page's popup rules allow it after the grown-up's touch.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, copy.c_str());
  return true;
#else
  (void)url;
  return false;
#endif
}

}  // namespace engine
