/*
 * Turns a time fraction into eased progress. The settings form of Evaluate picks a sampled
 * EaseCurve, an AnimationCurve or a formula; the enum form clamps t and switches to a closed
 * expression. Outside the flash family, an Out form is its In form turned about the centre, 1 -
 * In(1 - t), and an InOut form joins two half-height curves at t = 0.5. No state is kept between
 * calls.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine::tween {

namespace {
float PowIn(float t, float p) { return std::pow(t, p); }
float PowOut(float t, float p) { return 1 - std::pow(1 - t, p); }
// The factor 2^(p - 1) brings the first half to 0.5 at t = 0.5, where the second half takes over.
// With p = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float PowInOut(float t, float p) {
  return t < 0.5f ? std::pow(2.f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

// Four parabolas that meet at height 1. As n = d * d, the first reaches 1 at t = 1 / d (about
// 0.364); the later ones dip to their added constants, 0.75, 0.9375 and 0.984375, and climb back
// to 1.
float BounceOut(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic: a decaying sine. Amplitudes below 1 are raised to 1 (the curve must reach 1).
float ElasticIn(float t, float a, float p) {
  // The formula leaves a small residue at t = 0, since 2^-10 is not 0, so both ends are returned
  // exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s;
  if (a < 1) {
    a = 1;
    s = p / 4;
  } else {
    // This phase makes the sine equal -1 / a at u = 0, so the curve arrives at 1. For a = 1 asin
    // gives PI / 2, which is the p / 4 used above.
    s = p / (2 * Mathf::PI) * std::asin(1 / a);
  }
  float u = t - 1;
  return -(a * std::pow(2.f, 10 * u) * std::sin((u - s) * (2 * Mathf::PI) / p));
}
float ElasticOut(float t, float a, float p) { return 1 - ElasticIn(1 - t, a, p); }

// Flash: a triangle wave of an odd number of strokes between 0 and 1 (ends at 1); the in/out
// forms fade the strokes in or out around the straight line.
float Triangle(float t, float flashes) {
  // 1.70158 flashes round to 2 and give 3 strokes: up, down, up. At t = 0.5, x is 1.5, so k = 1, f
  // = 0.5 and the result is 0.5 on the way down.
  int strokes = 2 * std::max(1, static_cast<int>(std::lround(flashes))) - 1;
  float x = t * static_cast<float>(strokes);
  // At t = 1 floor(x) equals strokes; the cap keeps that point in the last stroke, where f is 1.
  int k = std::min(static_cast<int>(std::floor(x)), strokes - 1);
  float f = x - static_cast<float>(k);
  return k % 2 == 0 ? f : 1 - f;
}
}  // namespace

EaseCurve::EaseCurve(std::vector<std::pair<float, float>> keys) : keys_(std::move(keys)) {
  // Evaluate's binary search needs the keys in time order. Stable, so keys sharing a time keep the
  // caller's order and form a step.
  std::stable_sort(keys_.begin(), keys_.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

EaseCurve EaseCurve::FromSamples(const std::vector<float>& values) {
  std::vector<std::pair<float, float>> keys;
  // A single value has no spacing to divide by, so it becomes one key and a constant curve. Three
  // values land at 0, 0.5 and 1; none leaves the keys empty, which evaluates as linear.
  if (values.size() == 1) keys.emplace_back(0.f, values[0]);
  for (std::size_t i = 0; values.size() > 1 && i < values.size(); ++i)
    keys.emplace_back(static_cast<float>(i) / static_cast<float>(values.size() - 1), values[i]);
  return EaseCurve(std::move(keys));
}

float EaseCurve::Evaluate(float t) const {
  if (keys_.empty()) return t;
  if (t <= keys_.front().first) return keys_.front().second;
  if (t >= keys_.back().first) return keys_.back().second;
  // The two checks above put t strictly between the first and last key, so the key found has a
  // predecessor and is not end().
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, auto& k) { return v < k.first; });
  auto& b = *it;
  auto& a = *(it - 1);
  float span = b.first - a.first;
  return span > 0 ? a.second + (b.second - a.second) * (t - a.first) / span : b.second;
}

float Evaluate(Ease e, float t, float overshoot, float period) {
  // Keeps the roots and powers below within their real domain.
  t = std::clamp(t, 0.f, 1.f);
  const float s = overshoot;
  switch (e) {
    case Ease::Unset:
    case Ease::Linear:
    case Ease::Curve:
      // Curve comes here when the settings hold no usable curve, and so runs linearly.
      return t;
    case Ease::InSine: return 1 - std::cos(t * Mathf::PI / 2);
    case Ease::OutSine: return std::sin(t * Mathf::PI / 2);
    case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1) / 2;
    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic: return ElasticIn(t, s, period > 0 ? period : 0.3f);
    case Ease::OutElastic: return ElasticOut(t, s, period > 0 ? period : 0.3f);
    case Ease::InOutElastic: {
      float p = period > 0 ? period : 0.45f;
      return t < 0.5f ? ElasticIn(2 * t, s, p) / 2 : 0.5f + ElasticOut(2 * t - 1, s, p) / 2;
    }
    // Dips below 0 first: with s = 1.70158, t = 0.5 gives about 0.338 - 0.425 = -0.088.
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      float k = s * 1.525f;
      return t < 0.5f ? (4 * t * t * ((k + 1) * 2 * t - k)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((k + 1) * (2 * t - 2) + k) + 2) / 2;
    }
    case Ease::InBounce: return 1 - BounceOut(1 - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    case Ease::Flash: return Triangle(t, s);
    // The wave's distance from the line is weighted by t here, by 1 - t for OutFlash, and for
    // InOutFlash by a weight that peaks at t = 0.5.
    case Ease::InFlash: return t + (Triangle(t, s) - t) * t;
    case Ease::OutFlash: return t + (Triangle(t, s) - t) * (1 - t);
    case Ease::InOutFlash: return t + (Triangle(t, s) - t) * (1 - std::fabs(2 * t - 1));
  }
  return t;
}

float Evaluate(const EaseSettings& settings, float t) {
  // A sampled curve wins over an animation curve when both are set.
  if (settings.ease == Ease::Curve && settings.curve) return settings.curve->Evaluate(std::clamp(t, 0.f, 1.f));
  if (settings.ease == Ease::Curve && settings.animationCurve && settings.animationCurve->length() > 0) {
    // With a last key at 2 seconds, t = 0.25 reads the curve at 0.5.
    const float end = settings.animationCurve->keys().back().time;
    return settings.animationCurve->Evaluate(std::clamp(t, 0.f, 1.f) * end);
  }
  return Evaluate(settings.ease, t, settings.overshoot, settings.period);
}

}  // namespace engine::tween
