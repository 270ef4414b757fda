#pragma once
// A mesh drawn with materials, and a 3D text label. Materials are shared values (a name and a
// colour); the presenter draws a MeshRenderer in its first material's colour, as a MeshShape.
// A TextMesh is data only: what a label in the world says and how.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/world_view.h"

namespace engine::render {

struct Material {
  std::string name;
  Color color = Color::white();
};

class MeshRenderer : public MeshShape {
 public:
  // The material slots; an empty slot draws in the shape's own colour.
  std::vector<std::shared_ptr<const Material>> sharedMaterials;

  const Material* material() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }
  // Fills the first slot.
  void SetMaterial(std::shared_ptr<const Material> m);
  void SetMaterials(std::vector<std::shared_ptr<const Material>> m);

  void AppendTriangles(std::vector<WorldTriangle>& out) const override;
};

class TextMesh : public Component {
 public:
  enum class Anchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };
  std::string text;
  Color color = Color::white();
  int fontSize = 0;
  float characterSize = 1;
  Anchor anchor = Anchor::MiddleCenter;
};

}  // namespace engine::render
