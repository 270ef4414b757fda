/*
 * Works out a grid for the tiles under this object and gives each its cell. It first picks the
 * rows and columns, then the cell size, then walks the children in order and computes an anchored
 * position for each. The move itself is left to the tile's SetNewPosition, which records the cell
 * as home even when moveToPosition is false. Rows, columns and cell size are members, so a fixed
 * fit type starts from the values already there.
 */
#include "race/board/options_grid_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "race/board/option.h"

namespace ui = engine::ui;

namespace {
int CeilDiv(float a, float b) { return static_cast<int>(std::ceil(a / b)); }
}  // namespace

void OptionsGridLayout::UpdateGridLayout(bool moveToPosition, bool animate) {
  std::vector<ui::RectTransform*> children;
  for (ui::RectTransform* child : rectChildren()) {
    // A tile in its final animation gets no cell, so the others close up. A child without an
    // Option still takes up a cell but is not moved.
    const Option* tile = child->gameObject()->GetComponent<Option>();
    if (!tile || !tile->IsAnimating) children.push_back(child);
  }
  const int n = static_cast<int>(children.size());
  // An empty grid would make the columns 0 and the divisions below meaningless.
  if (n == 0) return;
  const float count = static_cast<float>(n);

  switch (fitType) {
    case FitType::Width:
      fitX = fitY = true;
      // Five tiles give 3 columns and then 2 rows; Height gives 3 rows and 2 columns.
      rows = columns = static_cast<int>(std::ceil(std::sqrt(count)));
      rows = CeilDiv(count, static_cast<float>(columns));
      break;
    case FitType::Height:
      fitX = fitY = true;
      rows = columns = static_cast<int>(std::ceil(std::sqrt(count)));
      columns = CeilDiv(count, static_cast<float>(rows));
      break;
    case FitType::FixedRows:
      fitX = fitY = false;
      rows = std::max(rows, 1);
      columns = CeilDiv(count, static_cast<float>(rows));
      break;
    case FitType::FixedColumns:
      fitX = fitY = false;
      columns = std::max(columns, 1);
      rows = CeilDiv(count, static_cast<float>(columns));
      break;
    case FitType::FixedBoth:
      // The counts do not grow with the children: any beyond rows times columns run on past the
      // last line.
      fitX = fitY = false;
      rows = std::max(rows, 1);
      columns = std::max(columns, 1);
      break;
    case FitType::Uniform:
    default:
      fitX = fitY = true;
      rows = columns = static_cast<int>(std::ceil(std::sqrt(count)));
      rows = CeilDiv(count, static_cast<float>(columns));
      columns = CeilDiv(count, static_cast<float>(rows));
      break;
  }

  const engine::Rect r = rectTransform()->rect();
  const auto L = static_cast<float>(padding->left), R = static_cast<float>(padding->right);
  const auto T = static_cast<float>(padding->top), B = static_cast<float>(padding->bottom);
  const auto c = static_cast<float>(columns), rw = static_cast<float>(rows);
  // Width 100 with 4 columns, spacing 4 and padding 2 on both sides gives 25 - 3 - 0.5 - 0.5 = 21.
  const float cw = r.width / c - (spacing.x / c) * (c - 1) - L / c - R / c;
  const float ch = r.height / rw - (spacing.y / rw) * (rw - 1) - T / rw - B / rw;
  const bool horizontal = alignment == Alignment::Horizontal;
  const float candidateW = horizontal ? cw : ch, candidateH = horizontal ? ch : cw;
  // A rectangle too small for its gaps gives no positive size, and the former one is kept.
  if (fitX && candidateW > 0) cellSize.x = candidateW;
  if (fitY && candidateH > 0) cellSize.y = candidateH;

  // Turns the lines over so that the first is highest. Three rows of height 20 with spacing 5 get
  // y = 50, 25 and 0.
  const float base = cellSize.y * (rw - 1) + spacing.y * (rw - 1) + T;
  const int h = horizontal ? columns : rows;
  const engine::Vector2 S = rectTransform()->sizeDelta();
  const auto anchor = childAlignment.get();
  using ui::TextAnchor;
  const bool centreX = anchor == TextAnchor::UpperCenter || anchor == TextAnchor::MiddleCenter ||
                       anchor == TextAnchor::LowerCenter;
  const bool right = anchor == TextAnchor::UpperRight || anchor == TextAnchor::MiddleRight ||
                     anchor == TextAnchor::LowerRight;
  const bool centreY = anchor == TextAnchor::MiddleLeft || anchor == TextAnchor::MiddleCenter ||
                       anchor == TextAnchor::MiddleRight;
  const bool bottom = anchor == TextAnchor::LowerLeft || anchor == TextAnchor::LowerCenter ||
                      anchor == TextAnchor::LowerRight;

  for (int i = 0; i < n; ++i) {
    const int line = i / h, place = i % h;
    const float nudge = NudgeLastItemsOver && line == n / h ? (cellSize.x + L) / 2 : 0;
    const auto fp = static_cast<float>(place), fl = static_cast<float>(line);
    float x = nudge + spacing.x * fp + cellSize.x * fp + L;
    float y = base - (spacing.y * fl + cellSize.y * fl + T);
    // Adds half of the width left over; right and bottom alignment mirror the position instead, so
    // the first tile starts at that edge.
    if (centreX) x += (S.x + spacing.x + 2 * L - (spacing.x + cellSize.x + L) * c) / 2;
    if (right) x = S.x - x - cellSize.x;
    if (centreY) y += (S.y + spacing.y + 2 * T - (spacing.y + cellSize.y + T) * rw) / 2;
    if (bottom) y = S.y - y - cellSize.y;
    if (Option* tile = children[static_cast<std::size_t>(i)]->gameObject()->GetComponent<Option>())
      tile->SetNewPosition({x, y}, moveToPosition, animate);
  }
}
