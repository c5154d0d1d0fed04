/*
 * Takes a snapshot of a running world as JSON for reading, not for loading back. dumpState gathers
 * the scene name, the clock, a flat list of live objects, the load requests and the log. Field
 * values are written through DumpWriter, which turns references into readable paths. Registered
 * extensions can add to each object's entry and to the dump as a whole; the caller's extra keys go
 * in after them, and number tidying comes last.
 */
#include "engine/scene/state_dump.h"

#include <map>

#include "engine/core/asset.h"
#include "engine/core/field.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/object_path.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/tidy_numbers.h"

namespace engine {
namespace {

// Both maps draw ids from the one counter, so an id belongs to a single extension across the two.
struct Extensions {
  int nextId = 1;
  std::map<int, ObjectDumpExtension> objects;  // ordered by id: registration order
  std::map<int, WorldDumpExtension> world;
};

Extensions& extensions() {
  // Made on first use, so an extension can be registered from a static initialiser in another
  // source file, whatever order those run in.
  static Extensions e;
  return e;
}

nlohmann::json vec3(const Vec3& v) {
  return {v.x, v.y, v.z};
}

// Writes references as text for a reader: an object becomes its path and a component its owner's
// path plus type, such as "park/lamp:Light". Unlike ids, these need no pass over the world
// beforehand.
class DumpWriter final : public FieldWriteContext {
 public:
  explicit DumpWriter(const LoadedScene* record) : record_(record) {}

  nlohmann::json objectRef(const Object* object) override {
    const GameObject* go = referencedObject(object);
    if (go) return place(*go);
    if (const auto* c = dynamic_cast<const Component*>(object)) {
      nlohmann::json owner = place(c->gameObject());
      return owner.is_string() ? nlohmann::json(owner.get<std::string>() + ":" + c->typeName())
                               : owner;
    }
    return nullptr;
  }

  nlohmann::json assetRef(const Object* asset) override {
    const auto* a = dynamic_cast<const Asset*>(asset);
    if (!a) return nullptr;
    // The name comes first here because it reads best; path, file description and a fixed text
    // follow, so an asset that exists is never shown as null.
    if (!a->name().empty()) return a->name();
    if (!a->path().empty()) return a->path();
    if (record_) {
      if (const nlohmann::json* description = record_->assetDescriptionOf(*a)) return *description;
    }
    return "(unnamed asset)";
  }

 private:
  nlohmann::json place(const GameObject& go) const {
    // Objects on the template shelf are marked, and the shelf holder's part of the path is cut:
    // "holder/coin" becomes "template coin". This keeps a template apart from a scene object with
    // the same path.
    if (record_ && record_->shelf().holds(go)) {
      std::string path = objectPath(go);
      return "template " + path.substr(path.find('/') + 1);
    }
    return objectPath(go);
  }

  const LoadedScene* record_;
};

// Writes every property, defaults included, so a reader can look up a key without knowing the
// defaults. World and local values stand side by side, and for rotation only the z angle is given.
nlohmann::json objectEntry(const GameObject& go, DumpWriter& writer) {
  const Transform& t = go.transform();
  nlohmann::json j;
  j["path"] = objectPath(go);
  j["name"] = go.name();
  j["tag"] = go.tag();
  j["layer"] = go.layer();
  j["layerName"] = std::string(layers::layerToName(go.layer()));
  j["activeSelf"] = go.activeSelf();
  j["activeInHierarchy"] = go.activeInHierarchy();
  j["position"] = vec3(t.position());
  j["localPosition"] = vec3(t.localPosition());
  j["rotationZ"] = t.eulerAngles().z;
  j["localRotationZ"] = t.localEulerAngles().z;
  j["localScale"] = vec3(t.localScale());
  // Null for a root object, so the key is present in every entry.
  j["parent"] = t.parent() ? nlohmann::json(objectPath(t.parent()->gameObject())) : nullptr;
  nlohmann::json types = nlohmann::json::array();
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : go.components()) {
    // Skipping here keeps componentTypes and components the same length and in the same order.
    if (c->isBeingDestroyed()) continue;
    types.push_back(c->typeName());
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& f : c->typeInfo().fields) fields[f->name] = f->write(*c, writer);
    components.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", fields}});
  }
  j["componentTypes"] = std::move(types);
  j["components"] = std::move(components);
  // Runs once the standard keys are in place, in order of registration. An extension must not
  // unregister itself from inside this call, as that would erase the map entry the loop stands on.
  for (const auto& [id, extend] : extensions().objects) extend(go, j);
  return j;
}

// The list is flat, with each parent ahead of its children; the tree can be rebuilt from "path"
// and "parent".
void dumpTree(const GameObject& go, DumpWriter& writer, nlohmann::json& out) {
  if (go.isBeingDestroyed()) return;  // gone by the end of the frame
  out.push_back(objectEntry(go, writer));
  for (const Transform* child : go.transform().children())
    dumpTree(child->gameObject(), writer, out);
}

}  // namespace

nlohmann::json dumpState(World& world, const nlohmann::json& extra) {
  const LoadedScene* record = world.findSystem<LoadedScene>();
  const SceneManager* manager = world.findSystem<SceneManager>();
  nlohmann::json dump;
  // The manager is believed only once it has loaded a scene. For a scene loaded directly through
  // SceneLoader the record supplies the name, and the index is -1.
  if (manager && !manager->activeSceneName().empty()) {
    dump["scene"] = manager->activeSceneName();
    dump["buildIndex"] = manager->activeSceneBuildIndex();
  } else {
    dump["scene"] = record ? record->name() : std::string();
    dump["buildIndex"] = -1;
  }
  const Time& time = world.time();
  dump["time"] = time.time;
  dump["frame"] = time.frameCount;
  dump["timeScale"] = time.timeScale;

  DumpWriter writer(record);
  nlohmann::json objects = nlohmann::json::array();
  for (const Transform* root : world.roots()) dumpTree(root->gameObject(), writer, objects);
  dump["objects"] = std::move(objects);
  // An empty array without a manager, so the key is always there.
  dump["sceneLoads"] = manager ? manager->requestsJson() : nlohmann::json::array();
  nlohmann::json log = nlohmann::json::array();
  for (const LogRecord& r : Log::instance().records()) {
    log.push_back({{"level", levelName(r.level)}, {"tag", r.tag}, {"text", r.text}});
  }
  dump["log"] = std::move(log);
  for (const auto& [id, extend] : extensions().world) extend(world, dump);
  // Written after the extensions, so on an equal key the caller's value wins. Anything other than
  // a JSON object, null included, is ignored.
  if (extra.is_object()) {
    for (const auto& [key, value] : extra.items()) dump[key] = value;
  }
  tidyNumbers(dump);
  return dump;
}

int registerDumpExtension(ObjectDumpExtension extension) {
  Extensions& e = extensions();
  e.objects.emplace(e.nextId, std::move(extension));
  // Returns the id just used and then moves on; the first one handed out is 1.
  return e.nextId++;
}

int registerWorldDumpExtension(WorldDumpExtension extension) {
  Extensions& e = extensions();
  e.world.emplace(e.nextId, std::move(extension));
  return e.nextId++;
}

// The caller need not say which kind the id belongs to: it is in at most one map, and erasing an
// absent key does nothing.
void unregisterDumpExtension(int id) {
  extensions().objects.erase(id);
  extensions().world.erase(id);
}

}  // namespace engine
