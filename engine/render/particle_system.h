#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// One live particle, in world space.
struct Particle {
  Vec3 position;
  Vec3 velocity;  // world units per second
  float age = 0;  // seconds since it was emitted
  float lifetime = 0;
  float size = 0;  // world units across
  Color color;
};

// A simple emitter and the renderer of its particles. While playing it emits `emissionRate`
// particles a second from its object's position, in directions spread around the object's up
// axis, for `duration` seconds (again and again when looping). Particles move in world space
// and disappear after their lifetime. Draws use the world's seeded random numbers, so a run
// with the same seed looks the same.
class ParticleSystem : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "ParticleSystem";
  // Keeps a runaway effect from eating the frame.
  static constexpr int kDefaultMaxParticles = 1000;
  static void describe(TypeBuilder<ParticleSystem>& t);

  // Starts emitting from the beginning of a cycle; does nothing while already emitting.
  void play();
  // Stops emitting; particles already out live on until their lifetime ends.
  void stop();
  // Removes every live particle.
  void clear();
  // Emitting, or with particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return int(particles_.size()); }
  // Advances by `seconds`; the frame update calls it with the frame time.
  void simulate(float seconds);

  float duration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }
  bool looping() const { return looping_; }
  void setLooping(bool on) { looping_ = on; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }
  float emissionRate() const { return emissionRate_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  float startLifetime() const { return startLifetime_; }
  void setStartLifetime(float seconds) { startLifetime_ = seconds; }
  float startSpeed() const { return startSpeed_; }
  void setStartSpeed(float unitsPerSecond) { startSpeed_ = unitsPerSecond; }
  float startSize() const { return startSize_; }
  void setStartSize(float units) { startSize_ = units; }
  Color startColor() const { return startColor_; }
  void setStartColor(Color c) { startColor_ = c; }
  float spreadAngle() const { return spreadAngle_; }
  void setSpreadAngle(float degrees) { spreadAngle_ = degrees; }
  int maxParticles() const { return maxParticles_; }
  void setMaxParticles(int n) { maxParticles_ = n; }
  // The picture of each particle; none draws solid squares.
  Sprite* sprite() const { return sprite_.get(); }
  void setSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }

  Bounds bounds() const override;
  void appendTo(DrawList& list, uint64_t sequence) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;
  bool hasContent() const override { return !particles_.empty(); }

 private:
  void emit(int count);

  float duration_ = 5;
  bool looping_ = true;
  bool playOnAwake_ = true;
  float emissionRate_ = 10;
  float startLifetime_ = 5;
  float startSpeed_ = 5;
  float startSize_ = 1;
  Color startColor_ = Color::white();
  float spreadAngle_ = 25;  // degrees, the whole cone around the up axis
  int maxParticles_ = kDefaultMaxParticles;
  Ref<Sprite> sprite_;

  bool emitting_ = false;
  float time_ = 0;
  float emitCarry_ = 0;  // fraction of a particle owed from earlier frames
  std::vector<Particle> particles_;
};

}  // namespace engine
