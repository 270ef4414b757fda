#pragma once
// OptionsContainer: the board of letter tiles. Placeholder until the letter board is built: one
// tile per letter of the word plus the wrong letters due, in that order (not shuffled, not laid
// out, no animations), the selection kept in blank order, and the clearing after an answer.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "race/data/level_data.h"

class GamePlay;
class Option;

class OptionsContainer : public engine::Component {
 public:
  engine::Ref<GamePlay> gameplayUI;
  std::vector<engine::Ref<Option>> options;          // tiles on the board, in board order
  std::vector<engine::Ref<Option>> selectedOptions;  // tiles placed in the blanks, in blank order

  // Builds the tiles of a question and writes its `letterAvailable` (the word first, then the
  // wrong letters).
  void UpdateUI(WordData& data, GamePlay* session, float comingInDelay, bool showSpawnInAnimation);
  // A tap: deselects a placed tile and every one placed after it, or places a free tile while
  // the row has room.
  void OnOptionSelected(Option* option, bool usingHint);
  // Every placed tile goes back; the selection is emptied.
  void DeleteSelectedOption();
  // Placeholder: the free tiles' letters change places (not yet: the tiles keep their letters).
  void ShuffleOptions() {}
  // After an answer. Correct: the placed tiles leave the board (destroyed after destroyDelay).
  // Wrong: they go back, and the positions whose letter was right are returned in rising order.
  std::vector<int> ClearSelectedOptions(bool correctAnswer, engine::Vector3 blockStartPosition,
                                        float singleBlockLength, float destroyDelay);
  // The first free tile bearing `letter` (case ignored), or nullptr.
  Option* GetOption(const std::string& letter) const;
  void ForceStoreOriginalPositions();
  int numberOfOptions() const { return static_cast<int>(options.size()); }

 private:
  bool IsSelected(const Option* option) const;
};
