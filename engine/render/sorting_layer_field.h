#pragma once

// Scene-file form of a sorting layer: its name. Include only in .cpp files that declare fields
// (it pulls in the field machinery and nlohmann json).

#include "engine/core/field.h"
#include "engine/render/sorting_layers.h"

namespace engine {

template <>
struct FieldCodec<SortingLayer> {
  static std::string kind() { return "sortingLayer"; }
  // An unknown name is not a load error: it logs and draws in Default, as at run time.
  static bool read(SortingLayer& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_string()) return ctx.error("expected a sorting layer name"), false;
    out = SortingLayers::project().byName(j.get<std::string>());
    return true;
  }
  static nlohmann::json write(const SortingLayer& v, FieldWriteContext&) {
    return SortingLayers::project().nameOf(v.id);
  }
};

}  // namespace engine
