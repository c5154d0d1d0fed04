/*
 * Tests on the running game that saving a scene and loading it again loses nothing. At intervals,
 * once play is settled, checkRoundTrip lets RoundTrip note the arrangement, save, read the file
 * back, reload the scene, step the world until the arrangement should be back, and compare the
 * two. Entries are paired by index, so the saver's lists must keep their order over the reload. A
 * run replaces the scene's objects and moves the world's clock on, so pointers taken before it
 * must not be used after it.
 */
#include "game/scenes/saved_scene_invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/object_path.h"
#include "engine/scene/scene_manager.h"
#include "game/characters/character_bar_controller.h"
#include "game/interactables/interactable.h"
#include "game/interactables/locker_object.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/placing_object_data.h"
#include "game/interactables/state_changer_object.h"
#include "game/interactables/switcher_object.h"
#include "game/invariants.h"
#include "game/scenes/level_data_capture.h"
#include "game/scenes/level_data_file.h"
#include "game/scenes/state_saver_and_loader.h"

namespace game {
namespace {

// Frames stepped after the scene is loaded again: its wait before putting the arrangement back,
// and time for whatever that starts (a re-seated object's glide, a replayed tap's effect).
constexpr float kFrame = 1.0f / 60;
constexpr float kComeBackSeconds = StateSaverAndLoader::kLoadDelaySeconds + 0.6f;
// An absolute tolerance for places, scales and the camera's x; orders and counters must match
// exactly.
constexpr float kSlack = 1e-4f;

// What a child sees of one saved object.
struct Seen {
  std::string name;
  std::string parent;  // the parent's path; "" at the root
  engine::Vec3 local;
  float scaleX = 0;
  int order = 0;
  std::string layer;
  bool active = false;
  bool draggable = false;
  bool refreshed = false;  // under an area whose contents drop again after loading
};

// Each vector runs parallel to one of the saver's lists. An empty entry still takes its place (no
// value, -1 or false), so that an index means the same entry before and after the reload.
struct Arrangement {
  std::vector<std::optional<Seen>> objects;  // none for an entry that reads as none
  std::vector<int> generators;
  std::vector<bool> switchers;
  std::vector<int> changers;
  float cameraX = 0;
};

// Five significant digits, enough to read in a message: 12.345678 becomes "12.346".
std::string text(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.5g", double(v));
  return buf;
}
std::string text(engine::Vec3 v) {
  return "(" + text(v.x) + ", " + text(v.y) + ", " + text(v.z) + ")";
}

engine::Transform* cameraOf(engine::World& world) {
  engine::Camera* camera = engine::Camera::main(world);
  return camera ? &camera->transform() : nullptr;
}

// Copies everything into strings and numbers and keeps no pointer, because the result has to
// outlive the scene it was taken from. It is run on the old saver and on the new one, so both
// sides are read in the same way.
Arrangement look(const StateSaverAndLoader& saver, engine::World& world) {
  std::unordered_set<const engine::GameObject*> refreshed;
  for (const auto& area : saver.arrayOfPlacingObjectsToRefresh) {
    if (!area) continue;
    // Inactive items count too, since they are saved and compared like the others.
    for (Interactable* item : area->gameObject().getComponentsInChildren<Interactable>(true)) {
      refreshed.insert(&item->gameObject());
    }
  }
  Arrangement a;
  for (const auto& ref : saver.arrayOfObjectStateToSave) {
    const Interactable* item = ref.get();
    if (!item) {
      a.objects.emplace_back();
      continue;
    }
    const engine::Transform& t = item->transform();
    Seen s;
    s.name = engine::objectPath(item->gameObject());
    s.parent = t.parent() ? engine::objectPath(t.parent()->gameObject()) : "";
    s.local = t.localPosition();
    s.scaleX = t.localScale().x;
    s.order = item->GetLowesetSortingOrder();
    // An item without a saved layer is noted as "", which compares equal only to another such
    // item.
    s.layer = savedSortingLayer(*item).value_or("");
    s.active = item->gameObject().activeSelf();
    s.draggable = item->isAllowToDrag;
    s.refreshed = refreshed.contains(&item->gameObject());
    a.objects.push_back(s);
  }
  for (const auto& g : saver.arrayOfGeneratorsObjects) {
    a.generators.push_back(g ? g->currentIndexToActive : -1);
  }
  // Any count other than 0 reads as on, so only the on or off state is compared; an empty entry
  // reads as off.
  for (const auto& s : saver.arrayOfSwitcherObjects) a.switchers.push_back(s && s->touchCount);
  for (const auto& c : saver.arrayOfStateChangerObjects) {
    a.changers.push_back(c ? c->touchCount : -1);
  }
  engine::Transform* camera = cameraOf(world);
  a.cameraX = camera ? camera->position().x : 0;
  return a;
}

// Leaving closes the bar and the lockers, and the scene comes back with them closed. Once the
// round trip has been checked, what was open is opened again, as the child coming back would,
// so that the play goes on where it was rather than starting over.
struct Opened {
  bool barOpen = false;
  std::vector<std::string> lockers;  // paths

  // Has to be called before the save, which closes what is noted here. Lockers are kept by path,
  // because the reload replaces the objects themselves.
  static Opened in(engine::World& world) {
    Opened o;
    if (CharacterBarController* bar = CharacterBarController::instance.get()) {
      o.barOpen = bar->isCharacterPanelOpen;
    }
    for (LockerObject* locker : world.findObjectsOfType<LockerObject>()) {
      if (locker->CurrentState() == lockerState::open) {
        o.lockers.push_back(engine::objectPath(locker->gameObject()));
      }
    }
    return o;
  }
  void reopen(engine::World& world) const {
    // Looked up anew, as the bar noted before the reload belonged to the scene that was left.
    CharacterBarController* bar = CharacterBarController::instance.get();
    if (barOpen && bar) bar->OpenPanel();
    for (LockerObject* locker : world.findObjectsOfType<LockerObject>()) {
      const std::string path = engine::objectPath(locker->gameObject());
      // A path that no longer exists is simply passed over.
      if (std::find(lockers.begin(), lockers.end(), path) != lockers.end()) {
        locker->CurrentState(lockerState::open);
      }
    }
  }
};

class RoundTrip {
 public:
  RoundTrip(std::string_view rule, std::vector<InvariantFailure>& failures)
      : rule_(rule), failures_(failures) {}

  // The saver must have a file, which the caller checks. Once the scene has been loaded again the
  // saver may be gone, so from there on only its address is compared.
  void run(engine::World& world, StateSaverAndLoader& saver) {
    const std::filesystem::path file = *saver.savedFile();
    // Both notes are taken before the save, which locks the bar and the lockers and so changes
    // what would be seen.
    const Arrangement left = look(saver, world);
    const Opened opened = Opened::in(world);
    saver.SaveTheState();
    // What leaving stored: the drag flags as the bar and the lockers were just locked.
    const MyLevelData built = captureLevelData(saver, cameraOf(world));
    std::optional<MyLevelData> read = loadLevelDataFile(file);
    if (!read) return fail("", "the file just saved does not read back: " + file.string());
    // Compared with a record captured from the live scene, so this finds a value lost on the way
    // to the file or back, before the reload can blur the cause.
    if (!(*read == built)) {
      return fail("", "the file just saved reads back as another record than the one saved");
    }

    auto& scenes = world.system<engine::SceneManager>();
    const std::string scene = scenes.activeSceneName();
    scenes.loadScene(scene);
    auto& input = world.system<engine::Input>();
    // The extra frame keeps rounding in the sum from cutting the wait short. If the load delay
    // were 0.4 s, the wait would be 1.0 s and the loop would take about 61 steps.
    for (float t = 0; t < kComeBackSeconds + kFrame; t += kFrame) {
      input.beginFrame();
      world.step(kFrame);
    }
    StateSaverAndLoader* back = StateSaverAndLoader::instance.get();
    // The same address still registered means that the old scene's saver was never replaced.
    if (!back || back == &saver) return fail("", "the scene \"" + scene + "\" did not load again");
    if (back->restorePending()) return fail("", "the arrangement is still not back");
    compare(left, *read, look(*back, world));
    // Only after the comparison, since an open bar or locker would alter the arrangement being
    // looked at.
    opened.reopen(world);
  }

 private:
  void fail(const std::string& object, const std::string& detail) {
    failures_.push_back({std::string(rule_), object, detail});
  }

  void compare(const Arrangement& left, const MyLevelData& stored, const Arrangement& back) {
    // The loop below indexes both lists with one counter, so unequal lengths must end the
    // comparison here.
    if (back.objects.size() != left.objects.size()) {
      return fail("", "the scene came back with " + std::to_string(back.objects.size()) +
                          " saved objects instead of " + std::to_string(left.objects.size()));
    }
    for (size_t i = 0; i < left.objects.size(); ++i) {
      // An entry that is none on either side is passed over without a failure.
      if (!left.objects[i] || !back.objects[i]) continue;
      const Seen& was = *left.objects[i];
      const Seen& is = *back.objects[i];
      auto differ = [&](const std::string& what) { fail(was.name, what); };
      if (is.parent != was.parent) {
        differ("came back under \"" + is.parent + "\", was left under \"" + was.parent + "\"");
        // Local place and scale mean nothing under another parent, so one failure is enough for
        // this object.
        continue;
      }
      if (is.active != was.active) differ(std::string("came back ") + (is.active ? "on" : "off"));
      // Checked against the stored flag and not against what was seen, because the save changes
      // the flags after the look. The record must hold one flag for each saved object.
      if (is.draggable != bool(stored.arrayOfIsAllowToDrag[i])) {
        differ(std::string("came back ") + (is.draggable ? "draggable" : "undraggable") +
               ", stored otherwise");
      }
      if (was.refreshed) continue;  // its area placed it again
      // Depth is compared with 0, not with its old value: an object left at z 0.5 is expected back
      // at z 0.
      if (std::abs(is.local.x - was.local.x) > kSlack ||
          std::abs(is.local.y - was.local.y) > kSlack || std::abs(is.local.z) > kSlack) {
        differ("came back at " + text(is.local) + ", was left at " + text(was.local));
      }
      if (std::abs(is.scaleX - was.scaleX) > kSlack) {
        differ("came back at scale " + text(is.scaleX) + ", was left at " + text(was.scaleX));
      }
      // An object left at order 7 has to come back at 8, in the same layer.
      if (is.layer != was.layer || is.order != was.order + 1) {
        differ("came back at order " + std::to_string(is.order) + " in \"" + is.layer +
               "\", was left at " + std::to_string(was.order) + " in \"" + was.layer +
               "\" (one above is expected)");
      }
    }
    // Devices are compared as whole lists, so one failure stands for the kind, however many
    // differ.
    if (back.generators != left.generators) fail("", "a generator's counter came back changed");
    if (back.switchers != left.switchers) fail("", "a switcher came back in another state");
    if (back.changers != left.changers) fail("", "a state changer came back at another count");
    if (std::abs(back.cameraX - left.cameraX) > kSlack) {
      fail("Main Camera",
           "came back at x " + text(back.cameraX) + ", was left at " + text(left.cameraX));
    }
  }

  std::string_view rule_;
  std::vector<InvariantFailure>& failures_;
};

// The world's address is only compared, never followed, so it may outlive the world it came from.
struct Schedule {
  const engine::World* world = nullptr;
  double last = 0;
};

void checkRoundTrip(const InvariantContext& context, std::string_view rule,
                    std::vector<InvariantFailure>& failures) {
  static Schedule schedule;
  engine::World& world = context.world;
  const double now = world.time().time;
  // A new world (or one made where an old one was: its clock starts again) starts the count.
  if (schedule.world != &world || now < schedule.last) schedule = {&world, now};
  // The clock runs on while play is unsettled, so an overdue round trip happens at the first
  // settled check. With the last one at 12 s, the next comes at 22 s or later.
  if (!context.settled || now - schedule.last < kSavedSceneRoundTripSeconds) return;
  StateSaverAndLoader* saver = StateSaverAndLoader::instance.get();
  // Also keeps the run from saving over an arrangement not yet put back or a file that could not
  // be read. Returning leaves the schedule alone, so the next check tries again.
  if (!saver || &saver->world() != &world || !saver->savedFile() || !saver->hasAnythingToSave() ||
      saver->restorePending() || saver->keepsAnUnreadableFile()) {
    return;
  }
  RoundTrip(rule, failures).run(world, *saver);
  // Read again, because the run itself stepped the clock: the interval counts from its end,
  // whether or not it found failures.
  schedule.last = world.time().time;
}

}  // namespace

void registerSavedSceneInvariants() {
  addInvariant(std::string(kSavedSceneRule), checkRoundTrip);
}

}  // namespace game
