#pragma once

namespace engine {

// Registers the loaders of AnimationClip ("anim/door_open.anim.json") and AnimatorController
// ("anim/door.controller.json") in the asset store. A controller description that names a clip file
// instead makes a controller whose only state is that clip, for the many objects that just
// play one animation.
void registerAnimationAssetLoaders();

}  // namespace engine
