#pragma once
// What shows the particle system on its own object (engine/media/particle_system.h): in the 3D
// world each particle is its picture on a square turned to the camera (WorldParticles); on a canvas
// each is its picture, centred on the particle, in the UI's draw order at the renderer's place
// (UiParticles, a graphic that takes no taps). Sizes are the particles' own, in world units (for a
// canvas, screen pixels); each particle turns by its rotation.
#include <vector>

#include "engine/render/world_view.h"
#include "engine/ui/graphic.h"

namespace engine {
class ParticleSystem;
}

namespace engine::render {

class WorldParticles : public WorldDrawable {
 public:
  int layer = 2;

  // Squares facing along -z (what a camera looking along +z sees).
  void AppendTriangles(std::vector<WorldTriangle>& out) const override;
  void AppendSeenFrom(const CameraView& view, std::vector<WorldTriangle>& out) const override;

 private:
  void Append(Vector3 right, Vector3 up, std::vector<WorldTriangle>& out) const;
};

class UiParticles : public ui::Graphic {
 public:
  UiParticles() { raycastTarget = false; }
  const ParticleSystem* system() const;
};

}  // namespace engine::render
