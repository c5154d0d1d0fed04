/*
 * Turns the command-line arguments into a RunOptions in a single pass, then checks the flags
 * against each other. Number and size values go through small helpers that accept a text only when
 * all of it parses, so a trailing letter makes the value an error. The first problem ends the
 * parse with a message in `error` and no options. Rules that join several flags wait until the
 * pass is over, so the order of the arguments does not affect them.
 */
#include "platform/headless/run_options.h"

#include <charconv>
#include <cmath>

#include "engine/text/float_chars.h"

namespace platform {
namespace {

// Succeeds only if the number runs to the very end of the text and is finite: "1.5" passes, "1.5s"
// stops at the s and fails, and so do an empty text, "inf" and "nan". The range is left to the
// caller.
bool parseFloat(const std::string& s, float& out) {
  auto [p, ec] = engine::floatFromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Splits at the first lower-case x and needs a whole number on both sides: "1280x800" gives 1280
// and 800, while "1280x", "x800" and "1280x800x2" fail. `w` may already be overwritten when the
// height turns out bad, so the outputs count only on true.
bool parseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  auto [p1, e1] = std::from_chars(s.data(), s.data() + x, w);
  auto [p2, e2] = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  // Same bounds as the settings file accepts for a window.
  return e1 == std::errc() && e2 == std::errc() && p1 == s.data() + x &&
         p2 == s.data() + s.size() && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

// The monkey defaults quoted here (60, 600 and 300 seconds) are not filled in by the parser, which
// leaves `seconds` and `restartEvery` at 0 when their flags are absent. The text ends without a
// newline.
std::string runUsage() {
  return "usage: playtown [--play] [--screen WxH] [--fullscreen] [--data-dir DIR] [--content DIR]\n"
         "                [--promo-server URL] [--seconds S]\n"
         "       playtown --headless [--scene NAME] [--data-dir DIR] [--seed N] [--input SCRIPT]\n"
         "                [--seconds S] [--dump STATE.json] [--screenshot FILE.png [--at S]]\n"
         "                [--screen WxH] [--content DIR]\n"
         "       playtown --headless --monkey SEED [--seconds S] [--scene NAME] [--data-dir DIR]\n"
         "       playtown --headless --monkey SEED --whole-game [--seconds S] [--restart-every S]\n"
         "       playtown --help\n"
         "\n"
         "  --play            a window (the default)\n"
         "  --headless        no window: simulated time, scripted input\n"
         "  --scene NAME      the scene to start in (default: the title; until it is made, the\n"
         "                    living room)\n"
         "  --input SCRIPT    the input script to play (its steps are listed in the README)\n"
         "  --seconds S       run this long after the script; with --monkey, play each scene this\n"
         "                    long (default 60); in a window, close it after S seconds, saying\n"
         "                    when the first frame shows (for timing the start)\n"
         "  --dump FILE       write the state as JSON at the end\n"
         "  --screenshot FILE save the last frame (or the one at --at S) as a PNG\n"
         "  --monkey SEED     play random touches, drags, cancels and back presses, checking the\n"
         "                    game's invariants after every frame; every scene made, or --scene\n"
         "  --whole-game      with --monkey: the whole game from the title for --seconds in all\n"
         "                    (default 600), following its buttons, the game started afresh every\n"
         "                    --restart-every S (default 300) and whenever it quits\n"
         "  --seed N          the seed of the game's own randomness\n"
         "  --screen WxH      the screen size in pixels (default 1280x800)\n"
         "  --promo-server URL  the promotion server to fetch from (e.g. http://127.0.0.1:8080,\n"
         "                    as tools/promotion_server runs it) instead of the settings' address\n"
         "  --data-dir DIR    where saved files go; --content DIR where the game's content is";
}

// A flag given twice keeps its last value. `error` is written only on failure, so it means
// something only when nothing is returned.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Moves `i` on to the value, so the loop's own increment then lands on the next flag; `flag`
    // still refers to the flag's text. The next argument is taken whatever it looks like: "--scene
    // --headless" names a scene "--headless".
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = "flag " + flag + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    // Returns nullopt so that a branch can set the message and leave in one statement, `return
    // bad(*v)`.
    auto bad = [&](const std::string& v) {
      error = "flag " + flag + ": cannot use \"" + v + "\"";
      return std::nullopt;
    };
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this, so a wrong flag later in the line still gives an error.
      o.help = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--play") {
      // Between --play and --headless the later one wins, unless --monkey overrules both below.
      o.headless = false;
    } else if (flag == "--fullscreen") {
      o.fullscreen = true;
    } else if (flag == "--whole-game") {
      o.wholeGame = true;
    } else if (flag == "--scene" || flag == "--data-dir" || flag == "--content" ||
               flag == "--input" || flag == "--dump" || flag == "--screenshot" ||
               flag == "--promo-server") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (v->empty()) return bad(*v);
      if (flag == "--scene") o.scene = *v;
      if (flag == "--data-dir") o.dataDir = *v;
      if (flag == "--content") o.contentDir = *v;
      if (flag == "--input") o.inputScript = *v;
      if (flag == "--dump") o.dump = *v;
      if (flag == "--screenshot") o.screenshot = *v;
      if (flag == "--promo-server") o.promotionServer = *v;
    } else if (flag == "--seed" || flag == "--monkey") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // Takes the full unsigned 64-bit range; a minus sign, trailing text or a number too large is
      // refused. Seed 0 is valid, and since `monkeySeed` is optional it still counts as given.
      uint64_t n = 0;
      auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      if (ec != std::errc() || p != v->data() + v->size()) return bad(*v);
      if (flag == "--seed")
        o.seed = n;
      else
        o.monkeySeed = n;
    } else if (flag == "--seconds" || flag == "--at" || flag == "--restart-every") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      float f = 0;
      // Both ends of the range are allowed. "--at 0" therefore differs from leaving --at out,
      // whose default of -1 means the end of the run.
      if (!parseFloat(*v, f) || f < 0 || f > 86400) return bad(*v);
      (flag == "--seconds" ? o.seconds : flag == "--at" ? o.screenshotAt : o.restartEvery) = f;
    } else if (flag == "--screen") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!parseSize(*v, o.screenWidth, o.screenHeight)) return bad(*v);
    } else {
      error = "unknown flag " + flag;
      return std::nullopt;
    }
  }
  if (o.monkeySeed) {
    o.headless = true;  // it plays at simulated time, as fast as it can
    if (o.inputScript) {
      error = "flag --monkey plays its own touches: leave out --input";
      return std::nullopt;
    }
  }
  // A --restart-every of 0 passes here, as it equals the default and cannot be told from a missing
  // flag.
  if ((o.wholeGame || o.restartEvery > 0) && !o.monkeySeed) {
    error = "flags --whole-game and --restart-every go with --monkey";
    return std::nullopt;
  }
  if (o.restartEvery > 0 && !o.wholeGame) {
    error = "flag --restart-every goes with --whole-game";
    return std::nullopt;
  }
  return o;
}

}  // namespace platform
