// The yardstick for the game's start and idle cost: the least an SDL program can do to show a
// 1280x800 window at 60 frames a second (clear and present every frame, the same renderer
// choice and frame limiter as the game). `minimal_window SECONDS` closes after that long and,
// like the game's timed run, prints a line the moment its first frame is on screen.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 800, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 2;
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 period = frequency / 60;
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 deadline = start;
  bool running = true;
  for (long frame = 0; running; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
    }
    SDL_SetRenderDrawColor(renderer, 80, 160, 230, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      std::printf("minimal_window: first frame shown\n");
      std::fflush(stdout);
    }
    Uint64 now = SDL_GetPerformanceCounter();
    if (double(now - start) / double(frequency) >= seconds) break;
    deadline += period;
    if (now > deadline + period) deadline = now;
    while (now < deadline) {
      const Uint32 ms = Uint32((deadline - now) * 1000 / frequency);
      SDL_Delay(ms > 1 ? ms - 1 : 0);
      now = SDL_GetPerformanceCounter();
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
