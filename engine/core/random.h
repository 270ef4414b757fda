#pragma once
// The world's one random source. Tests inject a seed or a source of their own.
#include <cstdint>
#include <functional>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : gen_(seed) {}
  void Seed(std::uint32_t seed) {
    gen_.seed(seed);
    source_ = nullptr;
  }
  // Replaces the generator with a source of raw 32-bit values (nullptr restores it).
  void SetSource(std::function<std::uint32_t()> source) { source_ = std::move(source); }

  std::uint32_t NextU32() { return source_ ? source_() : static_cast<std::uint32_t>(gen_()); }
  // Integer in [min, max): the top is excluded; max <= min gives min.
  int Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextU32() % span));
  }
  // Float in [min, max]: both ends included.
  float Range(float min, float max) { return min + (max - min) * value(); }
  // Float in [0, 1], both ends included.
  float value() { return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0); }

 private:
  std::mt19937 gen_;
  std::function<std::uint32_t()> source_;
};

}  // namespace engine
