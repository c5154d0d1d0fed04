#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A renderer's sorting layer, held by id. Id 0 is always "Default".
struct SortingLayer {
  int id = 0;
  bool operator==(const SortingLayer&) const = default;
};

inline constexpr std::string_view kDefaultSortingLayer = "Default";
inline constexpr std::string_view kCharacterSortingLayer = "Character_Layer";
inline constexpr std::string_view kDragSortingLayer = "Drag_Layer";

// The named sorting layers in draw order (earlier layers are drawn first, so later ones cover
// them). The table is project data fixed for the whole run.
class SortingLayers {
 public:
  // `namesInDrawOrder` must start with "Default" and hold no duplicates; ids follow the order.
  explicit SortingLayers(std::vector<std::string> namesInDrawOrder);

  // The game's layers: "Default", then "Character_Layer" (the character bar), then "Drag_Layer"
  // (whatever is being carried draws above everything else).
  static const SortingLayers& project();

  std::optional<int> find(std::string_view name) const;
  // The layer of that name; an unknown name logs one line and gives "Default".
  SortingLayer byName(std::string_view name) const;
  // Position in draw order; an unknown id counts as "Default".
  int drawIndex(int id) const;
  // "Default" for an unknown id.
  const std::string& nameOf(int id) const;
  size_t count() const { return names_.size(); }

 private:
  std::vector<std::string> names_;  // index = id = draw position
};

}  // namespace engine
