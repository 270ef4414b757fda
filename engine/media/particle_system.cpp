/*
 * Simulates short-lived particles in world space. Play resets the clock, the rate's remainder and
 * the random seed; Update first ages and moves what is alive, then, while the play lasts, emits
 * the burst and the rate's share through Emit. Because moving comes before the playing check,
 * particles outlive their play, while disabling drops them at once.
 */
#include "engine/media/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// FNV-1a over the name's bytes, with the salt mixed into the start so that another play count
// gives another seed.
std::uint32_t Hash(const std::string& s, int salt) {
  std::uint32_t h = 2166136261u ^ static_cast<std::uint32_t>(salt);
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// A direction at most `spread` degrees off `axis`, evenly over that cap (or that arc, when flat).
Vector3 Direction(Random& r, Vector3 axis, float spread, bool flat) {
  axis = axis.sqrMagnitude() > 1e-8f ? axis.normalized() : Vector3::up();
  const float maxAngle = Mathf::Clamp(spread, 0.f, 180.f) * Mathf::Deg2Rad;
  if (flat) {
    const float a = std::atan2(axis.y, axis.x) + r.Range(-maxAngle, maxAngle);
    return {std::cos(a), std::sin(a), 0};
  }
  const float cosMax = std::cos(maxAngle);
  // Equal slices of height on a sphere have equal area, so an even z gives an even spread over the
  // cap; an even angle would crowd the axis. At 90 degrees cosMax is 0 and z covers 0 to 1, half
  // the sphere.
  const float z = r.Range(cosMax, 1.f);
  const float phi = r.Range(0.f, 2 * Mathf::PI);
  const float s = std::sqrt(std::max(0.f, 1 - z * z));
  Vector3 local{s * std::cos(phi), s * std::sin(phi), z};
  return Quaternion::LookRotation(axis, std::fabs(axis.y) > 0.99f ? Vector3::forward() : Vector3::up()) * local;
}
}  // namespace

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = p.life > 0 ? Mathf::Clamp01(p.age / p.life) : 1.f;
  // A ratio, since p.size already holds the world scale: from 0.2 to 0.1 it is 0.5, so a particle
  // at half its life has 0.75 of its size.
  const float end = startSize > 0 ? endSize / startSize : 1.f;
  return p.size * Mathf::Lerp(1.f, end, t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color c = p.color;
  const float left = p.life > 0 ? 1 - p.age / p.life : 0.f;
  if (fadeOut > 0 && left < fadeOut) c.a *= Mathf::Clamp01(left / fadeOut);
  return c;
}

void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = world().time();
  ++playCount_;
  owed_ = 0;
  random_.Seed(Hash(gameObject()->name(), playCount_));
  burstDue_ = true;
  if (startDelay <= 0) EmitBurst();
  // A child's own Play goes on to its children, so the descent ends at a child without an active
  // system.
  const Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (auto* child = t->GetChild(i)->GetComponent<ParticleSystem>(); child && child->isActiveAndEnabled()) child->Play();
}

void ParticleSystem::EmitBurst() {
  burstDue_ = false;
  Emit(burst);
}

bool ParticleSystem::isPlaying() const {
  if (!playing_ || !isActiveAndEnabled()) return false;
  return loop || world().time() - startedAt_ < static_cast<double>(duration);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  burstDue_ = false;
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (sprite.empty() || count <= 0) return;
  const Transform* t = transform();
  const float scale = std::fabs(t->lossyScale().x);
  const Vector3 origin = t->position();
  const Vector3 axis = t->rotation() * direction;
  // Can come out negative when maxParticles was lowered during play; the loop then does nothing.
  count = std::min(count, std::max(0, maxParticles) - static_cast<int>(particles_.size()));
  for (int i = 0; i < count; ++i) {
    Particle p;
    const Vector3 dir = Direction(random_, axis, spreadAngle, flat);
    p.position = origin + (emitRadius > 0 ? Direction(random_, axis, 180, flat) * (random_.Range(0.f, emitRadius) * scale)
                                          : Vector3::zero());
    p.velocity = dir * (speed * scale * (1 + random_.Range(-speedSpread, speedSpread)));
    // The floor keeps the life above zero even when the spread exceeds 1.
    p.life = std::max(0.01f, lifetime * (1 + random_.Range(-lifetimeSpread, lifetimeSpread)));
    p.size = startSize * scale;
    // A system that does not spin shows its particles upright.
    p.rotation = spin != 0 ? random_.Range(0.f, 360.f) : 0.f;
    p.spin = spin != 0 ? random_.Range(-spin, spin) : 0.f;
    p.color = colors.empty() ? Color::white() : colors[static_cast<std::size_t>(random_.Range(0, static_cast<int>(colors.size())))];
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  const float dt = world().deltaTime();
  if (dt <= 0) return;
  const float scale = std::fabs(transform()->lossyScale().x);
  // Clamped so that a long frame stops a particle instead of reversing it: drag 2 over 0.6 s would
  // give -0.2.
  const float keep = drag > 0 ? std::max(0.f, 1 - drag * dt) : 1.f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * (scale * dt)) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!isPlaying()) return;
  const double played = world().time() - startedAt_;
  if (played < static_cast<double>(startDelay)) return;
  if (burstDue_) EmitBurst();
  if (rate > 0) {
    // The fraction carries over between frames: at rate 10, a frame of 0.016 s adds 0.16, the
    // seventh reaches 1.12, emits one and keeps 0.12.
    owed_ += rate * dt;
    const int now = static_cast<int>(owed_);
    owed_ -= static_cast<float>(now);
    Emit(now);
  }
}

}  // namespace engine
