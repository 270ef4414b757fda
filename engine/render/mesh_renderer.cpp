/*
 * Appends world triangles for meshes and text labels to a list the caller passes in. A mesh takes
 * its shape's triangles and recolours them with its first material; a label builds two triangles
 * from its anchor, transform and text, with a picture id from the world's WorldPictures.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine::render {

void MeshRenderer::SetMaterial(std::shared_ptr<const Material> m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials.front() = std::move(m);
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<const Material>> m) { sharedMaterials = std::move(m); }

void MeshRenderer::AppendTriangles(std::vector<WorldTriangle>& out) const {
  // The list may already hold other triangles, so only those added from here on are recoloured.
  const std::size_t first = out.size();
  MeshShape::AppendTriangles(out);
  if (const Material* m = material())
    for (std::size_t i = first; i < out.size(); ++i) out[i].color = m->color;
}

void TextMesh::AppendTriangles(std::vector<WorldTriangle>& out) const {
  // Written as a negation so that a NaN size is refused too.
  if (text.empty() || color.a <= 0 || !(characterSize > 0)) return;
  const float h = characterSize, w = h * TextAspect(text);
  // The anchor's point of the rectangle sits on the object.
  float left = -w / 2, bottom = -h / 2;
  switch (anchor) {
    // With h = 2 an upper anchor puts the text between y = -2 and y = 0, below the object's
    // origin.
    case Anchor::UpperLeft: left = 0, bottom = -h; break;
    case Anchor::UpperCenter: bottom = -h; break;
    case Anchor::MiddleLeft: left = 0; break;
    case Anchor::LowerCenter: bottom = 0; break;
    case Anchor::MiddleCenter: break;
  }
  const Transform* t = transform();
  const Vector3 pos = t->position(), scale = t->lossyScale();
  const Quaternion rot = t->rotation();
  auto at = [&](float x, float y) { return pos + rot * Vector3::Scale(scale, {x, y, 0}); };
  const Vector3 bl = at(left, bottom), tl = at(left, bottom + h), tr = at(left + w, bottom + h), br = at(left + w, bottom);
  const int picture = world().Extension<WorldPictures>().Id(WorldPicture::Kind::Text, text);
  // Both triangles share the diagonal from bl to tr. Picture coordinates run downwards, so the top
  // corners have y = 0.
  WorldTriangle a{bl, tl, tr, color, false, layer, picture, {Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}}, depthBias};
  WorldTriangle b{bl, tr, br, color, false, layer, picture, {Vector2{0, 1}, Vector2{1, 0}, Vector2{1, 1}}, depthBias};
  out.push_back(a);
  out.push_back(b);
}

}  // namespace engine::render
