#pragma once
// DailyChallengeContainer: a plain grid builder. When it starts it makes gridSize × gridSize
// copies of the cell template under itself, five to a row (whatever gridSize is), `cellSize`
// apart, rows going down. The board lays out its own grid and does not use it.
#include <string>

#include "engine/core/engine.h"

class DailyChallengeContainer : public engine::Component {
 public:
  std::string letterOption;  // the cell template
  int cellSize = 0;
  int gridSize = 0;

  static constexpr int kPerRow = 5;

  void Start() override;
};
