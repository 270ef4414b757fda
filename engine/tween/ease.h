#pragma once
// Easing curves: map a tween's time fraction t in [0, 1] to its progress. Every ease starts at 0
// and ends at 1; back and elastic overshoot in between, bounce and flash go back and forth.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/animation_curve.h"

namespace engine::tween {

enum class Ease {
  Unset,  // no ease chosen: the tween runner's default ease holds
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
  Curve,  // a sampled curve (EaseCurve)
};

// Back's overshoot, elastic's amplitude, the number of flashes (rounded).
inline constexpr float kDefaultOvershoot = 1.70158f;

// A sampled ease: (time, value) keys joined by straight lines; held flat outside the keys.
class EaseCurve {
 public:
  explicit EaseCurve(std::vector<std::pair<float, float>> keys);
  // Values at evenly spaced times from 0 to 1.
  static EaseCurve FromSamples(const std::vector<float>& values);
  float Evaluate(float t) const;

 private:
  std::vector<std::pair<float, float>> keys_;
};

struct EaseSettings {
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  float period = 0;  // elastic: 0 picks the usual period
  std::shared_ptr<const EaseCurve> curve;
  // An editor's curve as the ease: read at the tween's fraction times the last key's time.
  std::shared_ptr<const AnimationCurve> animationCurve;
};

// Unset evaluates as Linear here; the runner resolves Unset to its default before this.
float Evaluate(Ease e, float t, float overshoot = kDefaultOvershoot, float period = 0);
float Evaluate(const EaseSettings& settings, float t);

}  // namespace engine::tween
