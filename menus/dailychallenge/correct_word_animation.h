#pragma once
// CorrectWordAnimation: the star-fly effect of a found word. Its small stars leave one by one,
// 0.1 s apart, each moving to the end point and shrinking to nothing over the given time; a second
// after the last one left the effect destroys itself. One effect is made per found word.
#include <vector>

#include "engine/core/engine.h"

class CorrectWordAnimation : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> starList;

  static constexpr float kStarGap = 0.1f;
  static constexpr float kLinger = 1.f;

  // `end` is a world position.
  void StartAnim(engine::Vector3 end, float duration);

 private:
  engine::Routine Fly(engine::Vector3 end, float duration);
};
