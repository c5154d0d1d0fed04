#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/scenes/my_level_data.h"

namespace game {

class PlacingObjectData;
class StateSaverAndLoader;

// What a restore could not use. The file carries no version: a scene changed since it was
// written gives arrays of other lengths than its lists, or positions past the end of them.
struct RestoreReport {
  bool sizesDiffer = false;  // some array's length is not its list's
  int skipped = 0;           // entries and values left out (out of range, not finite, none)

  bool clean() const { return !sizesDiffer && skipped == 0; }
};

// Puts a saved arrangement back onto the scene the saver's lists name, in this order: parents,
// the camera's x, the generators' counters, the switchers' and state changers' taps replayed
// (sounds included), each saved object's local placement, then its drag flag, active flag and
// sorting (one order above the saved one, in the saved layer), then the refresh areas drop
// their contents again. Only what fits is used: an index outside a list, a value that is not
// finite, an entry that reads as none or a counter outside its device's range is skipped; the
// object being carried at that moment is left to the child. An object the file caught
// mid-drop (still in the drag layer) drops again from where it was.
RestoreReport restoreLevelData(StateSaverAndLoader& saver, const MyLevelData& data,
                               engine::Transform* camera);

// Every active interactable under each area, the area's own object first, then depth-first,
// resolves its drop again.
void refreshPlacingAreas(const std::vector<engine::Ref<PlacingObjectData>>& areas);

}  // namespace game
