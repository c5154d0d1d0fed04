/*
 * Emits, moves and draws simple particles. The per-frame update feeds the elapsed time to
 * simulate(), which ages and moves the living particles, removes the expired ones and then emits
 * new ones while the effect is playing. Particles are kept in world space, so moving the object
 * does not drag along those already in the air. Stopping only ends emission; clearing removes what
 * is there.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"

namespace engine {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
  t.inherits<Renderer>();
  t.method("Play", &ParticleSystem::play).method("Stop", &ParticleSystem::stop);
  fields(t)
      .heading("Main")
      .field("duration", &ParticleSystem::duration_, {.min = 0.05f})
      .field("looping", &ParticleSystem::looping_)
      .field("playOnAwake", &ParticleSystem::playOnAwake_)
      .field("startLifetime", &ParticleSystem::startLifetime_, {.min = 0})
      .field("startSpeed", &ParticleSystem::startSpeed_)
      .field("startSize", &ParticleSystem::startSize_, {.min = 0})
      .field("startColor", &ParticleSystem::startColor_)
      .field("maxParticles", &ParticleSystem::maxParticles_, {.min = 0})
      .heading("Emission")
      .field("emissionRate", &ParticleSystem::emissionRate_, {.min = 0})
      .field("spreadAngle", &ParticleSystem::spreadAngle_, {.min = 0, .max = 360})
      .heading("Look")
      .field("sprite", &ParticleSystem::sprite_);
}

void ParticleSystem::onEnable() {
  Renderer::onEnable();
  if (playOnAwake_) play();
}

void ParticleSystem::onDisable() {
  Renderer::onDisable();
  // An effect switched off with its object is gone, not frozen mid-air.
  emitting_ = false;
  clear();
}

void ParticleSystem::update() {
  simulate(world().time().deltaTime);
}

void ParticleSystem::play() {
  // Playing again while emitting does not restart the clock. After a stop it does, and particles
  // still alive stay.
  if (emitting_) return;
  emitting_ = true;
  time_ = 0;
  emitCarry_ = 0;
}

void ParticleSystem::stop() {
  emitting_ = false;
}

void ParticleSystem::clear() {
  particles_.clear();
}

void ParticleSystem::simulate(float seconds) {
  if (seconds <= 0) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.position += p.velocity * seconds;
  }
  // Done before emitting, so expired particles free their places under maxParticles, and new ones
  // are drawn at the origin before their first move.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  // A one-shot effect emits only for what is left of its duration.
  const float emitting = looping_ ? seconds : std::min(seconds, std::max(0.0f, duration_ - time_));
  // The fraction is carried over, so low rates work at any frame rate: 10 per second with steps of
  // 0.25 makes 2.5, emitting 2, then 0.5 + 2.5, emitting 3.
  emitCarry_ += emissionRate_ * emitting;
  const int due = int(std::floor(emitCarry_));
  emitCarry_ -= float(due);
  emit(due);

  time_ += seconds;
  if (time_ >= duration_) {
    if (looping_ && duration_ > 0) {
      // Keeps the overshoot: with a duration of 2, a time of 2.2 becomes 0.2. The test above keeps
      // a zero duration away from fmod.
      time_ = std::fmod(time_, duration_);
    } else {
      time_ = duration_;
      emitting_ = false;
    }
  }
}

void ParticleSystem::emit(int count) {
  // With 98 alive of at most 100, a count of 5 emits 2. The other 3 are dropped, as simulate() has
  // already taken them off the carry.
  count = std::min(count, maxParticles_ - int(particles_.size()));
  if (count <= 0) return;
  Random& random = world().random();
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat facing = t.rotation();
  for (int i = 0; i < count; ++i) {
    // The angle is split evenly around the object's up direction: a spread of 30 gives -15..15
    // degrees.
    const float turn = random.range(-spreadAngle_ / 2, spreadAngle_ / 2);
    const Vec3 direction = facing * (Quat::rotationZ(turn) * Vec3{0, 1, 0});
    particles_.push_back(
        {origin, direction * startSpeed_, 0, startLifetime_, startSize_, startColor_});
  }
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform().position(), {}};
  Bounds b{particles_.front().position, {}};
  for (const Particle& p : particles_) {
    b.encapsulate(Bounds{p.position, Vec3{p.size / 2, p.size / 2, 0}});
  }
  return b;
}

void ParticleSystem::appendTo(DrawList& list, uint64_t sequence) const {
  DrawItem item;
  item.kind = DrawKind::Particles;
  item.key = sortKey(sequence);
  item.renderer = this;
  item.sprite = sprite_.get();
  item.world = transform().localToWorld();
  item.color = startColor_;
  item.size = {startSize_, startSize_};
  item.firstQuad = uint32_t(list.quads.size());
  const Rect uv = sprite_ ? sprite_->uvRect() : Rect{0, 0, 1, 1};
  for (const Particle& p : particles_) {
    // Particles face the camera: squares in the screen plane at the particle's position.
    Affine at;
    // Only the translation is set, so the object's rotation and scale do not affect the squares.
    at.m[0][3] = p.position.x;
    at.m[1][3] = p.position.y;
    at.m[2][3] = p.position.z;
    const float h = p.size / 2;
    // The rect is corner and size: a particle of size 0.5 spans -0.25..0.25 around its position.
    list.addQuad(at, {-h, -h, p.size, p.size}, uv, p.color);
  }
  item.quadCount = uint32_t(particles_.size());
  list.items.push_back(item);
}

}  // namespace engine
