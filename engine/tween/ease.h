#pragma once

namespace engine {

// Shape of a tween's progress over one cycle.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  OutBounce,
  OutElastic,
};

// Overshoot of the back eases and amplitude of the elastic one. Elastic shares it, so its default
// swing peaks near 1.867 rather than the textbook 1.37; scenes were tuned with that look.
inline constexpr float kDefaultEaseOvershoot = 1.70158f;
// Elastic period in seconds; 0 means 0.3 of the tween's duration, which keeps the curve the same
// whatever the duration.
inline constexpr float kDefaultElasticPeriod = 0.0f;

// The eased factor at `progress` (0..1, clamped) of a cycle lasting `duration` seconds. Returns
// exactly 0 at the start and exactly 1 at the end, so a finished tween lands on its end value.
// `duration` and `period` matter only to the elastic ease; `overshoot` to back and elastic.
float easeFactor(Ease ease, float progress, float duration = 1.0f,
                 float overshoot = kDefaultEaseOvershoot, float period = kDefaultElasticPeriod);

}  // namespace engine
