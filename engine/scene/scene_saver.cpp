/*
 * Turns a world back into a scene document. SceneWriter first collects the live objects and the
 * scene's own templates, then gives each an id, and only then writes the JSON, because a field may
 * refer to an object that comes later in the tree. Declared fields write themselves with the
 * writer as their context, and it answers with ids, template names or asset descriptions. The
 * LoadedScene record supplies what the file said; without one, ids come from object paths and
 * assets from their own paths.
 */
#include "engine/scene/scene_saver.h"

#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/core/asset.h"
#include "engine/core/field.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/object_path.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/tidy_numbers.h"

namespace engine {
namespace {

// Angles are written to a thousandth of a degree: reading euler angles back from a rotation
// wobbles in the last float digits, and rounding keeps a save of a saved scene identical.
constexpr double kAngleStepDegrees = 1e-3;
// An angle just under a full turn can round up to exactly this, which is the same rotation as 0.
constexpr double kFullTurnDegrees = 360;

// For example 44.99996 becomes 45, and 359.9997 rounds to 360 and then to 0. Without the wrap, an
// object that is not rotated could gain a "rotation" entry from float noise.
double roundedAngle(float degrees) {
  double r = std::round(double(degrees) / kAngleStepDegrees) * kAngleStepDegrees;
  if (r == kFullTurnDegrees || r == 0) r = 0;  // also turns -0 into 0
  return r;
}

// One writer serves one save. assignIds fills taken_ and the two id maps, and the JSON methods
// then rely on finding every written object there.
class SceneWriter final : public FieldWriteContext {
 public:
  explicit SceneWriter(World& world) : world_(world), record_(world.findSystem<LoadedScene>()) {}

  nlohmann::json write();

  nlohmann::json objectRef(const Object* object) override;
  nlohmann::json assetRef(const Object* asset) override;

 private:
  void collect(const GameObject& go, std::vector<const GameObject*>& out) const;
  void assignIds(const std::vector<const GameObject*>& objects);
  std::string uniqueId(const std::string& base);
  std::string relativePath(const GameObject& go) const;
  nlohmann::json objectJson(const GameObject& go);
  nlohmann::json componentJson(const Component& c);

  World& world_;
  // Null when the world has no LoadedScene, so each use is guarded.
  const LoadedScene* record_;
  std::set<std::string> taken_;
  std::unordered_map<const GameObject*, std::string> objectIds_;
  std::unordered_map<const Component*, std::string> componentIds_;
};

// Lists a parent before its children and drops an object being destroyed together with everything
// below it. The writing pass skips the same objects, which keeps the two in step.
void SceneWriter::collect(const GameObject& go, std::vector<const GameObject*>& out) const {
  if (go.isBeingDestroyed()) return;
  out.push_back(&go);
  for (const Transform* child : go.transform().children()) collect(child->gameObject(), out);
}

// For an object on the shelf the first path part is cut: "holder/coin/gem" becomes "coin/gem".
std::string SceneWriter::relativePath(const GameObject& go) const {
  std::string path = objectPath(go);
  // Template paths start at the template's root, not at the shelf's holder.
  if (record_ && record_->shelf().holds(go)) path = path.substr(path.find('/') + 1);
  return path;
}

// The first taker keeps the plain name and later ones count from 2: "tree", "tree~2", "tree~3".
// Since objects are visited in tree order, the same world gives the same ids each time.
std::string SceneWriter::uniqueId(const std::string& base) {
  std::string id = base;
  for (int n = 2; taken_.count(id); ++n) id = base + "~" + std::to_string(n);
  taken_.insert(id);
  return id;
}

void SceneWriter::assignIds(const std::vector<const GameObject*>& objects) {
  auto recorded = [&](const Object& o) { return record_ ? record_->idOf(o) : std::string(); };
  // Ids from the file first, so made-up ones never take theirs.
  for (const GameObject* go : objects) {
    // Stores the id for the object and reserves it in taken_ in one step; an empty string from the
    // record means the file gave none.
    if (std::string id = recorded(*go); !id.empty()) taken_.insert(objectIds_[go] = id);
    for (const auto& c : go->components()) {
      if (std::string id = recorded(*c); !id.empty()) taken_.insert(componentIds_[c.get()] = id);
    }
  }
  for (const GameObject* go : objects) {
    if (!objectIds_.count(go)) objectIds_[go] = uniqueId(relativePath(*go));
    // A component that is not the first of its type on its object cannot be named by type,
    // so it gets an id too.
    std::unordered_map<std::string, int> seen;
    for (const auto& c : go->components()) {
      if (c->isBeingDestroyed()) continue;
      // Components being destroyed are not counted, as they are not written either. With two live
      // Light components on the object with id "lamp", the first gets no id of its own and the
      // second gets "lamp:Light~2".
      int ordinal = ++seen[c->typeName()];
      if (ordinal > 1 && !componentIds_.count(c.get())) {
        componentIds_[c.get()] =
            uniqueId(objectIds_[go] + ":" + c->typeName() + "~" + std::to_string(ordinal));
      }
    }
  }
}

nlohmann::json SceneWriter::write() {
  std::vector<const GameObject*> sceneObjects;
  for (const Transform* root : world_.roots()) collect(root->gameObject(), sceneObjects);
  std::vector<std::pair<std::string, const GameObject*>> templates;
  // Scene objects and template objects get their ids in one pass, so an id is never shared between
  // the two.
  std::vector<const GameObject*> all = sceneObjects;
  if (record_) {
    for (const auto& [name, root] : record_->sceneTemplates()) {
      if (!root) continue;
      templates.emplace_back(name, root.get());
      collect(*root, all);
    }
  }
  assignIds(all);

  nlohmann::json out;
  std::string name = record_ ? record_->name() : std::string();
  // The record's name wins; the manager is asked only when that is empty.
  if (const auto* manager = world_.findSystem<SceneManager>(); manager && name.empty()) {
    name = manager->activeSceneName();
  }
  out["scene"] = name;
  out["objects"] = nlohmann::json::array();
  for (const Transform* root : world_.roots()) {
    if (!root->gameObject().isBeingDestroyed())
      out["objects"].push_back(objectJson(root->gameObject()));
  }
  if (!templates.empty()) {
    nlohmann::json& t = out["templates"];
    for (const auto& [templateName, root] : templates) t[templateName] = objectJson(*root);
  }
  // Runs once over the finished document, so numbers inside component fields are tidied as well.
  tidyNumbers(out);
  return out;
}

// Writes only what differs from the defaults, so a missing key means the default: untagged,
// default layer, active, at the origin, not rotated, scale 1. It calls itself for the children,
// and assignIds must have run before.
nlohmann::json SceneWriter::objectJson(const GameObject& go) {
  nlohmann::json j;
  j["id"] = objectIds_[&go];
  j["name"] = go.name();
  if (go.tag() != "Untagged") j["tag"] = go.tag();
  if (go.layer() != layers::kDefault) {
    // A layer without a name is written as its number, so it is not lost.
    std::string_view layerName = layers::layerToName(go.layer());
    j["layer"] = layerName.empty() ? nlohmann::json(go.layer()) : nlohmann::json(layerName);
  }
  if (!go.activeSelf()) j["active"] = false;
  const Transform& t = go.transform();
  // Two numbers when z is 0, three otherwise: (3, 4, 0) becomes [3, 4].
  Vec3 p = t.localPosition();
  if (p != Vec3::zero())
    j["position"] = p.z == 0 ? nlohmann::json{p.x, p.y} : nlohmann::json{p.x, p.y, p.z};
  Vec3 e = t.localEulerAngles();
  double ex = roundedAngle(e.x), ey = roundedAngle(e.y), ez = roundedAngle(e.z);
  // A turn about z alone is written as a single number; any tilt about x or y needs the full
  // triple. The comparison uses the rounded angles, so tiny errors in x and y do not force the
  // long form.
  if (ex != 0 || ey != 0)
    j["rotation"] = {ex, ey, ez};
  else if (ez != 0)
    j["rotation"] = ez;
  Vec3 s = t.localScale();
  // An even scale is one number and is left out when it is 1. So (2, 2, 2) becomes 2, while (2, 2,
  // 1) takes the other branch and becomes [2, 2].
  if (s.x == s.y && s.y == s.z) {
    if (s.x != 1) j["scale"] = s.x;
  } else {
    j["scale"] = s.z == 1 ? nlohmann::json{s.x, s.y} : nlohmann::json{s.x, s.y, s.z};
  }
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : go.components()) {
    if (!c->isBeingDestroyed()) components.push_back(componentJson(*c));
  }
  if (!components.empty()) j["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (const Transform* child : t.children()) {
    if (!child->gameObject().isBeingDestroyed())
      children.push_back(objectJson(child->gameObject()));
  }
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

nlohmann::json SceneWriter::componentJson(const Component& c) {
  nlohmann::json j;
  j["type"] = c.typeName();
  if (!c.enabled()) j["enabled"] = false;
  // Found for components with an id from the file and for repeats of a type on one object; others
  // are referred to through their owner's id and type.
  if (auto it = componentIds_.find(&c); it != componentIds_.end()) j["id"] = it->second;
  const auto& declared = c.typeInfo().fields;
  if (!declared.empty()) {
    nlohmann::json fields = nlohmann::json::object();
    // Each field is written even when it holds its default value, unlike the object's own
    // properties.
    for (const auto& f : declared) fields[f->name] = f->write(c, *this);
    j["fields"] = std::move(fields);
  }
  return j;
}

// A template key is tried before an id for game objects, so a reference to a template keeps its
// name. An object with neither, such as one being destroyed, is written as null.
nlohmann::json SceneWriter::objectRef(const Object* object) {
  const GameObject* go = referencedObject(object);
  if (go) {
    if (record_) {
      if (std::string key = record_->templateKey(*go); !key.empty()) {
        return {{"template", key}};
      }
    }
    auto it = objectIds_.find(go);
    return it == objectIds_.end() ? nlohmann::json() : nlohmann::json{{"ref", it->second}};
  }
  const auto* c = dynamic_cast<const Component*>(object);
  if (!c) return nullptr;
  // The component's own id comes first because the owner-and-type form below cannot tell two
  // components of one type apart.
  if (auto it = componentIds_.find(c); it != componentIds_.end()) return {{"ref", it->second}};
  const GameObject& owner = c->gameObject();
  if (auto it = objectIds_.find(&owner); it != objectIds_.end()) {
    return {{"ref", it->second}, {"component", c->typeName()}};
  }
  // A component of a template file's root: the file's form names no components, and the root's
  // first component of the field's type is taken.
  if (record_) {
    if (std::string key = record_->templateKey(owner); !key.empty()) return {{"template", key}};
  }
  return nullptr;
}

nlohmann::json SceneWriter::assetRef(const Object* asset) {
  if (!asset) return nullptr;
  // The description from the scene file comes before the asset's path, so an asset described there
  // by more than a path keeps that form. One with neither becomes null.
  if (record_) {
    if (const nlohmann::json* description = record_->assetDescriptionOf(*asset))
      return *description;
  }
  if (const auto* a = dynamic_cast<const Asset*>(asset); a && !a->path().empty()) return a->path();
  return nullptr;
}

}  // namespace

nlohmann::json saveScene(World& world) {
  return SceneWriter(world).write();
}

}  // namespace engine
