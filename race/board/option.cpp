#include "race/board/option.h"

#include "race/board/options_container.h"
#include "race/data/letters.h"

void Option::FillText(const std::string& text, OptionsContainer* board) {
  options = board;
  letter = letters::ToUpper(text);
}

void Option::OnClicked() {
  if (OptionsContainer* board = options.get()) board->OnOptionSelected(this, false);
}

void Option::MoveToBlankSpace(engine::Vector3 pos, bool) { transform()->SetPosition(pos); }

void Option::MoveToOriginalPosition(bool) { transform()->SetPosition(originalPosition); }

void Option::ForceStoreOriginalPosition() { originalPosition = transform()->position(); }
