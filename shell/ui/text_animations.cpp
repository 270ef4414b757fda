#include "shell/ui/text_animations.h"

#include <cstdlib>
#include <string>

#include "engine/platform/culture.h"

std::shared_ptr<IntAnimation> TextAnimations::DOInt(engine::ui::Text* obj, std::int32_t from, std::int32_t to,
                                                    float duration) {
  auto r = std::make_shared<IntAnimation>(obj, from, to, duration);
  r->animationRoutine = StartRoutine(CountInt(r));
  return r;
}

std::shared_ptr<ULongAnimation> TextAnimations::DOULong(engine::ui::Text* obj, std::uint64_t from, std::uint64_t to,
                                                        float duration) {
  auto r = std::make_shared<ULongAnimation>(obj, from, to, duration);
  r->animationRoutine = StartRoutine(CountULong(r));
  return r;
}

void TextAnimations::Kill(const engine::RoutineHandle& routine) { StopRoutine(routine); }

engine::Routine TextAnimations::CountInt(std::shared_ptr<IntAnimation> r) {
  auto write = [&r] {
    if (r->textObj) r->textObj->text = std::to_string(r->currentValue);
  };
  // In 64 bits: the span of two 32-bit values does not fit in 32.
  const std::int64_t start = r->startValue, end = r->endValue;
  const std::int64_t diff = std::llabs(end - start);
  const bool up = end >= start;
  for (;;) {
    bool reached = up ? r->currentValue >= r->endValue : r->currentValue <= r->endValue;
    if (reached || !(r->duration > 0)) {
      r->currentValue = r->endValue;
      write();
      r->completed = true;
      co_return;
    }
    r->timer += world().deltaTime();
    float k = r->timer / r->duration * static_cast<float>(diff);
    std::int64_t step = k >= static_cast<float>(diff) ? diff : static_cast<std::int64_t>(k);
    std::int64_t v = up ? std::min(start + step, end) : std::max(start - step, end);
    r->currentValue = static_cast<std::int32_t>(v);
    write();
    co_await engine::NextFrame{};
  }
}

engine::Routine TextAnimations::CountULong(std::shared_ptr<ULongAnimation> r) {
  auto write = [this, &r] {
    if (r->textObj) r->textObj->text = world().Extension<engine::Culture>().FormatN0(r->currentValue);
  };
  const std::uint64_t diff = r->endValue - r->startValue;  // wraps when going down; never used then
  for (;;) {
    if (r->currentValue >= r->endValue || !(r->duration > 0)) {
      r->currentValue = r->endValue;
      write();
      r->completed = true;
      co_return;
    }
    r->timer += world().deltaTime();
    float k = r->timer / r->duration * static_cast<float>(static_cast<double>(diff));
    std::uint64_t step = k >= static_cast<float>(diff) ? diff : static_cast<std::uint64_t>(k);
    std::uint64_t v = r->startValue + step;
    r->currentValue = v > r->endValue || v < r->startValue ? r->endValue : v;
    write();
    co_await engine::NextFrame{};
  }
}
