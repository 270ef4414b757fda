#pragma once
// A mesh drawn with materials, and a 3D text label. Materials are shared values (a name and a
// colour); the presenter draws a MeshRenderer in its first material's colour, as a MeshShape.
// A TextMesh is its text on a rectangle in its object's x-y plane, read from its -z side: a line
// `characterSize` units high and TextAspect(text) times as wide, placed by its anchor.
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

class TextMesh : public WorldDrawable {
 public:
  enum class Anchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };
  std::string text;
  Color color = Color::white();
  int fontSize = 0;
  float characterSize = 1;
  Anchor anchor = Anchor::MiddleCenter;
  int layer = 0;
  float depthBias = 0;  // drawn as if this much nearer: a label lying on a face

  void AppendTriangles(std::vector<WorldTriangle>& out) const override;
};

}  // namespace engine::render
