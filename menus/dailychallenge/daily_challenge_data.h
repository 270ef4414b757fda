#pragma once
// The daily challenge's records as they come in JSON: the built-in level list and the three reward
// tables of the remote configuration. Every key is a field name, an absent key keeps the default
// below, unknown keys are ignored.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One letter grid. The same levels serve every month: a date plays the level of its day.
struct leveldata {
  struct size {
    std::int32_t rows = 0;  // cells per line
    std::int32_t col = 0;   // lines; grids are square, so equal to rows

    template <class Io, class Self>
    static void Fields(Io& io, Self& self) {
      io.Field("rows", self.rows);
      io.Field("col", self.col);
    }
    friend bool operator==(const size&, const size&) = default;
  };
  // Carried in the file; stars and coins come from the remote reward tables.
  struct reward {
    std::int32_t reward1 = 0;
    std::int32_t reward2 = 0;
    std::int32_t reward3 = 0;

    template <class Io, class Self>
    static void Fields(Io& io, Self& self) {
      io.Field("reward1", self.reward1);
      io.Field("reward2", self.reward2);
      io.Field("reward3", self.reward3);
    }
    friend bool operator==(const reward&, const reward&) = default;
  };

  std::string Level;  // day of the month, "1" to "31", no leading zero
  // The data members hide the nested type names; name the types as `struct leveldata::size`.
  leveldata::size size;
  std::string alphabets;  // grid letters row by row from the top left, one per entry, separated by ","
  std::int32_t numofwords = 0;  // carried; nothing reads it
  leveldata::reward reward;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("Level", self.Level);
    io.Field("size", self.size);
    io.Field("alphabets", self.alphabets);
    io.Field("numofwords", self.numofwords);
    io.Field("reward", self.reward);
  }
  friend bool operator==(const leveldata&, const leveldata&) = default;
};

struct LevelDataInfo {
  std::vector<::leveldata> leveldata;  // in file order

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leveldata", self.leveldata);
  }
  friend bool operator==(const LevelDataInfo&, const LevelDataInfo&) = default;
};

// One star of a board: `no` words found earn it; an interstitial follows it when `is_ad_enabled`
// reads as true.
struct SingleDCReward {
  std::int32_t no = 0;
  std::string is_ad_enabled;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("no", self.no);
    io.Field("is_ad_enabled", self.is_ad_enabled);
  }
  friend bool operator==(const SingleDCReward&, const SingleDCReward&) = default;
};

// Remote "dc_game_rewardsNew": the three stars in increasing `no`; the third is the win.
struct DCGameRewards {
  std::vector<SingleDCReward> rewards;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("rewards", self.rewards);
  }
  friend bool operator==(const DCGameRewards&, const DCGameRewards&) = default;
};

// Remote "dc_game_coins": the coins for 0, 1, 2 and 3 stars.
struct DCGameCoins {
  std::vector<std::int32_t> rewards;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("rewards", self.rewards);
  }
  friend bool operator==(const DCGameCoins&, const DCGameCoins&) = default;
};

// A monthly reward: `coin` coins once `target` stars are collected in one month.
struct DCCalendarRewardInfo {
  std::int32_t target = 0;
  std::int32_t coin = 0;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("target", self.target);
    io.Field("coin", self.coin);
  }
  friend bool operator==(const DCCalendarRewardInfo&, const DCCalendarRewardInfo&) = default;
};

// Remote "dc_calendar_rewadrds": at least three rewards in increasing `target`; the calendar shows
// the first three.
struct DCCalendarRewards {
  std::vector<DCCalendarRewardInfo> rewards;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("rewards", self.rewards);
  }
  friend bool operator==(const DCCalendarRewards&, const DCCalendarRewards&) = default;
};

// One played date's best result: its date text (see DateText) and stars, 0 to 3.
struct CompletedChallenge {
  std::string date;
  std::int32_t stars = 0;

  CompletedChallenge() = default;
  CompletedChallenge(std::string date_, std::int32_t stars_) : date(std::move(date_)), stars(stars_) {}
  friend bool operator==(const CompletedChallenge&, const CompletedChallenge&) = default;
};

namespace dailychallenge {

inline constexpr int kGridSide = 4;
inline constexpr int kGridCells = kGridSide * kGridSide;
inline constexpr std::size_t kMaxLevelTextBytes = 1u << 20;

// Year, month and day without leading zeros: 2024-3-7. The date's stored key and `gameplayDate`.
std::string DateText(int year, int month, int day);

// An ad flag: "true" in any case, blanks around it allowed.
bool IsTrueText(std::string_view text);

// The shape the board relies on: three stars in strictly increasing `no` from 1; four coin
// amounts; at least three monthly rewards in strictly increasing `target` from 1. False with the
// reason otherwise.
bool CheckShape(const DCGameRewards& rewards, std::string& why);
bool CheckShape(const DCGameCoins& coins, std::string& why);
bool CheckShape(const DCCalendarRewards& rewards, std::string& why);

// Reads the level list (the built-in text; at most kMaxLevelTextBytes). False with the reason.
bool ReadLevelList(std::string_view text, LevelDataInfo& out, std::string& error);

// The 16 letters of a 4 × 4 level, lower-cased, row by row. False with the reason when the level
// is not a 4 × 4 grid of 16 single letters a to z (either case) separated by ",".
bool LevelLetters(const leveldata& level, std::array<std::string, kGridCells>& letters, std::string& why);

}  // namespace dailychallenge
