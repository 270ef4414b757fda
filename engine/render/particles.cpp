/*
 * Draws each particle of the ParticleSystem on the same object as a square of two triangles. Both
 * public ways in share Append and differ only in the axes they pass: the world's right and up, or
 * those of the camera's rotation, which turn the square to the viewer.
 */
#include "engine/render/particles.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/media/particle_system.h"

namespace engine::render {

void WorldParticles::AppendTriangles(std::vector<WorldTriangle>& out) const { Append(Vector3::right(), Vector3::up(), out); }

void WorldParticles::AppendSeenFrom(const CameraView& view, std::vector<WorldTriangle>& out) const {
  Append(view.rotation * Vector3::right(), view.rotation * Vector3::up(), out);
}

void WorldParticles::Append(Vector3 right, Vector3 up, std::vector<WorldTriangle>& out) const {
  const auto* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->particles().empty() || ps->sprite.empty()) return;
  const int picture = world().Extension<WorldPictures>().Id(WorldPicture::Kind::Sprite, ps->sprite);
  for (const ParticleSystem::Particle& p : ps->particles()) {
    const Color c = ps->ColorOf(p);
    // Nearly transparent particles add no triangles.
    if (c.a <= 1.f / 256.f) continue;
    const float half = ps->SizeOf(p) * 0.5f;
    const float a = p.rotation * Mathf::Deg2Rad;
    // The two axes turned by the particle's angle, each half a side long. At 90 degrees r points
    // along up and u along minus right, a quarter turn counterclockwise.
    const Vector3 r = (right * std::cos(a) + up * std::sin(a)) * half;
    const Vector3 u = (up * std::cos(a) - right * std::sin(a)) * half;
    const Vector3 bl = p.position - r - u, tl = p.position - r + u, tr = p.position + r + u, br = p.position + r - u;
    out.push_back({bl, tl, tr, c, true, layer, picture, {Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}}, 0});
    out.push_back({bl, tr, br, c, true, layer, picture, {Vector2{0, 1}, Vector2{1, 0}, Vector2{1, 1}}, 0});
  }
}

const ParticleSystem* UiParticles::system() const { return GetComponent<ParticleSystem>(); }

}  // namespace engine::render
