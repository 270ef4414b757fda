#pragma once
// Flat shapes that stand in for art, as triangle fans in a rectangle's unit square (u right, v up,
// both 0..1), and the fill of a Filled image cut out of them.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine::render {

enum class Shape { Rect, Rounded, Circle, Pill };

// A closed fan is a convex polygon (drawn as a fan from its first rim point, so a rectangle is two
// triangles); an open one is a sweep around `centre` from its first rim point to its last.
struct Fan {
  Vector2 centre;
  std::vector<Vector2> rim;
  bool closed = true;

  // Triangles as corner triples, for tests and for the painter alike.
  template <class F>
  void ForEachTriangle(F&& f) const {
    if (rim.size() < 2) return;
    const std::size_t n = rim.size();
    if (closed)
      for (std::size_t i = 1; i + 1 < n; ++i) f(rim[0], rim[i], rim[i + 1]);
    else
      for (std::size_t i = 0; i + 1 < n; ++i) f(centre, rim[i], rim[i + 1]);
  }
  float Area() const;
};

// The shape's outline counter-clockwise in the unit square of a rectangle `width` x `height`
// pixels; `radius` (pixels) rounds a Rounded shape's corners.
std::vector<Vector2> ShapeOutline(Shape shape, float width, float height, float radius);

// The whole outline as a fan around the square's centre (every outline here is convex around it).
Fan WholeShape(const std::vector<Vector2>& outline);
// What a Filled image shows of the outline at `amount` (0..1).
Fan FilledShape(const std::vector<Vector2>& outline, ui::Image::FillMethod method, int origin, bool clockwise,
                float amount);

}  // namespace engine::render
