#include "engine/render/spans.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {
// An edge with its ends in one order whichever triangle it belongs to, so both triangles that
// share it work out the same crossings to the last bit.
struct Edge {
  Vector2 top, bottom;
  Edge(Vector2 p, Vector2 q) {
    bool pFirst = p.y < q.y || (p.y == q.y && p.x < q.x);
    top = pFirst ? p : q;
    bottom = pFirst ? q : p;
  }
  bool Crosses(float y) const { return top.y <= y && y < bottom.y; }
  float XAt(float y) const { return top.x + (y - top.y) * (bottom.x - top.x) / (bottom.y - top.y); }
};
}  // namespace

void AppendSpans(Vector2 a, Vector2 b, Vector2 c, int width, int height, std::vector<Span>& out) {
  for (Vector2 p : {a, b, c})
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  const Edge edges[3] = {{a, b}, {b, c}, {c, a}};
  const float yMin = std::min({a.y, b.y, c.y}), yMax = std::max({a.y, b.y, c.y});
  const int first = std::max(0, static_cast<int>(std::ceil(yMin - 0.5f)));
  const int last = std::min(height, static_cast<int>(std::ceil(yMax - 0.5f)));
  for (int y = first; y < last; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    float xs[3];
    int n = 0;
    for (const Edge& e : edges)
      if (e.Crosses(yc)) xs[n++] = e.XAt(yc);
    if (n < 2) continue;
    const float left = std::min(xs[0], xs[1]), right = std::max(xs[0], xs[1]);
    const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(right - 0.5f)));
    if (x1 > x0) out.push_back({y, x0, x1 - x0});
  }
}

}  // namespace engine::render
