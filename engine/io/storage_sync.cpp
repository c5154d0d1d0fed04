#include "engine/io/storage_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void persistWrittenFiles() {
#ifdef __EMSCRIPTEN__
  // The page's script (web/shell.js) copies the folder to IndexedDB, one copy at a time.
  EM_ASM({
    if (Module.persistDataFolder) Module.persistDataFolder();
  });
#endif
}

}  // namespace engine
