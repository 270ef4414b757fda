#pragma once
// BlankSpaceContainer: the answer row, one BlankSpace per letter of the current word, made from
// the blank template 0.15 s after each UpdateUI (all at once). It hands the next blank to a placed
// tile through its cursor and shows imprints: the word's letter printed into a blank, at once (the
// right letters of a wrong answer, the right start of a hinted answer) or flying in from a tile
// (the letter a hint reveals). Once every blank has an imprint it greys out the hint button.
// While the row is being rebuilt there is no next blank: a tile placed then is refused. A word
// whose blanks (with the row's spacing) are wider than the row is shown on a row scaled to fit.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "race/data/level_data.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

class BlankSpace : public engine::Component {
 public:
  engine::Ref<engine::GameObject> dashedBG;   // the outline shown while there is no imprint
  engine::Ref<engine::GameObject> imprintBG;  // the imprint, holding its letter
  engine::Ref<engine::ui::CanvasGroup> imprintCanvasGroup;
  engine::Ref<engine::GameObject> trailPS;  // shown while an imprint flies in
  engine::Ref<engine::ui::Text> letterText;
  engine::Ref<engine::Transform> fillPosition;  // where a placed tile lands
  bool IsImprinted = false;
  engine::RoutineHandle trailDisableRoutine;

  void OnEnable() override { IsImprinted = false; }

  // Shows `letter` (upper case) as the imprint, flying in from the first child of `fromTransform`
  // when animated. A blank that has an imprint keeps it.
  void SetLetter(const std::string& letter, bool animate, engine::Transform* fromTransform);
  void ClearImprint();
  bool CheckIfImprinted() const { return IsImprinted; }
  void ToggleTrailEffect(bool value);
  // The letter its imprint shows (empty without one).
  std::string imprint() const;
};

class BlankSpaceContainer : public engine::Component {
 public:
  std::string blankTemplate = "Gameplay/BlankSpace";
  int spaceBuffer = 0;  // the blank the next placed tile goes to
  std::vector<engine::Ref<BlankSpace>> blanks;

  static constexpr float kRebuildDelay = 0.15f;

  // Destroys the row and builds the word's blanks 0.15 s later.
  void UpdateUI(const WordData& data);
  // The blank at the cursor (the cursor moves on); nullptr while the row is being rebuilt or
  // past its end.
  BlankSpace* GetNextBlankSpace();
  // True from UpdateUI until its blanks exist.
  bool rebuilding() const { return static_cast<bool>(rebuild_); }
  void ClearSpace(int index) { spaceBuffer = index; }
  int NumberOfBlankSpace() const { return static_cast<int>(blanks.size()); }
  // The word's letters at those positions become imprints, without animation.
  void CreateImprints(const std::vector<int>& correctLetters, const WordData& wordData);
  void CreateImprints(int index, const WordData& wordData);
  // Greys out the hint button once every blank has an imprint.
  void CheckIfAllAreImprinted();
  // Imprints the first blank without one, flying in from the tile `fromTransform`.
  void SetNextImprint(const WordData& wordData, engine::Transform* fromTransform);
  // The word's letter at the first blank without an imprint; empty when every blank has one.
  std::string GetNextImprintLetter(const WordData& word) const;
  // Cursor back to the first blank; with clearImprints the imprints go too.
  void ClearAll(bool clearImprints);

 private:
  engine::Routine UpdateBlankSpace(WordData data);
  void FitRow();
  void Imprint(std::size_t k, const std::vector<std::string>& word, bool animate, engine::Transform* from);

  engine::RoutineHandle rebuild_;
  float fitWidth_ = 0;  // the row's own width, before any word widened it
};
