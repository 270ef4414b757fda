#include "race/data/wrong_char_info.h"

#include <algorithm>
#include <limits>

std::int32_t WrongLetterCount(const WrongCharInfo& info, std::int32_t played, std::int32_t candidates) {
  std::int32_t count = 0;
  for (const auto& step : info.wrongcount) {
    if (step.lc > played) break;
    count = std::min(step.wc, candidates);
  }
  // A negative step (a remote typo) offers none rather than a negative number of letters.
  return std::max(count, 0);
}

std::int32_t NextLevelPlayed(const WrongCharInfo& info, std::int32_t played) {
  if (played == std::numeric_limits<std::int32_t>::max()) return played;
  const bool below = std::any_of(info.wrongcount.begin(), info.wrongcount.end(),
                                 [&](const WrongCharClass& step) { return step.lc >= played; });
  return below ? played + 1 : played;
}
