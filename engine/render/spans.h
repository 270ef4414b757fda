#pragma once
// The pixels a flat triangle covers, as row spans in window pixels (origin upper left, y down):
// those whose centres lie inside it, on the upper and left edges included. Triangles that share an
// edge share no pixel along it and leave no gap, so a CPU can fill opaque ones as plain rows.
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

struct Span {
  int y = 0;
  int x = 0;
  int width = 0;
};

// Adds the spans of the triangle that lie within [0, width) x [0, height). A triangle with a
// coordinate that is not finite adds nothing.
void AppendSpans(Vector2 a, Vector2 b, Vector2 c, int width, int height, std::vector<Span>& out);

}  // namespace engine::render
