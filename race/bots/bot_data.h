#pragma once
// The bot data: three tiers of bot descriptions (easy for a player level up to 3, medium up to 7,
// hard above), each description with the behaviour choices for the first word and for the later
// ones. A behaviour waits a number of seconds ("valueType" "seconds") or a percentage of the
// player's time for the word (any other text); "value" is one number, or a range drawn uniformly
// between its first two. Of a choice list only the first two entries can be chosen: the first with
// the chance "probability"[0] out of the whole part of "probability"[1], read on the first entry.
#include <string>
#include <vector>

enum class BotProbabilityValueType { percentage = 0, seconds = 1 };

struct BotProbabilityInfo {
  std::vector<float> probability;  // [chance, total], read on a list's first entry only
  std::string valueType;
  std::vector<float> value;

  // "seconds" exactly (case-sensitive); anything else is a percentage.
  BotProbabilityValueType Kind() const {
    return valueType == "seconds" ? BotProbabilityValueType::seconds : BotProbabilityValueType::percentage;
  }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("probability", self.probability);
    io.Field("valueType", self.valueType);
    io.Field("value", self.value);
  }
};

struct BotInfo {
  std::vector<BotProbabilityInfo> firstLetterBehaviour;
  std::vector<BotProbabilityInfo> normalBehaviour;
  float maxWaitTime = 0;  // seconds: the player's assumed time for an unsolved word

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("firstLetterBehaviour", self.firstLetterBehaviour);
    io.Field("normalBehaviour", self.normalBehaviour);
    io.Field("maxWaitTime", self.maxWaitTime);
  }
};

struct BotData {
  std::vector<BotInfo> easyBots;
  std::vector<BotInfo> mediumBots;
  std::vector<BotInfo> hardBots;

  // The tier of a player level: up to 3 easy, up to 7 medium, else hard.
  std::vector<BotInfo>& Tier(int level) { return level <= 3 ? easyBots : level <= 7 ? mediumBots : hardBots; }

  // Empty when every tier can start a race (three or more bots, every choice list drawable, every
  // value list non-empty); else what is wrong, e.g. "mediumBots[1].normalBehaviour: probability
  // total below 1".
  std::string Problem() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("easyBots", self.easyBots);
    io.Field("mediumBots", self.mediumBots);
    io.Field("hardBots", self.hardBots);
  }
};
