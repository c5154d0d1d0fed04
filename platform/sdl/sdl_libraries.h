#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Starts the SDL subsystems named by `sdlFlags` (SDL_INIT_VIDEO, SDL_INIT_AUDIO, or none for
// drawing into memory) together with the picture and font libraries, and stops them when it
// goes. Several may be alive at once (a window, its sound and a screenshot); when the last one
// goes SDL is shut down entirely, which also frees its per-thread error text. Main thread only.
class SdlLibraries {
 public:
  explicit SdlLibraries(uint32_t sdlFlags);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

  bool ok() const { return ok_; }
  // Why starting failed; empty when ok().
  const std::string& error() const { return error_; }

 private:
  uint32_t flags_;
  bool sdlStarted_ = false;
  bool ttfStarted_ = false;
  bool ok_ = false;
  std::string error_;
  static int alive_;
};

}  // namespace platform
