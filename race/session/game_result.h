#pragma once
// How the tournament service judged a race for the player.
#include <cstdint>

enum class GameResult : std::int32_t { Won = 0, Lose = 1, Draw = 2 };
