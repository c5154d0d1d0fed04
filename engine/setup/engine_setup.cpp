/*
 * Fills the program-wide registries through which components, assets and animated properties are
 * found. registerEngineModules goes through the component types first, then the render, audio and
 * animation asset loaders, and last the two bindings that write an animated value into a
 * SpriteRenderer. A binding looks up its renderer and sprite each time it is applied, so
 * registering it needs no object or asset to exist.
 */
#include "engine/setup/engine_setup.h"

#include <nlohmann/json.hpp>

#include <variant>

#include "engine/anim/anim_property_binder.h"
#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_asset_loaders.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/bone_2d.h"
#include "engine/render/camera.h"
#include "engine/render/ccd_solver_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_asset_loaders.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

void registerAnimationBindings() {
  auto& binders = AnimPropertyBinders::instance();
  // A binding returns true when it has applied the value. It returns false, leaving the renderer
  // as it was, when the object has no SpriteRenderer, the value holds another type or the sprite
  // does not load.
  binders.add("SpriteRenderer.sprite", [](GameObject& object, const AnimatedValue& value) {
    auto* renderer = object.getComponent<SpriteRenderer>();
    const auto* path = std::get_if<std::string_view>(&value);
    if (!renderer || !path) return false;
    // An empty path is a real key that clears the sprite. It is handled before the asset store is
    // asked and counts as applied.
    if (path->empty()) {
      renderer->setSprite(nullptr);
      return true;
    }
    std::string error;
    Sprite* sprite = AssetStore::instance().load<Sprite>(std::string(*path), error);
    if (!sprite) return false;
    renderer->setSprite(sprite);
    return true;
  });
  binders.add("SpriteRenderer.color", [](GameObject& object, const AnimatedValue& value) {
    auto* renderer = object.getComponent<SpriteRenderer>();
    const auto* color = std::get_if<Color>(&value);
    if (!renderer || !color) return false;
    renderer->setColor(*color);
    return true;
  });
}

}  // namespace

void registerEngineModules() {
  // These calls are made for their effect alone and the results are dropped. A new engine
  // component that scene files should name gets its line here.
  typeInfoOf<Camera>();
  typeInfoOf<SpriteRenderer>();
  typeInfoOf<SkinnedSpriteMesh>();
  typeInfoOf<LineRenderer>();
  typeInfoOf<ParticleSystem>();
  typeInfoOf<Bone2D>();
  typeInfoOf<CcdSolver2D>();
  typeInfoOf<BoxCollider2D>();
  typeInfoOf<CircleCollider2D>();
  typeInfoOf<PolygonCollider2D>();
  typeInfoOf<Rigidbody2D>();
  typeInfoOf<Animator>();
  typeInfoOf<AudioSource>();
  typeInfoOf<UiRect>();
  typeInfoOf<Canvas>();
  typeInfoOf<Image>();
  typeInfoOf<Text>();
  typeInfoOf<Button>();
  typeInfoOf<ScrollRect>();
  typeInfoOf<UiMask>();
  registerRenderAssetLoaders();
  registerAudioAssetLoaders();
  registerAnimationAssetLoaders();
  registerAnimationBindings();
}

}  // namespace engine
