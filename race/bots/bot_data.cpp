/*
 * Checks bot data before a race uses it and describes the first problem found, tier by tier and
 * bot by bot.
 */
#include "race/bots/bot_data.h"

#include <cmath>

namespace {

std::string ChoicesProblem(const std::vector<BotProbabilityInfo>& choices) {
  // A single entry needs no probability, as the draw returns it directly. The total is cut to a
  // whole number as in the draw, so 0.9 counts as 0 and is refused.
  if (choices.empty()) return "no behaviour";
  if (choices.size() >= 2) {
    const std::vector<float>& p = choices.front().probability;
    if (p.size() < 2) return "probability needs a chance and a total";
    if (std::trunc(p[1]) < 1) return "probability total below 1";
  }
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].value.empty()) return std::string("[").append(std::to_string(i)).append("] has no value");
  return {};
}

}  // namespace

std::string BotData::Problem() const {
  const std::pair<const char*, const std::vector<BotInfo>*> tiers[] = {
      {"easyBots", &easyBots}, {"mediumBots", &mediumBots}, {"hardBots", &hardBots}};
  for (const auto& [name, tier] : tiers) {
    // A race takes three different descriptions from one tier.
    if (tier->size() < 3) return std::string(name) + ": fewer than three bots";
    for (std::size_t i = 0; i < tier->size(); ++i) {
      const BotInfo& bot = (*tier)[i];
      const std::string where = std::string(name) + "[" + std::to_string(i) + "].";
      if (std::string p = ChoicesProblem(bot.firstLetterBehaviour); !p.empty()) return where + "firstLetterBehaviour: " + p;
      if (std::string p = ChoicesProblem(bot.normalBehaviour); !p.empty()) return where + "normalBehaviour: " + p;
    }
  }
  return {};
}
