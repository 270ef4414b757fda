#pragma once
// The leaderboard service's reply records, seen through their read-only interfaces. Only the score
// reply's rank exists so far; the rest comes with the leaderboard records.
#include <cstdint>

namespace TSL::Leaderboard::Data {

class ISubmitScore {
 public:
  virtual ~ISubmitScore() = default;
  // The player's rank after the submission.
  virtual std::int64_t Rank() const = 0;
};

}  // namespace TSL::Leaderboard::Data
