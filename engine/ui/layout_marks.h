#pragma once
// The layout's marks, for the UI's own units: what changed, so the next layout pass looks at the
// controllers that read it and nothing else (see layout.h).
namespace engine::ui {

class RectTransform;

namespace detail {
// The layout sizes of `rt` may have changed, or its place among its parent's children: its own
// controllers and the ones above that read its sizes.
void MarkLayoutSizes(RectTransform& rt);
// The rectangle of `rt` may have changed size: as MarkLayoutSizes, and the children whose
// rectangles follow it.
void MarkRectResized(RectTransform& rt);
}  // namespace detail

}  // namespace engine::ui
