#pragma once
// Option: one letter tile of the letter board, a button showing one letter (upper case). It keeps
// its home position (the world position of its grid cell), flies into a blank when selected and
// back home when deselected, shows one of four looks, and plays one of the two animations that end
// its life: the correct-answer jump (then, in a race, the flight onto a block of the runner's
// track) or the bull's-eye removal. While one of them runs it is animating, and the grid leaves it
// out.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/tween/ease.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class OptionsContainer;

class Option : public engine::Component {
 public:
  // Colours that select a look (any other one selects the normal look).
  static constexpr engine::Color kGreen{0, 1, 0, 1};
  static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
  static constexpr engine::Color kRed{1, 0, 0, 1};
  static constexpr engine::Color kNormal{0, 0, 0, 1};

  engine::Ref<engine::ui::Text> alphabetText;
  engine::Ref<engine::ui::Image> BGImage;
  engine::Ref<OptionsContainer> options;
  std::string letter;
  engine::Ref<engine::ui::RectTransform> rect;
  engine::Vector3 originalPosition;  // home: the world position of its cell
  std::string originalBGSprite;
  engine::Color originalTextColor = engine::Color::black();
  std::string greenBGSprite;
  engine::Color greenTextColor = engine::Color::white();
  std::string yellowBGSprite;
  engine::Color yellowTextColor = engine::Color::black();
  std::string redBGSprite;
  engine::Color redTextColor = engine::Color::white();
  // Eases of the flight's horizontal and vertical parts; none: the tweens' default.
  std::shared_ptr<const engine::tween::EaseCurve> xCurve, yCurve;
  engine::Ref<engine::GameObject> trailPS;
  engine::Ref<engine::GameObject> waveEffect;
  bool IsAnimating = false;
  bool bullsEyeUsed = false;
  engine::Event<> OnOptionClicked;
  engine::RoutineHandle trailDisableRoutine;
  engine::Vector3 targetPositionOffset;  // x and z move the flight's target

  void Start() override;

  void FillText(const std::string& text, OptionsContainer* board);
  void UpdateText(const std::string& text);
  // The tile's button: the board decides whether this selects or deselects it.
  void OnClicked();
  // Flies to `pos` in a blank and shrinks to fit it: to 0.75 of its size in a row of full size,
  // `rowScale` times that in a row scaled to fit a long word.
  void MoveToBlankSpace(engine::Vector3 pos, bool usingHint, float rowScale = 1);
  void ToggleTrailEffect(bool value);
  void BullsEyeUsed() { bullsEyeUsed = true; }
  // The tile's grid cell (an anchored position): recorded as home; moved there with moveToPosition.
  void SetNewPosition(engine::Vector2 position, bool moveToPosition, bool animate);
  void ForceStoreOriginalPosition();
  void MoveToOriginalPosition(bool changeColor);
  void ChangeColor(engine::Color color);
  void PlayCorrectOptionAnimation(float jumpDelay, float flyDelay, engine::Vector3 targetPosition, float destroyDelay);
  void PlayBullsEyeAnimation(engine::Vector3 targetPosition);

  // The final animations; the board starts them itself after marking the tile animating.
  engine::Routine CorrectAnimationRoutine(float jumpDelay, float flyDelay, engine::Vector3 targetPosition,
                                          float destroyDelay);
  engine::Routine BullsEyeDestroyRoutine(engine::Vector3 targetPosition);

  static constexpr const char* kBullsEyeEffect = "bullseyedestroy";

 private:
  engine::ui::RectTransform* Rect();
};
