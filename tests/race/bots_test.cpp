// Race bots: their data, their tiers, how long each word takes them and how they choose.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/assets.h"
#include "race/bots/bot.h"
#include "race/bots/bot_manager.h"
#include "shell/core/configurations.h"
#include "shell/manager/builtin_texts.h"
#include "tests/support/record_keys.h"
#include "tests/support/world_fixture.h"

namespace {

// Takes the kind first, while the record itself starts with the probability. An empty probability
// means that none is given. One number in value is a fixed amount, two are the ends of a range to
// draw from.
BotProbabilityInfo Behaviour(std::string kind, std::vector<float> value, std::vector<float> probability = {}) {
  return {std::move(probability), std::move(kind), std::move(value)};
}

BotInfo Info(std::vector<BotProbabilityInfo> first, std::vector<BotProbabilityInfo> normal, float maxWait) {
  return {std::move(first), std::move(normal), maxWait};
}

// A tier whose bots are told apart by their maxWaitTime.
std::vector<BotInfo> Tier(float base) {
  // The three bots get base, base + 1 and base + 2 as maxWaitTime, so subtracting the base gives
  // back the bot's index in its tier.
  std::vector<BotInfo> tier;
  for (int i = 0; i < 3; ++i) tier.push_back(Info({Behaviour("seconds", {100})}, {Behaviour("seconds", {100})}, base + i));
  return tier;
}

class BotTest : public testsupport::WorldTest {
 protected:
  BotManager* Manager() { return BotManager::Instance(); }
  // One bot on track 1 of a race of `words` words.
  Bot* StartBot(const BotInfo& info, int words) {
    // The word count is set before the bot gets its track, because the bot runs against the
    // manager's total and does no more words than that.
    BotManager* m = Manager();
    m->totalLevelWords = words;
    Bot* bot = engine::NewGameObject("Bot")->AddComponent<Bot>();
    bot->SetTrack(info, 1, m);
    return bot;
  }
  // Seconds until the bot has done `words` words.
  float SecondsToWords(Bot* bot, int words, float max = 40) {
    // Counts from the moment of the call, not from the bot's start, so successive calls give the
    // time of each further word. The wait is given up after max seconds.
    return SecondsUntil([&] { return bot->wordsCompleted >= words; }, max);
  }
};

TEST_F(BotTest, EachTierOfTheLevelGivesItsThreeBotsDifferentDescriptions) {
  BotManager* m = Manager();
  m->botData = {Tier(0), Tier(10), Tier(20)};
  m->botDataLoaded = true;
  const struct {
    int level;
    float base;
  } cases[] = {{1, 0}, {3, 0}, {4, 10}, {7, 10}, {8, 20}, {100, 20}};
  // The levels sit on both sides of each border: 1 to 3 use the first tier, 4 to 7 the second and
  // 8 upwards the third. Initialize is called again for each level and must leave three bots, not
  // add three more.
  for (const auto& c : cases) {
    m->Initialize(c.level, 5);
    ASSERT_EQ(m->liveBots(), 3) << c.level;
    std::vector<bool> seen(3, false);
    for (int i = 0; i < 3; ++i) {
      const Bot* bot = m->currentBots[static_cast<std::size_t>(i)].get();
      EXPECT_EQ(bot->trackIndex, i + 1);
      const int k = static_cast<int>(bot->botInfo.maxWaitTime - c.base);
      // The bases are 10 apart, so a bot from the wrong tier falls outside 0 to 2: the last easy
      // bot drawn at level 4 would give 2 - 10 = -8. The check must come before k is used as an
      // index.
      ASSERT_TRUE(k >= 0 && k < 3) << "level " << c.level << " drew " << bot->botInfo.maxWaitTime;
      EXPECT_FALSE(seen[static_cast<std::size_t>(k)]) << "level " << c.level;
      seen[static_cast<std::size_t>(k)] = true;
    }
  }
  // A copy of the references, kept because StopBots may change the manager's own list. They turn
  // false once the bots are destroyed, for which one frame has to pass.
  const std::vector<engine::Ref<Bot>> last = m->currentBots;
  m->StopBots();
  Step();
  for (const auto& bot : last) EXPECT_FALSE(bot);
}

// How long the first word takes (no lead wait), by behaviour kind and the player's pace.
TEST_F(BotTest, FirstWordTakesWhatItsBehaviourSays) {
  // Without a recorded time the player's time is estimated as maxWait, here 10: 80 % gives 8 s and
  // 120 % gives 12 s. Above 100 % the bot follows the player if they solve the word meanwhile:
  // solved at 3 s, 150 % gives 4.5 s.
  const struct Case {
    const char* name;
    const char* kind;
    std::vector<float> value;
    float maxWait;
    float playerTimeBefore;  // the player's time for word 0, recorded before the bot starts; < 0: none
    float playerSolvesAt;    // the player solves word 0 at this moment with that time; < 0: never
    std::optional<std::uint32_t> source;  // raw random values, for a drawn value
    float expected;
  } cases[] = {
      {"fixed seconds", "seconds", {5}, 10, -1, -1, {}, 5},
      {"range, lowest draw", "seconds", {2, 4}, 10, -1, -1, 0u, 2},
      {"range, highest draw", "seconds", {2, 4}, 10, -1, -1, 0xFFFFFFFFu, 4},
      {"a capital S is a percentage", "Seconds", {50}, 10, -1, -1, {}, 5},
      {"100 % of the player's time", "percentage", {100}, 10, 6, -1, {}, 6},
      {"80 % of the estimate", "percentage", {80}, 10, -1, -1, {}, 8},
      {"slower, player never solves", "percentage", {120}, 10, -1, -1, {}, 12},
      {"slower, player solves at 3 s", "percentage", {150}, 10, -1, 3, {}, 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fixed source makes the draw from a range predictable: all bits 0 gives its low end, all
    // bits 1 its high end. Cases without one set it back to null, so a source doesn't carry over
    // to the next case.
    engine::RandomOf(*world).SetSource(c.source ? std::function<std::uint32_t()>([v = *c.source] { return v; }) : nullptr);
    BotManager* m = Manager();
    // The manager is shared by all cases. Times left from an earlier case would be taken for the
    // player's own time for word 0 and replace the estimate.
    m->playerTimes.clear();
    m->playerTotalTime = 0;
    m->playerCompletedWords = 0;
    if (c.playerTimeBefore >= 0) m->PlayerCompletedWord(c.playerTimeBefore);
    Bot* bot = StartBot(Info({Behaviour(c.kind, c.value)}, {}, c.maxWait), 1);
    float t = 0;
    if (c.playerSolvesAt >= 0) {
      // Lets the time up to the player's solution pass, or less if the bot were done sooner. The
      // total is the sum of both parts, in the last case 3 + 1.5 = 4.5.
      t = SecondsUntil([&] { return bot->wordsCompleted > 0; }, c.playerSolvesAt);
      m->PlayerCompletedWord(c.playerSolvesAt);
    }
    t += SecondsToWords(bot, 1);
    EXPECT_NEAR(t, c.expected, 0.05f);
    engine::Destroy(bot->gameObject());
    Step();
  }
}

TEST_F(BotTest, LaterWordsWaitTwoAndAHalfSecondsFirstAndTheBotStopsAfterTheLastWord) {
  Bot* bot = StartBot(Info({Behaviour("seconds", {1})}, {Behaviour("seconds", {1})}, 10), 3);
  EXPECT_NEAR(SecondsToWords(bot, 1), 1, 0.05f);
  // 2.5 s of waiting and 1 s for the word. Three words thus take 1 + 3.5 + 3.5 = 8 s.
  EXPECT_NEAR(SecondsToWords(bot, 2), 3.5f, 0.05f);
  engine::Time::SetTimeScale(0);  // paused: neither the waits nor the clock go on
  RunFor(5);
  EXPECT_EQ(bot->wordsCompleted, 2);
  EXPECT_NEAR(bot->totalTimeTaken, 4.5f, 0.05f);
  engine::Time::SetTimeScale(1);
  EXPECT_NEAR(SecondsToWords(bot, 3), 3.5f, 0.05f);
  RunFor(10);
  EXPECT_EQ(bot->wordsCompleted, 3);
  // The bot's clock goes on after its last word, so the 10 idle seconds count as well. This call
  // returns the total and ends the clock: a further second leaves it at 18.
  EXPECT_NEAR(bot->PlayerCompleted(), 8 + 10, 0.1f);
  RunFor(1);
  EXPECT_NEAR(bot->totalTimeTaken, 18, 0.1f);  // stopped
}

TEST_F(BotTest, TheFirstBehaviourWinsWithItsChanceOutOfTheTotal) {
  const BotProbabilityInfo second = Behaviour("seconds", {2});
  const struct {
    std::vector<float> probability;
    bool onlyOne;
    int firstOutOf1000Min, firstOutOf1000Max;
  } cases[] = {
      {{0, 100}, false, 0, 0}, {{100, 100}, false, 1000, 1000}, {{150, 100}, false, 1000, 1000},
      {{30, 100}, false, 250, 350}, {{0, 100}, true, 1000, 1000}, {{1, 2.9f}, false, 400, 600},  // total 2
  };
  // The fixed seed gives the same draws in each run, so the bounds can't fail by chance.
  engine::Random random(7);
  for (const auto& c : cases) {
    std::vector<BotProbabilityInfo> choices{Behaviour("seconds", {1}, c.probability)};
    if (!c.onlyOne) choices.push_back(second);
    int first = 0;
    // ChooseBehaviour returns a reference into the list it is given, so comparing addresses tells
    // which entry was chosen.
    for (int i = 0; i < 1000; ++i) first += &Bot::ChooseBehaviour(choices, random) == &choices[0] ? 1 : 0;
    EXPECT_GE(first, c.firstOutOf1000Min) << c.probability[0] << "/" << c.probability[1];
    EXPECT_LE(first, c.firstOutOf1000Max) << c.probability[0] << "/" << c.probability[1];
  }
}

TEST_F(BotTest, ThePlayersTimeForAWordIsTheirOwnOrAnEstimate) {
  BotManager* m = Manager();
  EXPECT_FLOAT_EQ(m->GetAverage(0, 10), 10);
  EXPECT_FLOAT_EQ(m->GetAverage(2, 10), 10);
  m->PlayerCompletedWord(4);
  m->PlayerCompletedWord(6);
  // Word 1 has a recorded time and gets exactly that, whatever the estimate. Word 3 has none: 7.5
  // lies halfway between the player's average of 5 and the estimate of 10.
  EXPECT_FLOAT_EQ(m->GetAverage(1, 10), 6);
  EXPECT_FLOAT_EQ(m->GetAverage(3, 10), 7.5f);
  EXPECT_EQ(m->playerCompletedWords, 2);
  EXPECT_FLOAT_EQ(m->playerTotalTime, 10);
}

// Bot data that cannot start a race is refused and the data in use stays.
TEST_F(BotTest, BotDataThatBreaksTheRulesIsRefusedAndTheDataInUseStays) {
  const std::string good = *engine::Assets::ReadText(BuiltinTexts::kBotData);
  BotManager* m = Manager();
  ASSERT_TRUE(m->ReadBotData(good));
  const std::string bot = R"({"firstLetterBehaviour":[{"valueType":"seconds","value":[3]}],)"
                          R"("normalBehaviour":[{"valueType":"seconds","value":[3]}],"maxWaitTime":9})";
  // The odd bot is the very last of nine, so a check that stops after the first bot or the first
  // tier would let it through.
  const auto tiers = [&](const std::string& odd) {
    return R"({"easyBots":[)" + bot + "," + bot + "," + bot + R"(],"mediumBots":[)" + bot + "," + bot + "," + bot +
           R"(],"hardBots":[)" + bot + "," + bot + "," + odd + "]}";
  };
  const auto with = [&](const std::string& normal) {
    return tiers(R"({"firstLetterBehaviour":[{"valueType":"seconds","value":[3]}],"normalBehaviour":)" + normal + "}");
  };
  ASSERT_TRUE(BotData{}.Problem() != "");
  EXPECT_EQ(engine::json::Parse<BotData>(tiers(bot)).Problem(), "");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"malformed", "{\"easyBots\":["},
      {"not an object", "[1]"},
      {"empty object", "{}"},
      {"a tier of two", R"({"easyBots":[)" + bot + "," + bot + R"(],"mediumBots":[],"hardBots":[]})"},
      {"no behaviour", with("[]")},
      {"no value", with(R"([{"valueType":"seconds","value":[]}])")},
      {"one probability number", with(R"([{"probability":[50],"value":[1]},{"value":[2]}])")},
      {"total below 1", with(R"([{"probability":[50,0.5],"value":[1]},{"value":[2]}])")},
      {"second entry without value", with(R"([{"probability":[50,100],"value":[1]},{"value":[]}])")},
      {"a wrong kind", with(R"([{"value":"fast"}])")},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(m->ReadBotData(c.text)) << c.name;
    // Written back to JSON, the whole data can be compared at once, so a refused text that
    // replaced even a part of it would show.
    EXPECT_EQ(engine::json::Write(m->botData), engine::json::Write(engine::json::Parse<BotData>(good))) << c.name;
  }
  // A refused remote text leaves the data in use; with none in use, the built-in data is read.
  Configurations::Instance()->BotData = with("[]");
  m->LoadBotData();
  EXPECT_EQ(engine::json::Write(m->botData), engine::json::Write(engine::json::Parse<BotData>(good)));
  // Clearing both the data and the flag brings back the state before any data was read, in which
  // the refused remote text must not leave the race without bots.
  m->botData = {};
  m->botDataLoaded = false;
  m->LoadBotData();
  EXPECT_TRUE(m->botDataLoaded);
  EXPECT_EQ(engine::json::Write(m->botData), engine::json::Write(engine::json::Parse<BotData>(good)));
  Configurations::Instance()->BotData = tiers(bot);
  m->LoadBotData();
  EXPECT_FLOAT_EQ(m->botData.hardBots[2].maxWaitTime, 9);
}

TEST_F(BotTest, TheBuiltInBotDataStartsARaceOfEveryTier) {
  const std::optional<std::string> text = engine::Assets::ReadText(BuiltinTexts::kBotData);
  ASSERT_TRUE(text);
  // Keys that no record has are listed here, so a misspelt key in the data is found instead of
  // leaving its field at the default.
  EXPECT_EQ(testsupport::UnknownKeys<BotData>(*text), std::vector<std::string>{});
  BotData data = engine::json::Parse<BotData>(*text);
  EXPECT_EQ(data.Problem(), "");
  // One level from each tier, so all of the built-in bots are looked at.
  for (int level : {1, 5, 9}) {
    for (const BotInfo& info : data.Tier(level)) {
      EXPECT_GT(info.maxWaitTime, 0);
      for (const auto* list : {&info.firstLetterBehaviour, &info.normalBehaviour})
        for (const BotProbabilityInfo& b : *list)
          for (float v : b.value) EXPECT_GT(v, 0) << level;
    }
  }
  // Read at start-up: a bot race without a remote fetch has bots.
  BotManager* m = Manager();
  m->Initialize(1, 3);
  EXPECT_EQ(m->liveBots(), 3);
}

}  // namespace
