#include <cstdio>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/headless/headless_loop.h"

int main(int argc, char** argv) {
  engine::Log::instance().setEchoToStderr(true);
  bool play = argc > 1 && std::string_view(argv[1]) == "--play";
  engine::World world;
  platform::HeadlessLoop loop(world);
  if (play) std::puts("Playtown: no window yet; running a short headless demo.");
  loop.runFor(1.0f);
  std::printf("Playtown ran %ld frames (%.2f s of game time).\n", world.time().frameCount,
              double(world.time().time));
  return 0;
}
