#pragma once
// OptionsContainer: the board of letter tiles under the answer row. For each question it makes one
// tile per letter of the word plus the wrong letters due, shuffles them (the world's random
// source; the tutorial's first question keeps its order), has the grid place them and slides them
// in. It keeps the tiles placed in the blanks in blank order, turns taps into selections and
// deselections, and does the board's part of the shuffle, the hint, the bull's-eye and the
// clearing after an answer (a correct race answer flies the tiles to the runner's track; in the
// endless mode they jump and vanish; a wrong answer sends them back).
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "race/data/level_data.h"

class GamePlay;
class Option;
class OptionsGridLayout;

class OptionsContainer : public engine::Component {
 public:
  static constexpr float kOffscreenX = 4000;  // where tiles are made and slide in from: past the widest screen

  std::string optionTemplate = "Gameplay/Option";
  engine::Ref<engine::Transform> bullsEyeEndTransform;  // the tiles a bull's-eye removes line up here
  float bullsEyeSpacing = 1;
  engine::Ref<GamePlay> gameplayUI;
  std::vector<engine::Ref<Option>> options;  // tiles on the board, in board order
  engine::Ref<OptionsGridLayout> optionsGrid;
  std::vector<engine::Ref<Option>> selectedOptions;  // tiles placed in the blanks, in blank order
  int currentIndex = 0;  // letters sent to the track so far this game

  void OnEnable() override;

  // Builds the tiles of a question and writes its `letterAvailable` (the word first, then the
  // wrong letters, before shuffling).
  void UpdateUI(WordData& data, GamePlay* session, float comingInDelay, bool showSpawnInAnimation);
  // Wrong letters due of `totalWC` candidates: the race's "wrongcount", the endless progression's
  // step (remote "t_progression"; unreadable, the built-in one), none in other modes.
  int GetWrongWordCount(int totalWC) const;
  void AddNewWords(const std::vector<std::string>& charactersArray, float delay, bool showSpawnInAnimation);
  engine::Routine UpdateGrid(float delay, bool animate, bool IsStart, bool moveToPosition);
  // A tap: deselects a placed tile and every one placed after it, or places a free tile while the
  // row has room. A tile tapped while the answer row is being rebuilt is ignored.
  void OnOptionSelected(Option* option, bool usingHint);
  // Every placed tile goes back; the selection is emptied.
  void DeleteSelectedOption();
  // The free tiles' letters change places among them; no tile moves.
  void ShuffleOptions();
  // Bull's-eye: the free tiles bearing no letter of the word leave the board and line up.
  void HighlightAllRightChar(const WordData& word);
  // Hint: the right start of the answer is imprinted, the rest goes back, and the next letter is
  // imprinted flying in from a free tile bearing it.
  void HintImplement(const WordData& word);
  // After an answer. Correct: the placed tiles leave the board (in a race they fly onto the
  // track's blocks). Wrong: they go back, and the positions whose letter was right are returned.
  std::vector<int> ClearSelectedOptions(bool correctAnswer, engine::Vector3 blockStartPosition,
                                        float singleBlockLength, float destroyDelay);
  // Yellow look and true when the tile bears one of the letters; red look and false otherwise.
  bool CheckIfOptionIsInAnswer(const std::vector<std::string>& charList, Option* option);
  // The first free tile bearing `letter` (case ignored), or nullptr.
  Option* GetOption(const std::string& letter) const;
  void ForceStoreOriginalPositions();
  int numberOfOptions() const { return static_cast<int>(options.size()); }

 private:
  bool IsSelected(const Option* option) const;
  // Deselects from position p on, as a tap on the tile there.
  void DeselectFrom(std::size_t p);
};
