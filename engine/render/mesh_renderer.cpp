#include "engine/render/mesh_renderer.h"

namespace engine::render {

void MeshRenderer::SetMaterial(std::shared_ptr<const Material> m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials.front() = std::move(m);
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<const Material>> m) { sharedMaterials = std::move(m); }

void MeshRenderer::AppendTriangles(std::vector<WorldTriangle>& out) const {
  const std::size_t first = out.size();
  MeshShape::AppendTriangles(out);
  if (const Material* m = material())
    for (std::size_t i = first; i < out.size(); ++i) out[i].color = m->color;
}

}  // namespace engine::render
