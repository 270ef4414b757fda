#include "shell/ui/text_animations.h"

#include <type_traits>

#include "engine/platform/culture.h"

std::shared_ptr<IntAnimation> TextAnimations::DOInt(engine::ui::Text* obj, std::int32_t from, std::int32_t to,
                                                    float duration) {
  return Begin(obj, from, to, duration);
}

std::shared_ptr<ULongAnimation> TextAnimations::DOULong(engine::ui::Text* obj, std::uint64_t from, std::uint64_t to,
                                                        float duration) {
  return Begin(obj, from, to, duration);
}

void TextAnimations::Kill(const engine::RoutineHandle& routine) { StopRoutine(routine); }

std::string TextAnimations::Format(std::int32_t value) const { return std::to_string(value); }

std::string TextAnimations::Format(std::uint64_t value) const {
  return engine::ExtensionOf<engine::Culture>(world()).FormatN0(value);
}

template <class T>
std::shared_ptr<CountAnimation<T>> TextAnimations::Begin(engine::ui::Text* obj, T from, T to, float duration) {
  auto r = std::make_shared<CountAnimation<T>>(obj, from, to, duration);
  r->animationRoutine = StartRoutine(Count(r));
  return r;
}

template <class T>
engine::Routine TextAnimations::Count(std::shared_ptr<CountAnimation<T>> r) {
  auto write = [this, &r] {
    if (r->textObj) r->textObj->text = Format(r->currentValue);
  };
  // An unsigned count only goes up: a lower end is reached at the first step.
  const bool up = !std::is_signed_v<T> || r->endValue >= r->startValue;
  // The span in 64 unsigned bits: the distance of two 32-bit values does not fit in 32. Modular
  // arithmetic is exact here, and every value it gives lies between the two ends.
  const auto start = static_cast<std::uint64_t>(r->startValue);
  const auto end = static_cast<std::uint64_t>(r->endValue);
  const std::uint64_t diff = up ? end - start : start - end;
  const float span = static_cast<float>(static_cast<double>(diff));
  for (;;) {
    bool reached = up ? r->currentValue >= r->endValue : r->currentValue <= r->endValue;
    if (reached || !(r->duration > 0)) {
      r->currentValue = r->endValue;
      write();
      r->completed = true;
      co_return;
    }
    r->timer += engine::Time::deltaTime();
    float k = r->timer / r->duration * span;
    // Past the span (or past what 64 bits hold) is the end.
    std::uint64_t step = k >= span ? diff : static_cast<std::uint64_t>(k);
    if (step > diff) step = diff;
    r->currentValue = static_cast<T>(up ? start + step : start - step);
    write();
    co_await engine::NextFrame{};
  }
}
