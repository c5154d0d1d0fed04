#pragma once

// Scene files write a bound call as {"target": <component reference>, "method": "PolicyBtn"},
// one that hands a scene object to the method with "object": <object reference> beside, and one
// that hands it a text with "string": "..." beside.
// Include only where a describe() declares such a field; it pulls in the field machinery.

#include "engine/core/field.h"
#include "engine/ui/ui_call.h"

namespace engine {

template <>
struct FieldCodec<UiCall> {
  static std::string kind() { return "call"; }
  static bool read(UiCall& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
      ctx.error("expected {\"target\": ..., \"method\": \"...\"}");
      return false;
    }
    for (const auto& [key, value] : j.items()) {
      if (key != "target" && key != "method" && key != "object" && key != "string" &&
          !key.starts_with("//")) {
        ctx.error("unknown key \"" + key + "\" in a call (target, method, object, string)");
        return false;
      }
    }
    UiCall call;
    if (!FieldCodec<Ref<Component>>::read(call.target, j.value("target", nlohmann::json()), ctx)) {
      return false;
    }
    call.method = j["method"].get<std::string>();
    if (j.contains("object") && !FieldCodec<Ref<Transform>>::read(call.object, j["object"], ctx)) {
      return false;
    }
    if (j.contains("string")) {
      if (!j["string"].is_string()) return ctx.error("expected a string after \"string\""), false;
      call.text = j["string"].get<std::string>();
    }
    out = std::move(call);
    return true;
  }
  static nlohmann::json write(const UiCall& call, FieldWriteContext& ctx) {
    nlohmann::json j = {{"target", FieldCodec<Ref<Component>>::write(call.target, ctx)},
                        {"method", call.method}};
    if (call.object) j["object"] = FieldCodec<Ref<Transform>>::write(call.object, ctx);
    if (call.text) j["string"] = *call.text;
    return j;
  }
};

}  // namespace engine
