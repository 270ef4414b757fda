// An endless game played through the game manager's entry points.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/platform/stored_settings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/home/single_player_end_screen.h"
#include "menus/home/single_player_score.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/extra_life_offer.h"
#include "race/session/lives_container.h"
#include "race/tutorial/common_tutorial_pop_up.h"
#include "shell/ui/pause_menu.h"
#include "menus/shop/shop.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/services/sound_manager.h"
#include "tests/race/play_fixture.h"

using namespace engine;
using Tessil::Tourney::Connector::UserDataContainer;

namespace {

WordData Word(const std::string& correct, int level) {
  WordData w;
  w.context = "about " + correct;
  w.correct = correct;
  w.level = level;
  return w;
}

const std::vector<WordData> kWords = {Word("ant", 1), Word("bee", 2), Word("cow", 3), Word("doe", 4), Word("eel", 5)};

class EndlessTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Boot();
  }
  // Three wrong answers: the offer of the extra life opens.
  void LoseAllLives() {
    for (int i = 0; i < 3 && !Game()->extraLifeOfferOpen(); ++i) {
      const std::string word = Game()->wordData.correct;
      Answer(std::string(word.rbegin(), word.rend()));
      RunUntil([&] { return !InputBlocked() || Game()->extraLifeOfferOpen(); }, 2);
    }
    ASSERT_TRUE(Game()->extraLifeOfferOpen());
  }
  int StoredLives() { return PlayerPrefs::GetInt("SPLives", -1); }
  SinglePlayerEndScreen* EndScreen() { return Controller()->singlePlayerEndScreen.get(); }
};

TEST_F(EndlessTest, ScoresEveryWordAndEndsWithItsScreenWhenTheLivesAreGone) {
  GamePlay* game = StartEndless(kWords);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Events("game_start"), std::vector<std::string>{"type=singleplayer,gameID=" + Id() + ",mode=torvelin"});
  EXPECT_EQ(game->wordData.correct, "ant");  // the level after the words played so far (none)
  EXPECT_EQ(game->lives->GetLives(), 3);
  EXPECT_EQ(StoredLives(), 3);
  EXPECT_EQ(game->timer.get(), nullptr);
  EXPECT_EQ(SoundManager::instance->currentMusic, "torvelin");
  RunFor(0.6f);
  EXPECT_EQ(game->contentRect->anchoredPosition().y, 0.f);

  Answer("ant");
  EXPECT_EQ(Events("t_word_completion"),
            std::vector<std::string>{"gameID=" + Id() +
                                     ",word=ANT,lives_lost=0,time_taken=2,bull_count=0,hint_count=0,word_no=2,gameID=" +
                                     Id()});
  EXPECT_EQ(game->singlePlayerScore->scoreText->text, "1");
  EXPECT_EQ(PlayerPrefs::GetInt(SinglePlayerScore::kScoreKey, 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SinglePlayerScore::kLevelPlayedKey, 0), 1);
  EXPECT_EQ(PlayerProfile::Instance()->singlePlayerLevelsPlayed, 1);
  // The tiles leave over (3 - 1) x 0.075 + 0.75 s; then the next question comes.
  EXPECT_NEAR(SecondsUntil([&] { return game->wordData.correct == "bee"; }), 0.9f, 0.05f);
  WaitForInput();

  LoseAllLives();
  EXPECT_EQ(StoredLives(), 0);
  EXPECT_EQ(Events("incorrect_word").back(), "mode=torvelin,gameID=" + Id() + ",expected=bee,submitted=EEB");
  game->OnExtraLifeSkipClicked();
  Step();
  // No wait: the end screen shows the score and the word on screen.
  ASSERT_TRUE(EndScreen()->gameObject()->activeSelf());
  EXPECT_EQ(EndScreen()->scoreText->text, "1");
  EXPECT_EQ(EndScreen()->answerText->text, "BEE");
  EXPECT_EQ(Events("game_end"), std::vector<std::string>{"gameID=" + Id() + ",mode=torvelin,words_completed=1"});
  EXPECT_EQ(EncryptedPrefs::GetInt("torvelinDone", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SinglePlayerScore::kScoreKey, -1), 0);
  EXPECT_EQ(EncryptedPrefs::GetInt(ExtraLifeOffer::kExtraLivesKey, -1), 0);
  EXPECT_TRUE(InputBlocked());
  EXPECT_FALSE(Controller()->levelEnded());  // an endless game has no level end of a race
}

TEST_F(EndlessTest, AnInterruptedRunGoesOnWithItsLivesScoreAndPriceAlsoAfterARestart) {
  PlayerPrefs::SetInt("SPLives", 1);
  PlayerPrefs::SetInt("SPGameID", 4242424);
  PlayerPrefs::SetInt(SinglePlayerScore::kScoreKey, 5);
  EncryptedPrefs::SetInt(ExtraLifeOffer::kExtraLivesKey, 1);
  GamePlay* game = StartEndless(kWords);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(gm->currentGameID, 4242424);
  EXPECT_TRUE(Events("game_start").empty());
  EXPECT_EQ(game->lives->GetLives(), 1);
  EXPECT_EQ(game->lives->reducedLivesCount, 2);
  EXPECT_EQ(game->singlePlayerScore->scoreText->text, "5");
  EXPECT_EQ(game->GetExtraLifeCost(), 200);

  CurrencyManager::Instance()->SetCoins(500);
  LoseAllLives();
  game->OnExtraLifeBuyClicked();
  Step();
  EXPECT_EQ(CurrencyManager::Instance()->coins, 300);
  EXPECT_EQ(EncryptedPrefs::GetInt(ExtraLifeOffer::kExtraLivesKey, 0), 2);
  EXPECT_EQ(StoredLives(), 1);
  EXPECT_EQ(game->lives->GetLives(), 1);

  // The app stops here; the next start goes on with the same run.
  RestartWorld();
  Boot();
  game = StartEndless(kWords);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(gm->currentGameID, 4242424);
  EXPECT_EQ(game->lives->GetLives(), 1);
  EXPECT_EQ(game->GetExtraLifeCost(), 250);
  LoseAllLives();
  game->OnExtraLifeSkipClicked();
  Step();
  EXPECT_EQ(EncryptedPrefs::GetInt(ExtraLifeOffer::kExtraLivesKey, -1), 0);

  // A new run starts at the base price and with every life.
  Controller()->RestartGame();
  game = StartEndless(kWords);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetExtraLifeCost(), 150);
  EXPECT_EQ(game->lives->GetLives(), 3);
  EXPECT_EQ(Events("game_start").size(), 1u);
}

TEST_F(EndlessTest, ARunLeftDuringItsOfferLeavesTheNextRunAtTheBasePrice) {
  CurrencyManager::Instance()->SetCoins(500);
  GamePlay* game = StartEndless(kWords);
  ASSERT_NE(game, nullptr);
  LoseAllLives();
  game->OnExtraLifeBuyClicked();
  ASSERT_TRUE(RunUntil([&] { return !InputBlocked(); }, 1));
  LoseAllLives();  // the second offer is left open: the player goes home
  EXPECT_EQ(game->GetExtraLifeCost(), 200);
  Controller()->RestartGame();
  game = StartEndless(kWords);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->lives->GetLives(), 3);
  EXPECT_EQ(game->GetExtraLifeCost(), 150);
  EXPECT_EQ(EncryptedPrefs::GetInt(ExtraLifeOffer::kExtraLivesKey, -1), 0);
}

TEST_F(EndlessTest, TheAdNoticeAndTheInterstitialFollowTheInterval) {
  struct Case {
    int interval;
    std::vector<bool> noticeWhileWord;  // shown while word n (from 2) is asked
    int interstitials;                  // after 4 words
  };
  // A negative remote interval (its stored value too) counts as none.
  for (const Case& c : {Case{2, {true, false, true}, 2}, Case{0, {false, false, false}, 0},
                        Case{-2, {false, false, false}, 0}, Case{INT_MIN, {false, false, false}, 0}}) {
    SCOPED_TRACE(c.interval);
    if (Controller()) Controller()->RestartGame();
    Configurations::Instance()->torvelinBonusInterval = c.interval;
    const std::size_t asked = Events("fs_opportunity").size();
    GamePlay* game = StartEndless(kWords);
    ASSERT_NE(game, nullptr);
    for (std::size_t word = 0; word < 4; ++word) {
      Answer(game->wordData.correct);
      WaitForInput();
      if (word < c.noticeWhileWord.size()) {
        EXPECT_EQ(game->singlePlayerAdIntervalText->activeSelf(), c.noticeWhileWord[word]) << "word " << word + 2;
      }
    }
    int interstitials = 0;
    const auto all = Events("fs_opportunity");
    for (std::size_t i = asked; i < all.size(); ++i) interstitials += all[i].find("torvelin_interval") != std::string::npos;
    EXPECT_EQ(interstitials, c.interstitials);
  }
}

// What is asked once the session has asked every word of its list.
struct RunOutCase {
  const char* name;
  std::vector<WordData> newer;  // the game manager's list by then (empty: none arrived)
  std::vector<std::string> next;
};
void PrintTo(const RunOutCase& c, std::ostream* os) { *os << c.name; }

class RunOutTest : public EndlessTest, public testing::WithParamInterface<RunOutCase> {};

TEST_P(RunOutTest, TheGameGoesOnWithTheWordsItHas) {
  const RunOutCase& c = GetParam();
  GamePlay* game = StartEndless({Word("ant", 1), Word("bee", 2)});
  ASSERT_NE(game, nullptr);
  if (!c.newer.empty()) gm->singlePlayerLevelData.word_list = c.newer;
  std::vector<std::string> asked;
  for (std::size_t i = 0; i < 2 + c.next.size(); ++i) {
    if (i >= 2) asked.push_back(game->wordData.correct);
    Answer(game->wordData.correct);
    WaitForInput();
  }
  EXPECT_EQ(asked, c.next);
  EXPECT_EQ(game->correctAnswers, static_cast<int>(2 + c.next.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RunOutTest,
    testing::Values(
        // One word per higher level, the first of each; words already played are not asked again.
        RunOutCase{"NewerWordsArrived",
                   {Word("eel", 4), Word("cow", 3), Word("ape", 3), Word("owl", 4), Word("bee", 2), Word(" fox ", 5)},
                   {"cow", "eel", "fox"}},
        RunOutCase{"NothingNewArrived", {}, {"ant", "bee", "ant"}},
        RunOutCase{"TheDatabaseStartedOverBelow", {Word("yak", 0), Word("emu", 1)}, {"yak", "emu", "yak"}}),
    [](const testing::TestParamInfo<RunOutCase>& p) { return std::string(p.param.name); });

TEST_F(EndlessTest, StartsAtTheLevelAfterTheWordsPlayedElseNearTheStart) {
  const std::vector<WordData> words = {Word("cow", 3), Word("ant", 1), Word("bee", 2), Word("ape", 1), Word("  ", 2)};
  PlayerProfile::Instance()->singlePlayerLevelsPlayed = 1;
  GamePlay* game = StartEndless(words);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->wordData.correct, "bee");
  // Ascending levels, equal levels in their order, here and in the game manager's list; the
  // word without letters is never asked.
  std::vector<std::string> order;
  for (const WordData& w : game->levelData.word_list) order.push_back(w.correct);
  EXPECT_EQ(order, (std::vector<std::string>{"ant", "ape", "bee", "cow"}));
  EXPECT_EQ(gm->singlePlayerLevelData.word_list[0].correct, "ant");
  EXPECT_EQ(gm->singlePlayerLevelData.word_list[2].correct, "bee");

  PlayerProfile::Instance()->singlePlayerLevelsPlayed = 7;  // no word of level 8: index 0 or 1
  Controller()->RestartGame();
  game = StartEndless(words);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->wordData.correct == "ant" || game->wordData.correct == "ape") << game->wordData.correct;
}

TEST_F(EndlessTest, ItsTutorialPopUpShowsUntilReadToTheEndAndItsButtonsPauseAndShop) {
  GamePlay* game = StartEndless(kWords, true);
  ASSERT_NE(game, nullptr);
  auto* pages = Controller()->GetComponentInChildren<CommonTutorialPopUp>();
  ASSERT_NE(pages, nullptr);
  // Read to its end through its button; it then goes and leaves the board to the player.
  const engine::Ref<CommonTutorialPopUp> open = pages;
  engine::ui::Button* next = ButtonNamed(pages->gameObject(), "Next");
  ASSERT_NE(next, nullptr);
  for (int page = 0; page < 3; ++page) {
    EXPECT_FALSE(EncryptedPrefs::GetBool(PlayerProfile::kTorvelinTutorialKey, false));
    engine::ui::Pointer::Tap(ScreenCentre(next->gameObject()));
  }
  EXPECT_TRUE(EncryptedPrefs::GetBool(PlayerProfile::kTorvelinTutorialKey, false));
  ASSERT_TRUE(RunUntil([&] { return !open; }, 2));
  // Without wrong letters the bulls-eye could remove nothing: it is greyed out for the word.
  EXPECT_FALSE(game->powerUps->bullsEyeEnabled);

  Answer("ant");
  ASSERT_TRUE(ScreenButton("Pause")->Click());
  auto* pause = engine::FindObjectOfType<PauseMenu>();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->_gameMode, GameMode::singleplayer);
  EXPECT_EQ(pause->score, 1);
  ASSERT_TRUE(ScreenButton("ShopButton")->Click());
  EXPECT_TRUE(gm->shop->fromGameplay);
  EXPECT_TRUE(gm->shop->wallet->activeSelf());  // the endless mode shows the coins

  Controller()->RestartGame();
  game = StartEndless(kWords);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Controller()->GetComponentInChildren<CommonTutorialPopUp>(), nullptr);
}

}  // namespace
