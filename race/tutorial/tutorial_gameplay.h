#pragma once
// TutorialGameplay: the guided overlay of the tutorial race. The overlay covers the game screen and
// takes its taps; a raised object (a canvas layer of its own, sorting order 1, with its own
// raycaster) draws above it and can be tapped; at the level's end every raised object is lowered
// again, so the screens that follow take the taps. The first word is solved freely under two glows;
// the second is guided tap by tap: the bull's-eye, the hint (unless the player met it on the first
// word) and the tiles "l", "a", "c", "e". The opponents run by script.
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui
class GamePlay;

class TutorialGameplay : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gameplayMainContent;
  engine::Ref<engine::GameObject> tutorialTitle;
  engine::Ref<engine::GameObject> tutorialContent;
  engine::Ref<engine::ui::Text> tutorialTitleText;
  engine::Ref<engine::ui::Text> tutorialText;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::ui::CanvasGroup> optionsGlow;
  engine::tween::Tween optionsGlowTween;
  engine::Ref<engine::ui::CanvasGroup> goFastGlow;
  engine::tween::Tween goFastScaleTween;
  engine::Ref<GamePlay> gameplay;
  int answered = 0;  // tutorial words solved so far
  int wrongAttempts = 0;
  bool waitingForInput = false;

  static constexpr const char* kBullsEyeText = "Tap the Bullseye powerup to see what happens";
  static constexpr const char* kHintText = "Tap the Hint powerup to get an hint";
  static constexpr const char* kFinishText = "Finish the word to Win!!";
  static constexpr const char* kNiceText = "Nice!!!";
  static constexpr const char* kDoneText = "Great! You are now ready to beat the  World!";
  static constexpr const char* kTimeUpText = "TIME UP! Try Again.";

  void OnEnable() override;
  void Initialize(GamePlay* _gameplay);
  void OnLoadQuestion(float optionsComingInDelay);
  void OnCorrectAnswer();
  void OnWrongAnswer();
  void OnLevelComplete(bool completed);
  engine::Routine ChangeText(float delay, std::string text);
  // Raised: drawn above the overlay and tappable; lowered: back under it. Lowering an object that
  // is not raised changes nothing.
  static void ToggleInteractable(engine::GameObject* obj, bool value);
  // The hand points at `obj`: from below it, or from above where the screen ends below it.
  void ShowHand(engine::GameObject* obj, bool value);
  void OnInputReceived() { waitingForInput = false; }
  void MakeOpponentRandomMovement(const std::string& word, bool lastWord);

 private:
  engine::Routine GuidedSteps(float optionsComingInDelay);
  engine::Routine WrongAnswerRoutine();
  engine::Routine CompletionRoutine();
  engine::Routine MoveOpponent(float delay, int track, std::string word, bool lastWord);
  // Waits for one raise of the tap event of `source` (picked by `event`); ends early when the
  // source is gone.
  template <class T>
  engine::Routine WaitForTap(engine::Ref<T> source, engine::Event<> T::*event);
  void SetText(const std::string& text);
  std::string WordAt(int index) const;
  void PlaceHandPicture();
  engine::Vector2 handOffset_;  // the picture's place below the point, as built
  bool handOffsetKept_ = false;
};
