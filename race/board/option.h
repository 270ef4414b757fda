#pragma once
// Option: one letter tile of the letter board. Placeholder until the board is built: it keeps its
// letter (upper case) and its board, passes a tap to the board and jumps where it is sent; the
// looks, the grid cell and the flights come with the board.
#include <string>

#include "engine/core/engine.h"

class OptionsContainer;

class Option : public engine::Component {
 public:
  engine::Ref<OptionsContainer> options;
  std::string letter;
  engine::Vector3 originalPosition;  // home: the world position of its cell

  void FillText(const std::string& text, OptionsContainer* board);
  // The tile's button: the board decides whether this selects or deselects it.
  void OnClicked();
  virtual void MoveToBlankSpace(engine::Vector3 pos, bool usingHint);
  virtual void MoveToOriginalPosition(bool changeColor);
  void ForceStoreOriginalPosition();
};
