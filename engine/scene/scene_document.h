#pragma once

// Inside the scene builder: one file being built (a scene or a template file), with its ids and
// the fields still to fill. Used by scene_builder.cpp and field_reader.cpp only.

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/template_shelf.h"

namespace engine::scene_build {

// The first problem of a build; carries the whole message, file and place included.
struct ContentError {
  std::string message;
};

// Where in a file something is: objects[2] "Sofa" > components[0] SpriteRenderer.
class Place {
 public:
  Place() = default;
  explicit Place(std::string segment) { segments_.push_back(std::move(segment)); }
  Place then(std::string segment) const {
    Place p = *this;
    p.segments_.push_back(std::move(segment));
    return p;
  }
  std::string text() const;
  bool empty() const { return segments_.empty(); }

 private:
  std::vector<std::string> segments_;
};

// What an id names: an object, or a component (with its object).
struct IdEntry {
  GameObject* object = nullptr;
  Component* component = nullptr;
  std::string place;  // where the id was given, for duplicate messages
};

// What a reference points at before the field's wanted kind is applied.
struct Target {
  GameObject* object = nullptr;
  Component* component = nullptr;
  const nlohmann::json* componentChoice = nullptr;  // the "component" of {"ref", "component"}
  std::string described;                            // "sofa", template "Coin"
};

class Builder;

class Document {
 public:
  enum class Kind { Scene, TemplateFile };
  Document(Builder& builder, std::string source, Kind kind)
      : builder_(builder), source_(std::move(source)), kind_(kind) {}

  [[noreturn]] void fail(const Place& place, const std::string& message) const;

  // Children may nest this deep below a root object of the file. Scenes use a handful of
  // levels; the limit keeps the recursion here, and every walk over the built tree, far from the
  // end of the stack.
  static constexpr int kMaxObjectDepth = 64;

  // Pass one: the object, its components and children; fields wait for pass two. `depth` is
  // the object's level below the file's root objects (0 for those).
  GameObject* createObject(const nlohmann::json& description, Transform* parent, World& world,
                           const Place& place, const std::string& defaultName, int depth = 0);
  void addSceneTemplate(const std::string& name, GameObject* root) { templates_[name] = root; }
  // Pass two.
  void fillFields();

  // For the field reader. Null with `error` set when the reference cannot be followed.
  bool target(const nlohmann::json& value, Target& out, std::string& error);
  Component* chosenComponent(GameObject& object, const std::string& choice) const;
  void noteAssetDescription(const Object& asset, const nlohmann::json& description);

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    Place place;
  };
  // A copy of a template file, placed where `description` says.
  GameObject* placeTemplate(const nlohmann::json& description, Transform* parent, World& world,
                            const Place& place);
  void readTagLayerAndActive(const nlohmann::json& description, GameObject& go, const Place& place);
  void readTransform(const nlohmann::json& description, GameObject& go, const Place& place);
  void addComponents(const nlohmann::json& list, GameObject& go, const Place& place);
  void registerId(const nlohmann::json& value, IdEntry entry, const Place& place);
  GameObject* templateRoot(const std::string& key, std::string& error);

  Builder& builder_;
  std::string source_;
  Kind kind_;
  std::unordered_map<std::string, IdEntry> ids_;
  std::map<std::string, GameObject*> templates_;  // the scene's own, by name
  std::vector<PendingFields> pending_;
};

// State shared by the documents of one build: where things go, what was made (to undo it), and
// the template files built so far.
class Builder {
 public:
  Builder(World& world, TemplateShelf& sceneShelf, TemplateShelf& fileShelf,
          const LoadedScene* known, Transform* rootParent)
      : world_(world),
        sceneShelf_(sceneShelf),
        fileShelf_(fileShelf),
        known_(known),
        rootParent_(rootParent) {}

  World& world() { return world_; }
  Transform* rootParent() { return rootParent_; }
  TemplateShelf& sceneShelf() { return sceneShelf_; }
  TemplateShelf& fileShelf() { return fileShelf_; }
  SceneBuildOutput& output() { return output_; }
  void noteCreated(GameObject& go, Transform* parent);
  // The root of a template file, built on first use; throws ContentError.
  GameObject* fileTemplate(const std::string& path);
  // Marks everything made so far for destruction; freeShelves() then frees the templates (the
  // shelves' worlds run no frames of their own).
  void undo();
  void freeShelves();

 private:
  World& world_;
  TemplateShelf& sceneShelf_;
  TemplateShelf& fileShelf_;
  const LoadedScene* known_;
  Transform* rootParent_;
  SceneBuildOutput output_;
  std::map<std::string, GameObject*> builtFiles_;  // includes files still being built
  std::vector<Ref<GameObject>> worldRoots_;
  std::vector<std::pair<TemplateShelf*, Ref<GameObject>>> shelfRoots_;
};

// Keys starting with "//" are notes for people and are skipped everywhere.
inline bool isNote(const std::string& key) {
  return key.rfind("//", 0) == 0;
}

}  // namespace engine::scene_build
