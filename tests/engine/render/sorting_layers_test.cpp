/*
 * Checks the project's sorting layers in two ways: directly, by looking up names, indices and draw
 * order, and through the field descriptions of SpriteRenderer, which take JSON values as a scene
 * file would give them. PlainReadContext collects read errors, while an unknown layer is reported
 * in the log, so the test looks at both places.
 */
#include "engine/render/sorting_layers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

TEST(SortingLayers, TheGamesLayersInDrawOrder) {
  const SortingLayers& layers = SortingLayers::project();
  ASSERT_EQ(layers.count(), 3u);
  const std::string names[] = {"Default", "Character_Layer", "Drag_Layer"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(layers.find(names[i]), i) << names[i];
    EXPECT_EQ(layers.drawIndex(i), i) << names[i];
    EXPECT_EQ(layers.nameOf(i), names[i]);
  }
  EXPECT_EQ(layers.find("drag_layer"), std::nullopt) << "names are matched exactly";
  // An index outside the list gives the name Default instead of failing.
  EXPECT_EQ(layers.nameOf(42), "Default");
}

// Reads scene values with no references to resolve, recording errors.
class PlainReadContext : public FieldReadContext {
 public:
  Object* resolveObject(const nlohmann::json&, const std::type_info&) override { return nullptr; }
  Object* resolveAsset(const nlohmann::json&, const std::type_info&) override { return nullptr; }
  void error(const std::string& message) override { errors.push_back(message); }
  std::vector<std::string> errors;
};

const FieldInfo& fieldNamed(const TypeInfo& type, const std::string& name) {
  for (const auto& f : type.fields) {
    if (f->name == name) return *f;
  }
  ADD_FAILURE() << "no field " << name << " on " << type.name;
  // ADD_FAILURE doesn't stop the test, so something must still be returned; being static, this
  // empty field outlives the call and the reference stays valid.
  static const FieldInfo none;
  return none;
}

TEST(SortingLayers, SceneFilesNameTheLayerAndAnUnknownOneFallsBackToDefault) {
  // The log is shared, and its whole content is compared below, so older lines have to go first.
  Log::instance().clear();
  World world;
  auto* sr = world.createObject("sofa")->addComponent<SpriteRenderer>();
  const FieldInfo& layer = fieldNamed(sr->typeInfo(), "sortingLayerName");
  EXPECT_EQ(layer.kind, "sortingLayer");
  PlainReadContext ctx;

  ASSERT_TRUE(layer.read(*sr, "Drag_Layer", ctx));
  EXPECT_EQ(sr->sortingLayerName(), "Drag_Layer");
  // The read succeeds and replaces Drag_Layer with Default; the one trace of the bad name is the
  // log line, not an entry in ctx.errors.
  ASSERT_TRUE(layer.read(*sr, "Attic", ctx)) << "not a load error";
  EXPECT_EQ(sr->sortingLayerName(), "Default");
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_EQ(
      Log::instance().lines(),
      (std::vector<std::string>{"render: unknown sorting layer \"Attic\", drawing in Default"}));
  // A number is the wrong kind of JSON value, not an unknown name, so this time the read fails and
  // records an error.
  EXPECT_FALSE(layer.read(*sr, 3, ctx));
  EXPECT_EQ(ctx.errors.size(), 1u);

  ASSERT_TRUE(fieldNamed(sr->typeInfo(), "sortingOrder").read(*sr, 12, ctx));
  EXPECT_EQ(sr->sortingOrder(), 12);
}

}  // namespace
}  // namespace engine
