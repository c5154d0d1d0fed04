/*
 * Turns a scene object into a readable path, and a generic object pointer into its scene object.
 */
#include "engine/scene/object_path.h"

#include <vector>

#include "engine/core/game_object.h"

namespace engine {

std::string objectPath(const GameObject& object) {
  std::vector<const std::string*> names;
  // Climbs from the object to its root, so the names come leaf first and are joined in reverse
  // below.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    names.push_back(&t->gameObject().name());
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

const GameObject* referencedObject(const Object* object) {
  if (auto* t = dynamic_cast<const Transform*>(object)) return &t->gameObject();
  return dynamic_cast<const GameObject*>(object);
}

}  // namespace engine
