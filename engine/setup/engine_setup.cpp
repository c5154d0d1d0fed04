#include "engine/setup/engine_setup.h"

#include <nlohmann/json.hpp>

#include <variant>

#include "engine/anim/anim_property_binder.h"
#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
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

namespace engine {
namespace {

void registerAnimationBindings() {
  auto& binders = AnimPropertyBinders::instance();
  binders.add("SpriteRenderer.sprite", [](GameObject& object, const AnimatedValue& value) {
    auto* renderer = object.getComponent<SpriteRenderer>();
    const auto* path = std::get_if<std::string_view>(&value);
    if (!renderer || !path) return false;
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
  registerRenderAssetLoaders();
  registerAnimationAssetLoaders();
  registerAnimationBindings();
}

}  // namespace engine
