#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace platform {

int SdlLibraries::alive_ = 0;

SdlLibraries::SdlLibraries(uint32_t sdlFlags) : flags_(sdlFlags) {
  ++alive_;
  if (SDL_InitSubSystem(flags_) != 0) {
    error_ = std::string("SDL could not start: ") + SDL_GetError();
    return;
  }
  sdlStarted_ = true;
  // SVG needs no flag: it is always built in. PNG is what we ask for; a missing PNG loader
  // only means PNG pictures draw as placeholders, so it does not stop the game.
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    error_ = std::string("the font library could not start: ") + TTF_GetError();
    return;
  }
  ttfStarted_ = true;
  ok_ = true;
}

SdlLibraries::~SdlLibraries() {
  if (ttfStarted_) TTF_Quit();
  if (sdlStarted_) SDL_QuitSubSystem(flags_);
  if (--alive_ == 0) {
    IMG_Quit();
    SDL_Quit();
  }
}

}  // namespace platform
