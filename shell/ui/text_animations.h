#pragma once
// TextAnimations: runs a number on a label from one value to another over a time, one step per
// frame. Each count is described by a record the caller gets back (and may stop with Kill).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "shell/core/singleton.h"

// One running count of values of type T.
template <class T>
struct CountAnimation {
  CountAnimation(engine::ui::Text* label, T start, T end, float duration_)
      : textObj(label), startValue(start), endValue(end), duration(duration_), currentValue(start) {}

  engine::Ref<engine::ui::Text> textObj;
  T startValue;
  T endValue;
  float duration;
  T currentValue;
  bool completed = false;
  float timer = 0;
  engine::RoutineHandle animationRoutine;
};

using IntAnimation = CountAnimation<std::int32_t>;
using ULongAnimation = CountAnimation<std::uint64_t>;

class TextAnimations : public Singleton<TextAnimations> {
 public:
  // Counts up or down; the label shows the plain integer. The first step runs inside the call.
  std::shared_ptr<IntAnimation> DOInt(engine::ui::Text* obj, std::int32_t from, std::int32_t to, float duration);
  // Counts up only (a lower end shows at once); the label shows the integer with the culture's
  // thousands separator.
  std::shared_ptr<ULongAnimation> DOULong(engine::ui::Text* obj, std::uint64_t from, std::uint64_t to,
                                          float duration);
  // Stops a count where it is: the record keeps its value, not completed.
  void Kill(const engine::RoutineHandle& routine);

 private:
  template <class T>
  std::shared_ptr<CountAnimation<T>> Begin(engine::ui::Text* obj, T from, T to, float duration);
  template <class T>
  engine::Routine Count(std::shared_ptr<CountAnimation<T>> r);
  std::string Format(std::int32_t value) const;
  std::string Format(std::uint64_t value) const;
};
