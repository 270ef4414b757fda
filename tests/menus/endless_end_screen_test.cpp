// The endless mode's end screen and score label, on the real main scene and game-play template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/json/json.h"
#include "engine/platform/stored_settings.h"
#include "engine/services/ads.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/coins/coin_animation.h"
#include "menus/home/main_screen.h"
#include "menus/home/single_player_end_screen.h"
#include "menus/home/single_player_score.h"
#include "race/session/lives_container.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/loading_screen.h"
#include "shell/ui/ui_effects.h"
#include "tests/race/play_fixture.h"

using namespace engine;

namespace {

// Plays the endless mode to its end and checks the end screen: the word, score and best, the claim
// buttons and their coins, the timing of the buttons, the interstitials, and restart and home.
// Most tests start a game and call the screen's SetUI directly with a chosen score, while the
// first one plays through a real game over. Coins, stored values and logged events outlast a
// single game, so tests that run several games compare against values read beforehand. The last
// test covers the score label's progression, which decides how many wrong letters a word is
// offered with.
WordData Word(const std::string& correct, int level, const std::string& alphabets = "") {
  WordData w;
  w.context = "about " + correct;
  w.correct = correct;
  w.level = level;
  w.alphabets = alphabets;
  return w;
}

// The order matters to the game-over test: two right answers use up "ant" and "bee", so the word
// lost on, and shown at the end, is "cow". None of the three reads the same backwards, which lets
// a reversed word serve as a wrong answer.
const std::vector<WordData> kWords = {Word("ant", 1), Word("bee", 2), Word("cow", 3), Word("doe", 4), Word("eel", 5)};

// The end screen belongs to the running game's controller, so a reference to it is good only as
// long as that game exists.
class EndScreenTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Boot();
    // Short ad times keep the waits in the tests small: an ad answers after 0.2 seconds and is
    // shown for one.
    ads().settings().latency = 0.2;
    ads().settings().showSeconds = 1;
  }
  services::LocalAdsMediation& ads() {
    // The cast is unchecked: it holds only while the registered mediation is the local one.
    return static_cast<services::LocalAdsMediation&>(services::Get<services::IAdsMediation>());
  }
  // Needs a running game. After going home Controller() is null and this must not be called.
  SinglePlayerEndScreen& Screen() { return *Controller()->singlePlayerEndScreen; }
  // A game started and its end screen shown for `score` words, as game over does.
  SinglePlayerEndScreen& ShowEnd(int score) {
    StartEndless(kWords);
    SinglePlayerEndScreen& screen = Screen();
    // The screen is made active before SetUI, which starts the timed appearance of the buttons.
    screen.gameObject()->SetActive(true);
    screen.SetUI(score, "owl");
    return screen;
  }
  static bool Shown(const Ref<ui::Button>& b) { return b->gameObject()->activeSelf(); }
  static bool Blinking(const Ref<ui::Button>& b) { return b->GetComponent<TweenBlinkScale>()->enabled(); }
  int Coins() { return CurrencyManager::Instance()->coins; }
  bool Loading() { return engine::FindObjectOfType<LoadingScreen>(true)->gameObject()->activeSelf(); }
  // The interstitials asked for at the end screen's location.
  int EndInterstitials() {
    int n = 0;
    // Adds the comparison's result, 1 or 0, for each event, so interstitials asked for at other
    // locations are not counted.
    for (const std::string& e : Events("fs_opportunity")) n += e == "location=TorvelinResult_claim";
    return n;
  }
};

// ---------------------------------------------------------------- a whole game over

TEST_F(EndScreenTest, AGameOverShowsWordScoreAndBestAndCreditsOneClaim) {
  // Started from the home screen's button, which hides the home screen.
  PlayerProfile::Instance()->torvelinTutorialCompleted = true;  // its how-to pop-up was read before
  gm->singlePlayerLevelData.word_list = kWords;
  gm->mainMenu->OnSinglePlayerBtnClicked();
  GamePlay* game = WaitForNewGame(nullptr);
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(gm->mainMenu->gameObject()->activeSelf());
  for (int i = 0; i < 2; ++i) {
    Answer(game->wordData.correct);
    WaitForInput();
  }
  for (int i = 0; i < 3 && !game->extraLifeOfferOpen(); ++i) {
    const std::string word = game->wordData.correct;
    // The reversed word, "woc" for "cow", has the right letters in the wrong order and so counts
    // as a mistake. Up to three are made, until the extra life is offered.
    Answer(std::string(word.rbegin(), word.rend()));
    // A mistake ends either with input free again for the next try or with the offer open; waiting
    // for the first alone would run into the limit on the last one.
    RunUntil([&] { return !InputBlocked() || game->extraLifeOfferOpen(); }, 2);
  }
  ASSERT_TRUE(game->extraLifeOfferOpen());
  game->OnExtraLifeSkipClicked();
  Step();
  SinglePlayerEndScreen& screen = Screen();
  ASSERT_TRUE(screen.gameObject()->activeSelf());
  EXPECT_EQ(screen.answerText->text, "COW");
  EXPECT_EQ(screen.scoreText->text, "2");
  EXPECT_TRUE(screen.newHighScore->activeSelf());
  EXPECT_EQ(screen.bestScoreText->text, "Best : 2");
  EXPECT_EQ(EncryptedPrefs::GetInt(PlayerProfile::kSinglePlayerScoreKey), 2);
  // Two words at 20 coins each make 40, and the doubled claim offers 80.
  EXPECT_EQ(screen.rewardCoinText->text, "40");
  EXPECT_EQ(screen.claimButtonText->text, "40 is Fine");
  EXPECT_EQ(screen.claimX2ButtonText->text, "80");

  // The claim buttons come one after the other; home and restart wait for the claim.
  EXPECT_FALSE(Shown(screen.claimX2Button) || Shown(screen.claimButton));
  // Each SecondsUntil measures from its own call, so these are gaps and not times since the screen
  // opened: 0.5, then 0.3, then 3 seconds, 3.8 in all.
  EXPECT_NEAR(SecondsUntil([&] { return Shown(screen.claimX2Button); }), 0.5f, 0.05f);
  EXPECT_NEAR(SecondsUntil([&] { return Blinking(screen.claimX2Button); }), 0.3f, 0.05f);
  EXPECT_NEAR(SecondsUntil([&] { return Shown(screen.claimButton); }), 3.f, 0.05f);
  EXPECT_FALSE(Shown(screen.homeButton) || Shown(screen.restartButton));

  const int before = Coins();
  // A position no transform here is expected to have, so that the equality below shows that the
  // claim itself set it.
  CoinAnimation::Instance()->sourceTransformPosition = {-1, -1, -1};
  ASSERT_TRUE(screen.claimButton->Click());
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_EQ(CoinAnimation::Instance()->sourceTransformPosition, screen.coinsSrc->position());
  EXPECT_EQ(CoinAnimation::Instance()->targetTransformPosition, screen.coinsTarget->position());
  // Either button is closed now, also when called directly.
  EXPECT_FALSE(screen.claimX2Button->Click());
  // Calling the handlers goes past the buttons' interactable flag, so the screen itself has to
  // remember that the reward was claimed.
  screen.OnClaim2xButtonClicked();
  screen.OnClaimButtonClicked();
  screen.SetUI(2, "cow");  // a second game over call offers nothing again
  EXPECT_FALSE(screen.claimButton->interactable);

  // "ISGameEnd" is on by default: an interstitial as the restart button starts to blink.
  EXPECT_NEAR(SecondsUntil([&] { return !Shown(screen.claimButton); }), 1.f, 0.05f);
  EXPECT_TRUE(Shown(screen.restartButton));
  // Read between the restart button's appearance and its blinking, which pins the interstitial to
  // the blink.
  EXPECT_EQ(EndInterstitials(), 0);
  EXPECT_NEAR(SecondsUntil([&] { return Blinking(screen.restartButton); }), 0.3f, 0.05f);
  EXPECT_EQ(EndInterstitials(), 1);
  EXPECT_NEAR(SecondsUntil([&] { return Shown(screen.homeButton); }), 3.f, 0.05f);
  RunFor(3);
  EXPECT_EQ(Coins(), before + 40);

  // Home: another interstitial, the home screen with the new best, the game gone.
  ASSERT_TRUE(screen.homeButton->Click());
  EXPECT_EQ(EndInterstitials(), 2);
  RunFor(1.5f);
  // The controller is gone and the end screen with it, so the reference named screen must not be
  // used from here on.
  EXPECT_EQ(Controller(), nullptr);
  EXPECT_TRUE(gm->mainMenu->gameObject()->activeSelf());
  EXPECT_EQ(gm->mainMenu->singlePlayerBestScoreText->text, "2");
  EXPECT_EQ(Coins(), before + 40);
}

// ---------------------------------------------------------------- what the screen shows

TEST_F(EndScreenTest, RewardBestAndButtonTextsFollowTheScore) {
  // The reward is score times coinsPerWord: 7 at 20 gives 140 and doubled 280. Null claim texts
  // mark the rows with a reward of zero or less, where the restart button is expected in place of
  // a claim.
  struct Case {
    int score, bestBefore, coinsPerWord;
    bool newBest;
    const char *best, *reward, *claim, *claim2x;  // claim texts only with a reward
  };
  const Case cases[] = {
      {7, 3, 20, true, "Best : 7", "140", "140 is Fine", "280"},
      {5, 5, 20, false, "Best : 5", "100", "100 is Fine", "200"},  // equal is not a new best
      {2, 9, 50, false, "Best : 9", "100", "100 is Fine", "200"},
      {0, 4, 20, false, "Best : 4", "0", nullptr, nullptr},
      {3, 0, -10, true, "Best : 3", "-30", nullptr, nullptr},
      // Held within the wallet's range, never wrapped.
      {200000000, 0, 20, true, "Best : 200000000", "2147483647", "2147483647 is Fine", "2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // Every round after the first still has the previous game, which must go before the next one
    // starts.
    if (Controller()) Controller()->RestartGame();
    // The best score and the coins per word are set before the screen is shown, because SetUI
    // reads them to fill its texts.
    PlayerProfile::Instance()->SetSinglePlayerBest(c.bestBefore);
    Configurations::Instance()->torvelinCoins = c.coinsPerWord;
    SinglePlayerEndScreen& screen = ShowEnd(c.score);
    EXPECT_EQ(screen.answerText->text, "OWL");
    EXPECT_EQ(screen.newHighScore->activeSelf(), c.newBest);
    EXPECT_EQ(screen.bestScoreText->text, c.best);
    EXPECT_EQ(EncryptedPrefs::GetInt(PlayerProfile::kSinglePlayerScoreKey), std::max(c.score, c.bestBefore));
    EXPECT_EQ(screen.rewardCoinText->text, c.reward);
    if (c.claim) {
      EXPECT_EQ(screen.claimButtonText->text, c.claim);
      EXPECT_EQ(screen.claimX2ButtonText->text, c.claim2x);
    }
    // Just past the 3.8 seconds at which the plain claim button appears, so its absence means that
    // it was never offered and not that it is still to come.
    RunFor(4);
    EXPECT_EQ(Shown(screen.claimButton), c.claim != nullptr);
    EXPECT_EQ(Shown(screen.restartButton), c.claim == nullptr);
  }
}

TEST_F(EndScreenTest, WithoutARewardRestartThenHomeShowWithoutAnInterstitial) {
  SinglePlayerEndScreen& screen = ShowEnd(0);
  EXPECT_NEAR(SecondsUntil([&] { return Shown(screen.restartButton); }), 0.75f, 0.05f);
  EXPECT_NEAR(SecondsUntil([&] { return Blinking(screen.restartButton); }), 0.3f, 0.05f);
  EXPECT_NEAR(SecondsUntil([&] { return Shown(screen.homeButton); }), 3.f, 0.05f);
  EXPECT_FALSE(Shown(screen.claimButton) || Shown(screen.claimX2Button));
  EXPECT_EQ(EndInterstitials(), 0);

  // Restart: a new game, counted once, whatever else is tapped in the same frame.
  PlayerPrefs::SetInt(LivesContainer::kStoredLivesKey, 0);  // as at a game over
  const int counted = EncryptedPrefs::GetInt("torvelinDone", 0);
  const std::size_t started = Events("game_start").size();
  // Kept to tell the new game from the old one, and to see by its turning false that the old one
  // was destroyed.
  const Ref<GamePlayController> old = Controller();
  // All three calls fall in one frame, before the old game is gone; the first one decides and the
  // other two must change nothing.
  ASSERT_TRUE(screen.restartButton->Click());
  screen.OnRestartBtnClicked();
  screen.OnHomeBtnClicked();
  EXPECT_EQ(EncryptedPrefs::GetInt("torvelinDone", 0), counted + 1);
  EXPECT_EQ(Events("game_start").size(), started + 1);
  EXPECT_NE(WaitForNewGame(old), nullptr);
  EXPECT_FALSE(old);
  EXPECT_EQ(engine::FindObjectsOfType<GamePlayController>().size(), 1u);
  EXPECT_EQ(EndInterstitials(), 0);
}

// ---------------------------------------------------------------- the doubled claim

TEST_F(EndScreenTest, TheDoubledClaimCreditsTwiceWhetherOrNotAnAdWasShown) {
  // A fill of 0 means that no ad is ever available, 1 that there always is one. The player gets
  // the doubled coins either way.
  for (double fill : {0.0, 1.0}) {
    SCOPED_TRACE(fill);
    if (Controller()) Controller()->RestartGame();
    ads().settings().fill = fill;
    SinglePlayerEndScreen& screen = ShowEnd(7);
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.claimX2Button); }, 1));
    const int before = Coins();
    // The events add up over both rounds, so they are compared with the counts from before the
    // click.
    const int interstitials = EndInterstitials();
    const std::size_t noAd = Events("rw_not_avaliable").size();
    ASSERT_TRUE(screen.claimX2Button->Click());
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(screen.claimButton->interactable);
    // While the ad is pending neither handler may pay or start a second claim; the coins stay as
    // they were until the overlay is gone.
    screen.OnClaimButtonClicked();
    screen.OnClaim2xButtonClicked();
    EXPECT_EQ(Coins(), before);
    RunFor(4);  // the claim button's turn passes: it stays hidden
    EXPECT_FALSE(Shown(screen.claimButton));
    ASSERT_TRUE(RunUntil([&] { return !Loading(); }, 10));
    // Seven words at 20 coins, doubled: 7 * 20 * 2 = 280.
    EXPECT_EQ(Coins(), before + 280);
    EXPECT_EQ(Events("rw_not_avaliable").size() - noAd, fill == 0 ? 1u : 0u);
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.homeButton); }, 6));
    EXPECT_EQ(EndInterstitials(), interstitials);  // none after a doubled claim
    EXPECT_EQ(Coins(), before + 280);
  }
}

// ---------------------------------------------------------------- the progression

TEST_F(EndScreenTest, AnUnreadableProgressionIsReadOnceAsTheBuiltInSteps) {
  // The "lc" value is a word where the progression needs a number, so the text is valid JSON and
  // still cannot be read as a progression.
  Configurations::Instance()->SPWrongCount = R"({"wrongcount":[{"lc":"five"}]})";
  Configurations::Instance()->WrongAlphabet = 1;
  PlayerPrefs::SetInt(SinglePlayerScore::kLevelPlayedKey, 50);
  std::vector<WordData> words;
  for (int i = 1; i <= 3; ++i) words.push_back(Word("ant", i, "x,y,z,q,r"));
  DebugLog::LogLevel = LogLevel::All;  // the scene set the build's level
  // Set up after the log level is raised and before the game starts, so that the one message from
  // reading the progression is caught.
  ConsoleCapture log;
  GamePlay* game = StartEndless(words);
  ASSERT_NE(game, nullptr);
  WrongCharInfo builtIn;
  std::string error;
  // The expected steps are parsed from the built-in text and not written out here, so the test
  // follows changes to that text.
  ASSERT_TRUE(json::TryParse(Configurations::Instance()->DefaultText("t_progression"), builtIn, error));
  EXPECT_EQ(game->singlePlayerScore->progression, builtIn);
  // The last step (from 50 on) offers four wrong letters.
  EXPECT_EQ(letters::Count(game->wordData.letterAvailable), 7u);
  // The first answer takes the stored level from 50 to 51 and the second leaves it at 51, still
  // within the last step.
  for (int played : {51, 51}) {
    Answer("ant");
    WaitForInput();
    EXPECT_EQ(PlayerPrefs::GetInt(SinglePlayerScore::kLevelPlayedKey), played);
    EXPECT_EQ(letters::Count(game->wordData.letterAvailable), 7u);
  }
  int parses = 0;
  for (const auto& line : log.lines()) parses += line.text.find("Exception in Parsing") != std::string::npos;
  // One message for a start and two answered words: the progression is kept after the first
  // reading and not parsed again for each word.
  EXPECT_EQ(parses, 1);
}

}  // namespace
