#pragma once
// LeaderResult: one runner's row of a race result.
#include <cstdint>
#include <string>
#include <utility>

struct LeaderResult {
  std::string _playerId;
  std::string _name;
  std::int32_t _rank = 0;    // 1-based place
  std::int64_t _score = 0;   // race time in milliseconds
  std::int64_t _reward = 0;  // coins

  LeaderResult() = default;
  LeaderResult(std::string playerId, std::string name, std::int32_t rank, std::int64_t score, std::int64_t reward)
      : _playerId(std::move(playerId)), _name(std::move(name)), _rank(rank), _score(score), _reward(reward) {}
  bool operator==(const LeaderResult&) const = default;
};
