#pragma once
// OptionsGridLayout: lays the letter tiles of the board out in rows and columns inside the board's
// rectangle. The rows and columns follow the tile count by the fit type, the cell size follows the
// rectangle, spacing and padding (when fitting and positive), a partial last line may be nudged by
// half a cell, and the block is aligned by the child alignment. The engine's automatic passes
// place nothing: tiles are placed only by UpdateGridLayout, and animating tiles are left out.
// A fixed count of 0 rows or columns is read as 1.
#include "engine/core/math.h"
#include "engine/ui/layout.h"

class OptionsGridLayout : public engine::ui::ManualLayoutGroup {
 public:
  enum class Alignment { Horizontal = 0, Vertical = 1 };
  enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4, FixedBoth = 5 };

  Alignment alignment = Alignment::Horizontal;
  FitType fitType = FitType::Uniform;
  int columns = 0;
  int rows = 0;
  engine::Vector2 spacing;
  engine::Vector2 cellSize{100, 100};
  bool fitX = false;
  bool fitY = false;
  bool NudgeLastItemsOver = false;

  void UpdateGridLayout(bool moveToPosition, bool animate);
};
