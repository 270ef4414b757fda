#pragma once
// BlankSpaceContainer: the answer row, one blank per letter of the word. Placeholder until the
// answer row is built: the blanks are made at once (no 0.15 s wait), imprints are only marked, and
// nothing is animated.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "race/data/level_data.h"

class BlankSpace : public engine::Component {
 public:
  engine::Ref<engine::Transform> fillPosition;  // where a placed tile lands
  bool IsImprinted = false;
  std::string imprint;  // the letter shown as an imprint (upper case)
};

class BlankSpaceContainer : public engine::Component {
 public:
  int spaceBuffer = 0;  // the blank the next placed tile goes to
  std::vector<engine::Ref<BlankSpace>> blanks;

  void UpdateUI(const WordData& data);
  // The blank at the cursor (the cursor moves on), or nullptr past the end of the row.
  BlankSpace* GetNextBlankSpace();
  // The word's letters at those positions become imprints.
  void CreateImprints(const std::vector<int>& correctLetters, const WordData& wordData);
  // Cursor back to the first blank; with clearImprints the imprints go too.
  void ClearAll(bool clearImprints);
};
