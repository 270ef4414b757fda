#pragma once
// The daily bonus table as the remote configuration gives it ("daily_bonus"): the days of one
// cycle in order, each with coins and power-ups. Absent keys keep the defaults below; unknown keys
// are ignored.
#include <cstdint>
#include <string>
#include <vector>

// A power-up of a day: the power-up manager's key and how many.
struct powerups {
  std::string name;  // "hintPower" or "bullPower"
  std::int32_t count = 0;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("name", self.name);
    io.Field("count", self.count);
  }
  friend bool operator==(const powerups&, const powerups&) = default;
};

// One day of the cycle.
struct bonus {
  std::int32_t day = 0;    // the number its card shows
  std::int32_t coins = 0;  // 0: none
  // The member hides the type's name; name the type as `::powerups`.
  std::vector<::powerups> powerups;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("day", self.day);
    io.Field("coins", self.coins);
    io.Field("powerups", self.powerups);
  }
  friend bool operator==(const bonus&, const bonus&) = default;
};

struct DailyBonusData {
  std::vector<::bonus> bonus;  // entry i is day i + 1 of the cycle

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("bonus", self.bonus);
  }
  friend bool operator==(const DailyBonusData&, const DailyBonusData&) = default;
};
