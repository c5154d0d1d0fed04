#pragma once

#include <span>

namespace engine {

class GameObject;
class Renderer;

// Which of several objects is seen on top, for handing a pointer to the frontmost one. Each
// object counts with its own visible renderers and those of its active descendants.

// The visible renderer of `object` or its active descendants that is drawn last; null when
// nothing of it is drawn.
const Renderer* frontmostRenderer(const GameObject& object);

// The candidate drawn on top; when two share their frontmost renderer (a parent and its child)
// the one nearer to it in the hierarchy wins. Candidates with nothing drawn come last, in
// their given order. Null for an empty list.
GameObject* frontmostObject(std::span<GameObject* const> candidates);

// True when renderer `a` comes before `b` in hierarchy order (depth-first, components in
// their listed order): the draw order's final tie rule.
bool hierarchyBefore(const Renderer& a, const Renderer& b);

}  // namespace engine
