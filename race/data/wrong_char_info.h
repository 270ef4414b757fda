#pragma once
// The endless mode's wrong-letter progression (remote "t_progression"): steps of thresholds on the
// plain stored counter "SPLevelPlayed", in rising `lc`.
#include <cstdint>
#include <vector>

struct WrongCharClass {
  std::int32_t lc = 0;  // counter from which the step applies
  std::int32_t wc = 0;  // wrong letters offered from then on

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("lc", self.lc);
    io.Field("wc", self.wc);
  }
  friend bool operator==(const WrongCharClass&, const WrongCharClass&) = default;
};

struct WrongCharInfo {
  std::vector<WrongCharClass> wrongcount;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("wrongcount", self.wrongcount);
  }
  friend bool operator==(const WrongCharInfo&, const WrongCharInfo&) = default;
};

// Wrong letters an endless question offers at counter `played` when its `alphabets` holds
// `candidates` of them: the last step reached (in list order, up to the first `lc` above the
// counter) gives the count, capped by the candidates; none before the first step.
std::int32_t WrongLetterCount(const WrongCharInfo& info, std::int32_t played, std::int32_t candidates);

// The counter after one more solved endless word: one up while some step's `lc` is at least the
// counter, else unchanged (the default table stops at 51).
std::int32_t NextLevelPlayed(const WrongCharInfo& info, std::int32_t played);
