/*
 * Turns parsed scene and template JSON into live objects. Both entry points run through
 * guardedBuild, which holds back waking and undoes the work when a ContentError or another
 * standard exception escapes. Every file gets its own Document with its own ids and its own queue
 * of pending fields, while one Builder is shared by all documents of a build and keeps the output,
 * the roots to undo and the template files built so far. A document creates its objects first and
 * calls fillFields last; either step may make the Builder read and build a further template file
 * before it goes on.
 */
#include "engine/scene/scene_builder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <span>

#include "engine/core/asset_store.h"
#include "engine/core/field.h"
#include "engine/core/layers.h"
#include "engine/io/json_file.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_document.h"

namespace engine {

namespace scene_build {
namespace {

constexpr int kLayerCount = 32;  // physics layers are bits of a 32-bit mask
// One template object with its children: a character with its clothes is a few kilobytes.
constexpr size_t kMaxTemplateFileBytes = 1024 * 1024;

using Keys = std::span<const std::string_view>;
constexpr std::string_view kSceneKeys[] = {"scene", "objects", "templates"};
constexpr std::string_view kObjectKeys[] = {"id",         "name",     "tag",      "layer",
                                            "active",     "position", "rotation", "scale",
                                            "components", "children"};
// A copy of a template file placed in the scene, with what it changes of the template.
constexpr std::string_view kPlacedTemplateKeys[] = {"template", "id",        "name",     "tag",
                                                    "layer",    "active",    "position", "rotation",
                                                    "scale",    "components"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "id", "fields"};
// A placed copy's component entries accept neither "enabled" nor "id": checkKeys reports those as
// unknown keys.
constexpr std::string_view kPlacedComponentKeys[] = {"type", "fields"};
constexpr std::string_view kRefKeys[] = {"ref", "path", "component"};

bool isOneOf(Keys keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// objects[2] "Sofa" or components[0] SpriteRenderer; just objects[2] when the entry has no name.
std::string entrySegment(const std::string& list, size_t index, const nlohmann::json& description,
                         const char* nameKey) {
  // Runs before the entry has been validated, so it must cope with a description that is no object
  // or whose name is not a string; it then falls back to the bare index.
  std::string segment = list + "[" + std::to_string(index) + "]";
  if (!description.is_object()) return segment;
  auto it = description.find(nameKey);
  if (it == description.end() || !it->is_string()) return segment;
  const std::string name = it->get<std::string>();
  return segment + " " + (std::string_view(nameKey) == "type" ? name : quoted(name));
}

// A list of `minCount` to `maxCount` numbers into `out`. Null when it is one, else what is
// wrong: `shape` (the list the caller expects), or a number no float holds.
const char* readNumbers(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out,
                        const char* shape) {
  // A list shorter than maxCount leaves the rest of `out` untouched, so callers preset it with
  // their defaults: [2, 3] read into {1, 1, 1} gives {2, 3, 1}.
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return shape;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return shape;
    if (!readFiniteFloat(j[i], out[i])) return kNotAFloat;
  }
  return nullptr;
}

}  // namespace

std::string Place::text() const {
  std::string out;
  for (const auto& s : segments_) {
    if (!out.empty()) out += " > ";
    out += s;
  }
  return out;
}

// --- Document ----------------------------------------------------------------------------

void Document::fail(const Place& place, const std::string& message) const {
  // An empty place leaves only the source in front of the message, which is how problems with the
  // file as a whole are reported.
  throw ContentError{source_ + ": " + (place.empty() ? "" : place.text() + ": ") + message};
}

namespace {
void checkKeys(const Document& doc, const nlohmann::json& description, Keys allowed,
               const Place& place) {
  // The callers make sure first that the description is a JSON object. An unknown key stops the
  // build, so a misspelt optional key cannot pass unnoticed.
  for (const auto& [key, value] : description.items()) {
    if (isNote(key)) continue;
    if (!isOneOf(allowed, key)) doc.fail(place, "unknown key " + quoted(key));
  }
}
}  // namespace

void Document::registerId(const nlohmann::json& value, IdEntry entry, const Place& place) {
  if (!value.is_string() || value.get<std::string>().empty()) {
    fail(place.then("id"), "expected a non-empty string");
  }
  const std::string id = value.get<std::string>();
  // emplace leaves an existing entry alone, so on a duplicate `it` is the first holder of the id
  // and its place can go into the message.
  auto [it, added] = ids_.emplace(id, entry);
  if (!added)
    fail(place, "duplicate id " + quoted(id) + " (already used by " + it->second.place + ")");
  // Only a scene's ids reach the output. Those of a template file live and die with its Document,
  // so a scene and a template file may use the same id without clashing.
  if (kind_ == Kind::Scene) {
    // A component's entry carries its object too, so the component has to be tested first to tell
    // which of the two the id names.
    const Object& named = entry.component ? static_cast<const Object&>(*entry.component)
                                          : static_cast<const Object&>(*entry.object);
    builder_.output().ids.emplace_back(named.life(), id);
  }
}

GameObject* Document::createObject(const nlohmann::json& description, Transform* parent,
                                   World& world, const Place& place, const std::string& defaultName,
                                   int depth) {
  if (!description.is_object()) fail(place, "expected an object");
  // Root objects have depth 0, so level 64 is still built and level 65 is refused, before the
  // object is made or the recursion goes further.
  if (depth > kMaxObjectDepth) {
    fail(place, "children nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  }
  // Has to come before checkKeys, because a placed template allows a different set of keys.
  if (description.contains("template")) return placeTemplate(description, parent, world, place);
  checkKeys(*this, description, kObjectKeys, place);
  std::string name = defaultName;
  if (auto it = description.find("name"); it != description.end()) {
    if (!it->is_string()) fail(place.then("name"), "expected a string");
    name = it->get<std::string>();
  }
  GameObject* go = world.createObject(name, parent);
  // Noted straight after creation, so that a failure in any later step finds the object on the
  // list that undo() works through.
  builder_.noteCreated(*go, parent);
  // The place is empty only for the root of a template file, which has no segment of its own; the
  // text put in its stead keeps duplicate messages readable.
  if (auto it = description.find("id"); it != description.end()) {
    registerId(*it, {go, nullptr, place.empty() ? "the template's root" : place.text()}, place);
  }
  readTagLayerAndActive(description, *go, place);
  readTransform(description, *go, place);
  if (auto it = description.find("components"); it != description.end())
    addComponents(*it, *go, place);
  if (auto it = description.find("children"); it != description.end()) {
    if (!it->is_array()) fail(place.then("children"), "expected a list of objects");
    // Children hang from this object's transform, so noteCreated does not list them: undo()
    // destroys only the roots. Their components and ids are registered in the same depth-first
    // walk, in file order.
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& child = (*it)[i];
      createObject(child, &go->transform(), world,
                   place.then(entrySegment("children", i, child, "name")), "GameObject", depth + 1);
    }
  }
  return go;
}

GameObject* Document::placeTemplate(const nlohmann::json& description, Transform* parent,
                                    World& world, const Place& place) {
  // "children" is not among these keys: a placed template can change what the copy has but cannot
  // add objects to it.
  checkKeys(*this, description, kPlacedTemplateKeys, place);
  // A template file placing templates could place itself while it is still being built.
  if (kind_ != Kind::Scene) fail(place.then("template"), "a template file cannot place templates");
  // The const operator[] requires the key to exist; createObject has checked that before coming
  // here.
  const nlohmann::json& path = description["template"];
  if (!path.is_string()) fail(place.then("template"), "expected the path of a template file");
  const std::string key = path.get<std::string>();
  // A bare name like "Coin" would mean one of the scene's own templates. Those are created after
  // the scene's objects, so only files can be placed.
  if (key.find('/') == std::string::npos && !key.ends_with(".json")) {
    fail(place.then("template"), "expected the path of a template file, like templates/mia.json");
  }
  std::string error;
  // May read and build the file right now. Its fields are filled before this returns, so the copy
  // made below starts from the finished template.
  GameObject* original = templateRoot(key, error);
  if (!original) fail(place.then("template"), error);

  // The copy wakes with the rest of the scene; its own references point into it.
  GameObject* go = world.instantiate(*original, parent);
  builder_.noteCreated(*go, parent);
  // Without a "name" no default is applied, unlike in createObject; the copy stays as instantiate
  // named it.
  if (auto it = description.find("name"); it != description.end()) {
    if (!it->is_string()) fail(place.then("name"), "expected a string");
    go->setName(it->get<std::string>());
  }
  if (auto it = description.find("id"); it != description.end()) {
    registerId(*it, {go, nullptr, place.text()}, place);
  }
  // Absent keys set nothing here or in readTransform, so the copy keeps the template's values for
  // them.
  readTagLayerAndActive(description, *go, place);
  readTransform(description, *go, place);
  if (auto it = description.find("components"); it != description.end()) {
    // Entries set fields of the copy's own components; they add none.
    if (!it->is_array()) fail(place.then("components"), "expected a list of components");
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& entry = (*it)[i];
      Place here = place.then(entrySegment("components", i, entry, "type"));
      if (!entry.is_object()) fail(here, "expected an object with a \"type\"");
      checkKeys(*this, entry, kPlacedComponentKeys, here);
      auto type = entry.find("type");
      if (type == entry.end() || !type->is_string())
        fail(here, "expected a \"type\" naming one of the template's components");
      // Looked up on the copy's root object only, so components on its children cannot be changed
      // through this list.
      Component* c = chosenComponent(*go, type->get<std::string>());
      if (!c) fail(here, "the template has no " + type->get<std::string>() + " to set fields of");
      if (auto f = entry.find("fields"); f != entry.end()) {
        if (!f->is_object()) fail(here.then("fields"), "expected an object of field values");
        // The values wait for the second pass like any others, so they may refer to scene ids that
        // are registered later. The queue holds a pointer into the JSON, which must therefore
        // outlive fillFields().
        pending_.push_back({c, &*f, here});
      }
    }
  }
  return go;
}

void Document::readTagLayerAndActive(const nlohmann::json& description, GameObject& go,
                                     const Place& place) {
  if (auto it = description.find("tag"); it != description.end()) {
    if (!it->is_string()) fail(place.then("tag"), "expected a string");
    go.setTag(it->get<std::string>());
  }
  if (auto it = description.find("layer"); it != description.end()) {
    int layer = -1;
    if (it->is_string()) {
      // An unknown name comes back negative, which is why no valid layer can be confused with the
      // error case.
      layer = layers::nameToLayer(it->get<std::string>());
      if (layer < 0) fail(place.then("layer"), "unknown layer " + quoted(it->get<std::string>()));
    } else if (it->is_number_integer() && it->get<int64_t>() >= 0 &&
               it->get<int64_t>() < kLayerCount) {
      // The range was tested on the 64-bit value before narrowing: 4294967299 is refused, where a
      // plain int conversion could have turned it into 3. A number written as 2.0 is not an
      // integer to the JSON library and is refused as well.
      layer = it->get<int>();
    } else {
      fail(place.then("layer"),
           "expected a layer name or a number from 0 to " + std::to_string(kLayerCount - 1));
    }
    go.setLayer(layer);
  }
  if (auto it = description.find("active"); it != description.end()) {
    if (!it->is_boolean()) fail(place.then("active"), "expected true or false");
    go.setActive(it->get<bool>());
  }
}

void Document::readTransform(const nlohmann::json& description, GameObject& go,
                             const Place& place) {
  Transform& t = go.transform();
  if (auto it = description.find("position"); it != description.end()) {
    // With two numbers z becomes 0, also on a placed template: [3, 4] moves the copy to (3, 4, 0)
    // whatever z the template had.
    float v[3] = {0, 0, 0};
    if (const char* problem = readNumbers(*it, 2, 3, v, "expected [x, y] or [x, y, z]")) {
      fail(place.then("position"), problem);
    }
    t.setLocalPosition({v[0], v[1], v[2]});
  }
  if (auto it = description.find("rotation"); it != description.end()) {
    float v[3] = {0, 0, 0};
    // A single number turns about z only, so 90 becomes euler(0, 0, 90). A list must give all
    // three angles.
    if (it->is_number()) {
      if (!readFiniteFloat(*it, v[2])) fail(place.then("rotation"), kNotAFloat);
    } else if (const char* problem =
                   readNumbers(*it, 3, 3, v, "expected degrees about z, or [x, y, z] in degrees")) {
      fail(place.then("rotation"), problem);
    }
    t.setLocalRotation(Quat::euler(v[0], v[1], v[2]));
  }
  if (auto it = description.find("scale"); it != description.end()) {
    // z defaults to 1 here, not 0, so a two-number scale does not flatten the object: [2, 3] gives
    // (2, 3, 1), while the single number 2 gives (2, 2, 2).
    float v[3] = {1, 1, 1};
    if (it->is_number()) {
      if (!readFiniteFloat(*it, v[0])) fail(place.then("scale"), kNotAFloat);
      v[1] = v[2] = v[0];
    } else if (const char* problem =
                   readNumbers(*it, 2, 3, v, "expected a number, [x, y] or [x, y, z]")) {
      fail(place.then("scale"), problem);
    }
    t.setLocalScale({v[0], v[1], v[2]});
  }
}

void Document::addComponents(const nlohmann::json& list, GameObject& go, const Place& place) {
  if (!list.is_array()) fail(place.then("components"), "expected a list of components");
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    Place here = place.then(entrySegment("components", i, entry, "type"));
    if (!entry.is_object()) fail(here, "expected an object with a \"type\"");
    checkKeys(*this, entry, kComponentKeys, here);
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string())
      fail(here, "expected a \"type\" naming the component");
    const std::string typeName = type->get<std::string>();
    const TypeInfo* info = TypeRegistry::instance().find(typeName);
    if (!info) fail(here, "unknown component type " + quoted(typeName));
    // A registered type may have no create function, and creation itself may return null; both end
    // in the same error below.
    Component* c = info->create ? go.addComponentOfType(*info) : nullptr;
    if (!c) fail(here, "component type " + quoted(typeName) + " cannot be made from a scene file");
    if (auto it = entry.find("enabled"); it != entry.end()) {
      if (!it->is_boolean()) fail(here.then("enabled"), "expected true or false");
      c->setEnabled(it->get<bool>());
    }
    // Registered during the first pass with both the object and the component, so references from
    // anywhere in the file can find it once fields are read.
    if (auto it = entry.find("id"); it != entry.end()) registerId(*it, {&go, c, here.text()}, here);
    if (auto it = entry.find("fields"); it != entry.end()) {
      if (!it->is_object()) fail(here.then("fields"), "expected an object of field values");
      // Only queued: a field may refer to an object or id further down the file that does not
      // exist yet.
      pending_.push_back({c, &*it, here});
    }
  }
}

// Runs once per document, after all its objects exist. Reading a reference can build another
// template file, but that file has its own Document and queue, so pending_ does not grow while
// this loop walks it.
void Document::fillFields() {
  FieldReader reader(*this);
  for (const PendingFields& p : pending_) {
    const auto& declared = p.component->typeInfo().fields;
    for (auto item = p.fields->begin(); item != p.fields->end(); ++item) {
      const std::string& name = item.key();
      if (isNote(name)) continue;
      // Iterates over pointers to field descriptions, hence the double dereference when the match
      // is handed to the reader.
      auto field = std::find_if(declared.begin(), declared.end(),
                                [&](const auto& f) { return f->name == name; });
      if (field == declared.end()) fail(p.place, "unknown field " + quoted(name));
      reader.read(**field, *p.component, item.value(), p.place.then("field " + quoted(name)));
    }
  }
}

// On success exactly one of out.object and out.component is set, given a fresh `out`. On failure
// `out` may be partly filled and only `error` counts. It adds no place to the message, since the
// caller knows which field is being read.
bool Document::target(const nlohmann::json& value, Target& out, std::string& error) {
  if (!value.is_object()) {
    error = "expected {\"ref\": id} or {\"template\": name}";
    return false;
  }
  if (auto it = value.find("template"); it != value.end()) {
    if (value.size() != 1 || !it->is_string()) {
      error = "expected {\"template\": name or path}";
      return false;
    }
    const std::string key = it->get<std::string>();
    // A bare name finds one of the scene's own templates, a path may build the file on the spot;
    // templateRoot sets `error` when it returns null.
    out.object = templateRoot(key, error);
    out.described = "template " + quoted(key);
    return out.object != nullptr;
  }
  auto ref = value.find("ref");
  if (ref == value.end()) {
    error = "expected {\"ref\": id} or {\"template\": name}";
    return false;
  }
  for (const auto& [key, v] : value.items()) {
    if (!isOneOf(kRefKeys, key)) {
      error = "unknown key " + quoted(key) + " in a reference";
      return false;
    }
  }
  if (!ref->is_string()) {
    error = "expected the \"ref\" to be an id";
    return false;
  }
  const std::string id = ref->get<std::string>();
  auto entry = ids_.find(id);
  if (entry == ids_.end()) {
    error = "reference to unknown id " + quoted(id);
    return false;
  }
  out.described = quoted(id);
  // An id given to a component already says everything, so adding "component" or "path" is an
  // error rather than being ignored.
  if (entry->second.component) {
    if (value.contains("component") || value.contains("path")) {
      error = quoted(id) + " names a component; \"component\" and \"path\" go with an object's id";
      return false;
    }
    out.component = entry->second.component;
    return true;
  }
  out.object = entry->second.object;
  if (auto path = value.find("path"); path != value.end()) {
    // An object inside the one the id names, such as a part of a placed template.
    if (!path->is_string() || path->get<std::string>().empty()) {
      error = "expected the \"path\" to name objects below " + quoted(id) + ", like \"arm/hand\"";
      return false;
    }
    // The search starts at the object the id names, so the path leaves out that object: with id
    // "mia" and path "arm/hand" the target is described as "mia/arm/hand".
    Transform* below = out.object->transform().find(path->get<std::string>());
    if (!below) {
      error = quoted(id) + " has nothing at the path " + quoted(path->get<std::string>());
      return false;
    }
    out.object = &below->gameObject();
    out.described = quoted(id + "/" + path->get<std::string>());
  }
  // Handed on unchecked: neither its JSON type nor whether the object has such a component is
  // tested here.
  if (auto c = value.find("component"); c != value.end()) out.componentChoice = &*c;
  return true;
}

Component* Document::chosenComponent(GameObject& object, const std::string& choice) const {
  // Ids take precedence over type names. Once the choice matches an id, the answer is that
  // component if it sits on this very object, and null otherwise, with no second try by type.
  if (auto entry = ids_.find(choice); entry != ids_.end()) {
    Component* c = entry->second.component;
    return c && &c->gameObject() == &object ? c : nullptr;
  }
  // The exact type first, so a base type named in the file does not pick a derived one
  // listed earlier.
  for (const auto& c : object.components()) {
    if (!c->isBeingDestroyed() && c->typeName() == choice) return c.get();
  }
  // Reached only when no live component has exactly this type, so a base type can still stand for
  // a derived one.
  if (const TypeInfo* type = TypeRegistry::instance().find(choice))
    return object.getComponent(*type);
  return nullptr;
}

GameObject* Document::templateRoot(const std::string& key, std::string& error) {
  // The document's own templates come first. Only scenes add any, so for a template file this map
  // stays empty and a key must be a path.
  if (auto it = templates_.find(key); it != templates_.end()) return it->second;
  // Either sign is enough: "templates/coin" and "coin.json" both count as paths, "coin" does not.
  bool isPath = key.find('/') != std::string::npos || key.ends_with(".json");
  if (!isPath) {
    error = kind_ == Kind::Scene ? "unknown template " + quoted(key)
                                 : "unknown template " + quoted(key) +
                                       " (a template file can use template files only)";
    return nullptr;
  }
  try {
    // An exception from the nested file becomes a plain error text, so the caller can put its own
    // place in front. The final message then names both the referring spot and the problem inside
    // the template file.
    return builder_.fileTemplate(key);
  } catch (const ContentError& e) {
    error = e.message;
    return nullptr;
  }
}

void Document::noteAssetDescription(const Object& asset, const nlohmann::json& description) {
  // Descriptions are kept for scenes only; for a template file the call does nothing.
  if (kind_ == Kind::Scene)
    builder_.output().assetDescriptions.emplace_back(asset.life(), description);
}

// --- Builder -----------------------------------------------------------------------------

void Builder::noteCreated(GameObject& go, Transform* parent) {
  // Records roots only. Without a rootParent_ both sides are null for a root object, and a nested
  // object never matches because its parent is not null. When the two shelves are the same one,
  // the scene branch takes all its roots, which leads undo() to the same world.
  if (parent == rootParent_)
    worldRoots_.push_back(&go);
  else if (parent == &sceneShelf_.holder())
    shelfRoots_.emplace_back(&sceneShelf_, &go);
  else if (parent == &fileShelf_.holder())
    shelfRoots_.emplace_back(&fileShelf_, &go);
}

GameObject* Builder::fileTemplate(const std::string& path) {
  // Normalising makes different spellings share one key: "templates/../templates/coin.json"
  // becomes "templates/coin.json" and is built once.
  std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
  const std::string key = relative.generic_string();
  // After normalising, steps out of the folder can only stand at the front: "a/../../b.json" has
  // become "../b.json", so testing the start of the key is enough.
  if (relative.is_absolute() || key.rfind("..", 0) == 0) {
    throw ContentError{"template " + quoted(path) +
                       ": a template path is relative to the content folder"};
  }
  const std::filesystem::path file = AssetStore::instance().contentRoot() / relative;
  const std::string source = "template " + file.generic_string();
  // Templates from earlier loads are reused before anything is read. They are not added to this
  // build's output or undo list, so a failed build leaves them alone.
  if (known_) {
    if (GameObject* root = known_->fileTemplate(key)) return root;
  }
  // May return a root whose fields are still being filled. That is enough for a reference, which
  // needs the object and not its values.
  if (auto it = builtFiles_.find(key); it != builtFiles_.end()) return it->second;

  nlohmann::json description;
  std::string error;
  if (!readJsonFile(file, kMaxTemplateFileBytes, description, error)) {
    throw ContentError{source + ": " + error};
  }
  // A separate Document keeps this file's ids and pending fields apart from those of the file that
  // asked for it. `description` is a local that lives until fillFields() below is done with its
  // pointers.
  Document doc(*this, source, Document::Kind::TemplateFile);
  // A root without a "name" is called after the file: templates/coin.json gives "coin".
  GameObject* root = doc.createObject(description, &fileShelf_.holder(), fileShelf_.world(),
                                      Place(), relative.stem().string());
  // Known before its fields are read, so templates that refer to each other resolve.
  builtFiles_[key] = root;
  output_.fileTemplates.emplace_back(key, root);
  doc.fillFields();
  return root;
}

// Called while the build scopes are still open, so the objects are marked before they could wake.
// The shelf entries remember their shelf because each has its own world.
void Builder::undo() {
  for (auto& root : worldRoots_) world_.destroy(root.get());
  for (auto& [shelf, root] : shelfRoots_) shelf->world().destroy(root.get());
}

void Builder::freeShelves() {
  // A step of zero time carries out the pending destruction without advancing the shelf's clock. A
  // shelf used for both roles is stepped once.
  sceneShelf_.world().step(0);
  if (&fileShelf_ != &sceneShelf_) fileShelf_.world().step(0);
}

}  // namespace scene_build

// --- SceneBuilder ------------------------------------------------------------------------

using scene_build::Builder;
using scene_build::ContentError;
using scene_build::Document;
using scene_build::Place;

// Gives Builder a name the public header can declare without including the internal document
// header.
class SceneBuilder::Impl : public Builder {
 public:
  using Builder::Builder;
};

SceneBuilder::SceneBuilder(World& world, TemplateShelf& sceneShelf, TemplateShelf& fileShelf,
                           const LoadedScene* known, Transform* rootParent)
    : impl_(std::make_unique<Impl>(world, sceneShelf, fileShelf, known, rootParent)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
SceneBuilder::~SceneBuilder() = default;

SceneBuildOutput& SceneBuilder::output() {
  return impl_->output();
}

namespace {

// Runs a build with the objects held back from waking; on failure undoes it before anything
// wakes.
template <class F>
bool guardedBuild(Builder& b, std::string& error, F&& build) {
  bool ok = true;
  {
    // The inner block sets the order: undo() runs inside these scopes, and freeShelves() steps the
    // shelves only after they have closed.
    World::BuildScope sceneScope(b.world());
    World::BuildScope sceneShelfScope(b.sceneShelf().world());
    World::BuildScope fileShelfScope(b.fileShelf().world());
    try {
      build();
    } catch (const ContentError& e) {
      error = e.message;
      ok = false;
    } catch (const std::exception& e) {
      // ContentError does not derive from std::exception, so it needs its own handler above. Other
      // exceptions carry no file or place, so only their own text is reported.
      error = std::string("could not be built: ") + e.what();
      ok = false;
    }
    if (!ok) b.undo();
  }
  if (!ok) b.freeShelves();
  return ok;
}

}  // namespace

bool SceneBuilder::buildScene(const nlohmann::json& document, const std::string& source) {
  Builder& b = *impl_;
  b.output().source = source;
  // The Document lives inside the lambda, so its ids and queued fields are gone when the build
  // ends; what lasts is in the Builder's output.
  return guardedBuild(b, error_, [&] {
    Document doc(b, source, Document::Kind::Scene);
    if (!document.is_object()) doc.fail({}, "expected an object with \"scene\" and \"objects\"");
    scene_build::checkKeys(doc, document, scene_build::kSceneKeys, {});
    auto sceneName = document.find("scene");
    if (sceneName == document.end() || !sceneName->is_string() ||
        sceneName->get<std::string>().empty()) {
      doc.fail({}, "expected \"scene\": the scene's name");
    }
    b.output().sceneName = sceneName->get<std::string>();
    // Both "objects" and "templates" may be left out; only the scene's name is required.
    if (auto objects = document.find("objects"); objects != document.end()) {
      if (!objects->is_array()) doc.fail(Place("objects"), "expected a list of objects");
      for (size_t i = 0; i < objects->size(); ++i) {
        const auto& description = (*objects)[i];
        GameObject* root = doc.createObject(
            description, b.rootParent(), b.world(),
            Place(scene_build::entrySegment("objects", i, description, "name")), "GameObject");
        b.output().roots.emplace_back(root);
      }
    }
    // Templates can come after the objects because nothing looks them up by name until
    // fillFields(). They are built on the scene shelf, in its world, and not among the scene's
    // objects.
    if (auto templates = document.find("templates"); templates != document.end()) {
      if (!templates->is_object())
        doc.fail(Place("templates"), "expected an object of named templates");
      for (const auto& [name, description] : templates->items()) {
        if (scene_build::isNote(name)) continue;
        GameObject* root =
            doc.createObject(description, &b.sceneShelf().holder(), b.sceneShelf().world(),
                             Place("templates \"" + name + "\""), name);
        // Makes the name available to {"template": name} references in this document; the output
        // entry below is what the loader gets.
        doc.addSceneTemplate(name, root);
        b.output().sceneTemplates.emplace_back(name, root);
      }
    }
    // Must stay last: by now every id and scene template of the document is registered, so
    // references resolve in either direction.
    doc.fillFields();
  });
}

bool SceneBuilder::buildTemplateFile(const std::string& path) {
  Builder& b = *impl_;
  // The returned root is dropped; a newly built one is found in output().fileTemplates. If `known`
  // already has the file, this succeeds and adds nothing to the output.
  return guardedBuild(b, error_, [&] { b.fileTemplate(path); });
}

}  // namespace engine
