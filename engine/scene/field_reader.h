#pragma once

// Inside the scene builder: reads one component field from its scene-file value, following
// references through the document's ids and templates and loading assets through the store.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/field.h"
#include "engine/scene/scene_document.h"

namespace engine::scene_build {

class FieldReader final : public FieldReadContext {
 public:
  explicit FieldReader(Document& document) : document_(document) {}

  // Throws ContentError naming `place` when the value does not fit the field.
  void read(const FieldInfo& field, Component& component, const nlohmann::json& value,
            const Place& place);

  Object* resolveObject(const nlohmann::json& value, const std::type_info& wanted) override;
  Object* resolveAsset(const nlohmann::json& value, const std::type_info& wanted) override;
  void error(const std::string& message) override;

 private:
  // The last reference handed out. A field's codec checks its kind right after resolving and
  // reports an error at once when it does not fit, which is how a mismatch is told apart.
  struct Handed {
    bool awaitingCheck = false;
    size_t call = 0;
    size_t candidates = 0;  // > 0 when picked from an object's components
    std::string described;
    const std::type_info* wanted = nullptr;
  };
  std::string mismatchMessage() const;

  Document& document_;
  // Without a "component" name, a reference to an object that must give a component takes its
  // first component that fits the field. Only the codec knows what fits, so each such
  // reference starts at the object's first component and moves to the next one whenever the
  // codec refuses it; the field is read again with the later pick.
  std::vector<size_t> picks_;
  size_t calls_ = 0;
  Handed handed_;
  bool mismatch_ = false;
  std::optional<std::string> firstError_;
};

}  // namespace engine::scene_build
