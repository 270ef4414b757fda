/*
 * Checks the daily challenge's data from three sides: the level list that ships with the program,
 * the reward records read from configuration text, and the best stars stored per date. JSON text
 * is parsed into typed records, and the tests then compare values, apply the shape rules the board
 * depends on, or expect an error naming the faulty element. Tests on the world fixture use the
 * built-in assets, the configuration or stored settings; the plain ones work on literals alone.
 * The star and coin records meet in the count of stars, zero to three, which selects an entry in
 * the coin list.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"
#include "engine/platform/assets.h"
#include "engine/platform/stored_settings.h"
#include "menus/dailychallenge/daily_challenge_data.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/shop/shop_data.h"
#include "shell/core/configurations.h"
#include "shell/manager/builtin_texts.h"
#include "tests/support/record_keys.h"
#include "tests/support/world_fixture.h"

namespace json = engine::json;

namespace {

using DailyChallengeData = testsupport::WorldTest;

TEST_F(DailyChallengeData, BuiltInLevelsAreSquareLetterGridsForDistinctDays) {
  const auto text = engine::Assets::ReadText(BuiltinTexts::kDailyChallengeData);
  ASSERT_TRUE(text.has_value());
  // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
  // print the offending keys.
  EXPECT_EQ(testsupport::UnknownKeys<LevelDataInfo>(*text), std::vector<std::string>{});
  const auto info = json::Parse<LevelDataInfo>(*text);
  // One level for each day of the month (the build checks each can be played to three stars).
  ASSERT_EQ(info.leveldata.size(), 31u);
  // With exactly 31 levels, no repeated day and the range checks below, the set must end up
  // holding 1 to 31 with no gap. None of these checks proves that by itself.
  std::set<std::string> days;
  for (const auto& level : info.leveldata) {
    SCOPED_TRACE(level.Level);
    // Matched as text against the calendar's day: "7", never "07".
    ASSERT_FALSE(level.Level.empty());
    EXPECT_NE(level.Level[0], '0');
    EXPECT_EQ(level.Level.find_first_not_of("0123456789"), std::string::npos);
    // Two digits at most also keeps the number well within what atoi can convert.
    EXPECT_LE(level.Level.size(), 2u);
    EXPECT_LE(std::atoi(level.Level.c_str()), 31);
    EXPECT_TRUE(days.insert(level.Level).second) << "two levels for one day";

    EXPECT_GT(level.size.rows, 0);
    EXPECT_EQ(level.size.col, level.size.rows);
    std::size_t letters = 0;
    // Letters sit at even indices and commas at odd ones, so "a,b,c" is read at 0, 2 and 4. A cell
    // of two letters fails the comma check. A 4 by 4 grid needs 16 letters, which is 31
    // characters, and one trailing comma would still pass.
    for (std::size_t i = 0; i < level.alphabets.size(); i += 2) {
      ++letters;
      // islower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
      // hence the cast.
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(level.alphabets[i]))) << level.alphabets;
      if (i + 1 < level.alphabets.size()) {
        EXPECT_EQ(level.alphabets[i + 1], ',') << level.alphabets;
      }
    }
    EXPECT_EQ(letters, static_cast<std::size_t>(level.size.rows * level.size.col)) << level.alphabets;
  }
}

TEST_F(DailyChallengeData, ConfigurationDefaultsReadIntoTheRewardRecords) {
  const Configurations* c = Configurations::Instance();
  // The ad flag stays text in the record; turning it into a yes or no is left to IsTrueText.
  EXPECT_EQ(json::Parse<DCGameRewards>(c->dailyChallengeRewards).rewards,
            (std::vector<SingleDCReward>{{4, "true"}, {10, "true"}, {25, "false"}}));
  // Four entries for zero to three stars: one star pays 40, three stars pay 200.
  EXPECT_EQ(json::Parse<DCGameCoins>(c->dailyChallengeCoinRewards).rewards, (std::vector<std::int32_t>{10, 40, 100, 200}));
  EXPECT_EQ(json::Parse<DCCalendarRewards>(c->dailyChallengeCalendarRewards).rewards,
            (std::vector<DCCalendarRewardInfo>{{30, 1000}, {50, 2000}, {70, 5000}}));
}

TEST(DailyChallengeRecords, AnAdFlagIsTrueOnlyForTheWordTrue) {
  struct Case {
    const char* text;
    bool on;
  };
  // Surrounding blanks, a line end and letter case are ignored, but the whole word must match:
  // "truee" rules out a mere prefix test, and "1" or "yes" do not count.
  for (const Case c : {Case{"true", true}, {"True", true}, {" true ", true}, {"TRUE\n", true}, {"false", false},
                       {"yes", false}, {"", false}, {"truee", false}, {"1", false}})
    EXPECT_EQ(dailychallenge::IsTrueText(c.text), c.on) << '"' << c.text << '"';
}

TEST(DailyChallengeRecords, ShapesTheBoardReliesOn) {
  std::string why;
  EXPECT_TRUE(dailychallenge::CheckShape(DCGameRewards{{{4, "true"}, {10, "true"}, {25, "false"}}}, why));
  EXPECT_FALSE(dailychallenge::CheckShape(DCGameRewards{{{4, "true"}, {10, "true"}}}, why));
  // 0, 10, 25 rises properly, so order is not what refuses it.
  EXPECT_FALSE(dailychallenge::CheckShape(DCGameRewards{{{0, ""}, {10, ""}, {25, ""}}}, why)) << "a star for no word";
  // Equal neighbours are refused too: the word counts must rise strictly, or two stars would
  // arrive with the same word.
  EXPECT_FALSE(dailychallenge::CheckShape(DCGameRewards{{{4, ""}, {4, ""}, {25, ""}}}, why));
  EXPECT_TRUE(dailychallenge::CheckShape(DCGameCoins{{10, 40, 100, 200}}, why));
  EXPECT_FALSE(dailychallenge::CheckShape(DCGameCoins{{10, 40, 100}}, why)) << "no coins for 3 stars";
  // The calendar list may be longer than three entries, unlike the default; two are too few, and
  // targets out of order are refused below.
  EXPECT_TRUE(dailychallenge::CheckShape(DCCalendarRewards{{{30, 1}, {50, 2}, {70, 3}, {90, 4}}}, why));
  EXPECT_FALSE(dailychallenge::CheckShape(DCCalendarRewards{{{30, 1}, {50, 2}}}, why));
  EXPECT_FALSE(dailychallenge::CheckShape(DCCalendarRewards{{{30, 1}, {70, 2}, {50, 3}}}, why));
}

TEST_F(DailyChallengeData, ADateKeepsItsBestStars) {
  // Month and day carry no leading zero. The text doubles as the settings key, so another format
  // would miss the stars already stored.
  EXPECT_EQ(dailychallenge::DateText(2025, 11, 5), "2025-11-5");
  struct Case {
    int first, second, stored;
  };
  // A fresh day per case, 2025-11-1 to 2025-11-4, keeps one case's stored best from leaking into
  // the next.
  int day = 1;
  // A better result replaces the old one, a worse one leaves it, and 7 is cut to the maximum of 3.
  // For zero stars the -1 default below matters: reading 0 shows that a value was really stored.
  for (const Case c : {Case{1, 3, 3}, {3, 1, 3}, {0, 0, 0}, {2, 7, 3}}) {
    const std::string date = dailychallenge::DateText(2025, 11, day++);
    DailyChallengeMainScreen::StoreBest({date, c.first});
    EXPECT_EQ(DailyChallengeMainScreen::StoreBest({date, c.second}), c.stored) << date;
    EXPECT_EQ(engine::PlayerPrefs::GetInt(date, -1), c.stored) << date;
  }
}

TEST(MenusRecords, FaultyTextFailsWithAJsonErrorThatNamesThePlace) {
  struct Case {
    const char* text;
    // Wrapping the parse in a function lets one table hold cases for different record types.
    std::function<void(std::string_view)> read;
    const char* where;
  };
  const auto shop = [](std::string_view t) { (void)json::Parse<ShopData>(t); };
  const auto levels = [](std::string_view t) { (void)json::Parse<LevelDataInfo>(t); };
  const auto stars = [](std::string_view t) { (void)json::Parse<DCGameRewards>(t); };
  const auto coins = [](std::string_view t) { (void)json::Parse<DCGameCoins>(t); };
  const auto calendar = [](std::string_view t) { (void)json::Parse<DCCalendarRewards>(t); };
  // Places are written as a path from the top, with list positions counted from zero: the 40.5
  // among the coins is the second entry, so it is reported as rewards[1].
  const Case cases[] = {
      {R"({"purchase_power": [{"powername": "hintPower", "price": "100"}]})", shop, "purchase_power[0].price"},
      {R"({"purchase_coins": [{"name": "No Ads", "bestbuy": "yes"}]})", shop, "purchase_coins[0].bestbuy"},
      {R"({"bundles": [{"sku": "chest", "powers": {"name": "hintPower"}}]})", shop, "bundles[0].powers"},
      {R"({"bundles": [{"coins": 1e12}]})", shop, "bundles[0].coins"},
      // The remote "leveldata" keeps its levels by date; it is not the built-in list.
      {R"({"leveldata": {"2022-10-10": {"alphabets": "a,e"}}})", levels, "leveldata"},
      {R"({"leveldata": [{"Level": 7}]})", levels, "leveldata[0].Level"},
      {R"({"leveldata": [{"Level": "7", "size": {"rows": 4, "col": "4"}}]})", levels, "leveldata[0].size.col"},
      {R"({"rewards": [{"no": 4, "is_ad_enabled": true}]})", stars, "rewards[0].is_ad_enabled"},
      {R"({"rewards": [10, 40.5, 100, 200]})", coins, "rewards[1]"},
      {R"({"rewards": "10,40,100,200"})", coins, "rewards"},
      {R"({"rewards": [{"target": 30, "coin": "1000"}]})", calendar, "rewards[0].coin"},
      {R"({"rewards": [10, 40)", coins, ""},  // cut off: malformed as a whole
      {R"([{"target": 30, "coin": 1000}])", calendar, "top level"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      c.read(c.text);
      // Reached only if the parse accepted the text; without it such a case would pass unnoticed.
      ADD_FAILURE() << "read without error";
    } catch (const json::JsonError& e) {
      EXPECT_EQ(e.where(), c.where) << e.what();
    }
  }
}

}  // namespace
