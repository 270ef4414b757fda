#pragma once
// TextAnimations: runs a number on a label from one value to another over a time, one step per
// frame. Each count is described by a record the caller gets back (and may stop with Kill).
#include <cstdint>
#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "shell/core/singleton.h"

struct IntAnimation {
  IntAnimation(engine::ui::Text* label, std::int32_t start, std::int32_t end, float duration_)
      : textObj(label), startValue(start), endValue(end), duration(duration_), currentValue(start) {}

  engine::Ref<engine::ui::Text> textObj;
  std::int32_t startValue;
  std::int32_t endValue;
  float duration;
  std::int32_t currentValue;
  bool completed = false;
  float timer = 0;
  engine::RoutineHandle animationRoutine;
};

struct ULongAnimation {
  ULongAnimation(engine::ui::Text* label, std::uint64_t start, std::uint64_t end, float duration_)
      : textObj(label), startValue(start), endValue(end), duration(duration_), currentValue(start) {}

  engine::Ref<engine::ui::Text> textObj;
  std::uint64_t startValue;
  std::uint64_t endValue;
  float duration;
  std::uint64_t currentValue;
  bool completed = false;
  float timer = 0;
  engine::RoutineHandle animationRoutine;
};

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
  engine::Routine CountInt(std::shared_ptr<IntAnimation> r);
  engine::Routine CountULong(std::shared_ptr<ULongAnimation> r);
};
