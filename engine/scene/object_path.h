#pragma once

#include <string>

namespace engine {

class GameObject;
class Object;

// The object's names from its root down, joined by '/': "Room/Sofa/Cushion". Siblings may share
// a name, so a path names a place in the hierarchy, not always one object.
std::string objectPath(const GameObject& object);

// The scene object a reference names when it is an object or its transform; null otherwise.
const GameObject* referencedObject(const Object* object);

}  // namespace engine
