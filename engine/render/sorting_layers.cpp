/*
 * Keeps the layer names in one vector whose index is both id and draw position. The constructor
 * repairs a bad list so that Default sits at 0 and names are unique. byName() and drawIndex() rely
 * on that when they fall back to 0, and nameOf() goes through drawIndex() to stay in range.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace engine {

SortingLayers::SortingLayers(std::vector<std::string> namesInDrawOrder)
    : names_(std::move(namesInDrawOrder)) {
  if (!ENGINE_CHECK(!names_.empty() && names_.front() == kDefaultSortingLayer,
                    "the first sorting layer must be Default")) {
    // Must come before the duplicate pass: {"A", "Default"} becomes {"Default", "A", "Default"}
    // here, and the loop then drops the last one.
    names_.insert(names_.begin(), std::string(kDefaultSortingLayer));
  }
  for (size_t i = 0; i < names_.size(); ++i) {
    if (!ENGINE_CHECK(std::count(names_.begin(), names_.end(), names_[i]) == 1,
                      "sorting layer names must be unique")) {
      // The first of equal names keeps its place in the drawing order.
      names_.erase(std::remove(names_.begin() + std::ptrdiff_t(i) + 1, names_.end(), names_[i]),
                   names_.end());
    }
  }
}

const SortingLayers& SortingLayers::project() {
  static const SortingLayers layers({std::string(kDefaultSortingLayer),
                                     std::string(kCharacterSortingLayer),
                                     std::string(kDragSortingLayer)});
  return layers;
}

std::optional<int> SortingLayers::find(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) return std::nullopt;
  return int(it - names_.begin());
}

SortingLayer SortingLayers::byName(std::string_view name) const {
  if (auto id = find(name)) return SortingLayer{*id};
  logWarning("render",
             "render: unknown sorting layer \"" + std::string(name) + "\", drawing in Default");
  return SortingLayer{0};
}

int SortingLayers::drawIndex(int id) const {
  // With three layers, ids -1 and 3 both give 0.
  return id >= 0 && size_t(id) < names_.size() ? id : 0;
}

const std::string& SortingLayers::nameOf(int id) const {
  return names_[size_t(drawIndex(id))];
}

}  // namespace engine
