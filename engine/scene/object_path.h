#pragma once

#include <string>

namespace engine {

class GameObject;

// The object's names from its root down, joined by '/': "Room/Sofa/Cushion". Siblings may share
// a name, so a path names a place in the hierarchy, not always one object.
std::string objectPath(const GameObject& object);

}  // namespace engine
