// A race played to each of its ends through the game manager's entry points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/animator.h"
#include "engine/platform/vibration.h"
#include "engine/render/back_button.h"
#include "engine/services/ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "menus/play/extra_lives_pop_up.h"
#include "menus/shop/shop.h"
#include "shell/manager/loading_screen.h"
#include "shell/ui/pause_menu.h"
#include "race/board/blank_space_container.h"
#include "race/bots/bot_manager.h"
#include "race/replay/game_replay_system.h"
#include "race/session/extra_life_offer.h"
#include "race/session/lives_container.h"
#include "race/session/timer.h"
#include "race/tutorial/tutorial_gameplay.h"
#include "race/world/camera_controller.h"
#include "race/world/player_controller.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/services/ad_mediation_helper.h"
#include "menus/results/player_result_screen.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "tests/race/play_fixture.h"

using namespace engine;
using Tessil::Tourney::Connector::KorulSDKEvent;
using Tessil::Tourney::Connector::ReplayRecorder;
using Tessil::Tourney::Connector::UserDataContainer;

namespace {

// Two words; the first stored with white space around it.
std::string Race(int lives, float seconds) {
  return R"({"level":7,"lives":)" + std::to_string(lives) + R"(,"global_level_time":)" + std::to_string(seconds) +
         R"(,"word_list":[{"context":"A pet","correct":" cat ","alphabets":"x,y"},)"
         R"({"context":"Barks","correct":"dog","alphabets":"q"}]})";
}

class RaceTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    BeforeBoot();
    Boot();
    Configurations::Instance()->WrongAlphabet = 1;
  }
  virtual void BeforeBoot() {}
  Track* PlayerTrack() { return TracksManager::Instance()->GetPlayerTrack(); }
  // The race's replay recording; nullptr when none was started.
  ReplayRecorder* Recorder() { return KorulSDKEvent::Instance()->replayRecorder.get(); }
  // What the local runner's model was asked to play, in order.
  std::vector<std::string> Triggers() {
    const Animator* model = Controller()->myPlayer->anim.get();
    return model ? model->triggerLog() : std::vector<std::string>{};
  }
  std::string LastTrigger() {
    const std::vector<std::string> all = Triggers();
    return all.empty() ? "" : all.back();
  }
  // The player's time in the race's result rows, once the result screen shows them.
  std::int64_t PlayerRowMillis() {
    EXPECT_TRUE(RunUntil([&] { return gm->_resultScreen->gameObject()->activeInHierarchy(); }, 8));
    for (const LeaderResult& row : gm->_resultScreen->tempResultData)
      if (row._playerId == Tessil::Common::TessilController::Instance()->getMyuserId().value_or("")) return row._score;
    return -1;
  }
  GameObject* Dialog() { return Game()->extraLife->extraLivesPopup.get(); }
  ExtraLivesPopUp* Popup() { return Dialog()->GetComponent<ExtraLivesPopUp>(); }
  ui::Button* DialogButton(const std::string& name) { return ButtonNamed(Dialog(), name); }
  // Loses the last life with a wrong answer and waits for the extra-life offer.
  void LoseLastLife() {
    Answer("tac");
    ASSERT_TRUE(RunUntil([&] { return Game()->extraLifeOfferOpen(); }, 2));
  }
  // The level ended exactly once, for this reason: one level counted for the ads and one scored race
  // (waiting for its result while `waiting`).
  void ExpectEndedOnce(GameFailedReason reason, bool waiting = true) {
    EXPECT_TRUE(Controller()->levelEnded());
    EXPECT_EQ(Game()->tempGameFailedReason, reason);
    EXPECT_EQ(AdMediationHelper::Instance()->interstitialLevelDelay, 1);
    EXPECT_EQ(EncryptedPrefs::GetInt("RaceDone", 0), 1);
    ASSERT_NE(Recorder(), nullptr);
    EXPECT_FALSE(Recorder()->IsRecording);
    EXPECT_FALSE(Recorder()->replayData.intervalData.back().d);  // the closing entry
    EXPECT_EQ(engine::FindObjectOfType<LoadingScreen>(true)->gameObject()->activeSelf(), waiting);
    EXPECT_TRUE(InputBlocked());
  }
};

TEST_F(RaceTest, IsWonWordByWordAndEndsOnceTheRunnerArrives) {
  GamePlay* game = StartRace(Race(2, 60));
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->wordData.correct, "cat");  // trimmed for the whole game
  EXPECT_EQ(game->wordData.letterAvailable, "catx");
  EXPECT_EQ(game->contextText->text, "A pet");
  EXPECT_TRUE(game->timer->timerRunning);
  EXPECT_FALSE(game->skipButton->activeSelf());
  EXPECT_EQ(analytics().EventsNamed("skipIntro").size(), 1u);
  EXPECT_EQ(BotManager::Instance()->liveBots(), 3);  // duel level 1 is within the bot levels
  EXPECT_EQ(PlayerTrack()->totalTrackLength, 6);
  ASSERT_NE(Recorder(), nullptr);
  EXPECT_EQ(Recorder()->replayData.gameData,
            (GameReplaySystem::GameData{{"level", "7"}, {"GlobalLevelTime", "60"}, {"WordCount", "2"}, {"time_type", "true"}}));

  Answer("cat");
  EXPECT_EQ(Events("word_completion"),
            std::vector<std::string>{"gameID=" + Id() +
                                     ",word=cat,korul_id=,level_number=7,race_no=2,lives_lost=0,time_taken=2,"
                                     "bull_count=0,hint_count=0,word_no=1"});
  EXPECT_EQ(Tokens().back(), "f7hvxe");
  EXPECT_TRUE(InputBlocked());
  // The runner moves 1.5 s after the word is judged; the next question comes 0.5 s later.
  EXPECT_NEAR(SecondsUntil([&] { return PlayerTrack()->blocksCovered == 3; }), 1.5f, 0.05f);
  ASSERT_EQ(Recorder()->replayData.intervalData.size(), 1u);
  EXPECT_EQ(Recorder()->replayData.intervalData[0].d, R"({"sa":1,"correctWord":"CAT","wordLength":3})");
  EXPECT_NEAR(SecondsUntil([&] { return game->contextText->text == "Barks"; }), 0.5f, 0.05f);
  // Input comes back once the tiles (d, o, g, q) are in: 1.75 s + 0.05 s per tile after the first + 0.25 s.
  EXPECT_NEAR(SecondsUntil([&] { return !InputBlocked(); }), 2.15f, 0.05f);

  Answer("dog");
  const float judgedLeft = game->timer->_timer;
  // The race's time runs on until the runner sets off, 1.5 s after the word is judged, as the
  // opponents' times do.
  EXPECT_TRUE(game->timer->timerRunning);
  EXPECT_NEAR(SecondsUntil([&] { return !game->timer->timerRunning; }), 1.5f, 0.05f);
  const float left = game->timer->_timer;
  EXPECT_NEAR(judgedLeft - left, 1.5f, 0.05f);
  EXPECT_FALSE(Controller()->levelEnded());
  // It ends as the runner reaches the last block: its move starts 2 s after the word is judged.
  const PlayerController* runner = Controller()->myPlayer.get();
  EXPECT_NEAR(SecondsUntil([&] { return Controller()->levelEnded(); }), 0.5f + 3 * runner->blockLength / runner->speed,
              0.05f);
  ExpectEndedOnce(GameFailedReason::None);
  EXPECT_TRUE(Controller()->camController->atEndPosition());
  EXPECT_EQ(EncryptedPrefs::GetInt(PlayerProfile::kEnvironmentKey, 0), 1);
  EXPECT_EQ(Triggers(), (std::vector<std::string>{"victory", "victory", "final"}));
  EXPECT_EQ(PlayerRowMillis(), static_cast<std::int64_t>((60 - left) * 1000));
  RunFor(65);  // long past the race time: nothing more happens
  ExpectEndedOnce(GameFailedReason::None, false);
}

TEST_F(RaceTest, WrongAnswersCostALifeEachAndTheLastOneOffersAnotherAtItsPrice) {
  GamePlay* game = StartRace(Race(2, 60));
  LivesContainer* row = game->lives.get();
  ASSERT_EQ(row->GetLives(), 2);
  Answer("cta");
  EXPECT_EQ(Events("incorrect_word"),
            std::vector<std::string>{"mode=duel,gameID=" + Id() +
                                     ",expected=cat,submitted=CTA,letters_avaliable=catx,korul_id=,level_number=7,"
                                     "race_no=2,word_no=1"});
  EXPECT_EQ(Tokens().back(), "u4nsgy");
  // The right letter stays as an imprint; the same question goes on.
  EXPECT_TRUE(game->blankSpace->blanks[0]->IsImprinted);
  EXPECT_FALSE(game->blankSpace->blanks[1]->IsImprinted);
  EXPECT_NEAR(SecondsUntil([&] { return row->GetLives() == 1; }), 0.2f, 0.05f);
  EXPECT_EQ(engine::ExtensionOf<Vibration>(*world).requests(), std::vector<int>{100});
  EXPECT_FALSE(InputBlocked());
  EXPECT_EQ(row->reducedLivesCount, 1);

  Answer("tac");
  EXPECT_NEAR(SecondsUntil([&] { return Dialog()->activeSelf(); }), 1.4f, 0.05f);
  EXPECT_EQ(row->GetLives(), 0);
  EXPECT_FALSE(game->starttimeTakenTimer);
  EXPECT_EQ(Popup()->buyBtnText->text, "150");
  Step();
  EXPECT_EQ(Popup()->timerText->text, "9");
  EXPECT_EQ(Popup()->GameTimer->text, std::to_string(static_cast<int>(game->timer->_timer)) + "s");
  EXPECT_TRUE(game->timer->timerRunning);  // the race clock runs on behind the offer
}

// How an extra-life offer is answered, and what follows.
enum class Reply { Coins, Ad, AdUnavailable, Skip, Lapse };
struct ReplyCase {
  const char* name;
  Reply reply;
  bool lifeBack;
  const char* purchase;  // "life_purchased" parameters after the mode, "" for none
  int coinsAfter;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class ExtraLifeReplyTest : public RaceTest, public testing::WithParamInterface<ReplyCase> {
 protected:
  // Ads answer in 0.2 s; without a fill no rewarded ad is ever ready.
  void BeforeBoot() override {
    auto& ads = static_cast<services::LocalAdsMediation&>(services::Get<services::IAdsMediation>());
    ads.settings().latency = 0.2;
    if (GetParam().reply != Reply::AdUnavailable) return;
    services::FaultPlan fail;
    fail.mode = services::FaultPlan::Mode::Fail;
    ads.SetPlan(fail);
  }
};

TEST_P(ExtraLifeReplyTest, GivesTheLifeBackOrLosesTheRace) {
  const ReplyCase& c = GetParam();
  CurrencyManager::Instance()->SetCoins(500);
  GamePlay* game = StartRace(Race(1, 60));
  LoseLastLife();
  const float offered = engine::Time::time();
  switch (c.reply) {
    case Reply::Coins: ASSERT_TRUE(DialogButton("Buy")->Click()); break;
    case Reply::Ad:
    case Reply::AdUnavailable: ASSERT_TRUE(DialogButton("WatchAd")->Click()); break;
    case Reply::Skip: ASSERT_TRUE(DialogButton("Close")->Click()); break;
    case Reply::Lapse: break;
  }
  ASSERT_TRUE(RunUntil([&] { return !game->extraLifeOfferOpen(); }, 11));
  Step();
  EXPECT_FALSE(Dialog()->activeSelf());
  EXPECT_EQ(CurrencyManager::Instance()->coins, c.coinsAfter);
  const std::string purchase = *c.purchase ? std::string("mode=torvelin,") + c.purchase + ",gameID=" + Id() : "";
  EXPECT_EQ(Events("life_purchased"), purchase.empty() ? std::vector<std::string>{} : std::vector<std::string>{purchase});
  if (c.lifeBack) {
    EXPECT_EQ(game->lives->GetLives(), 1);
    EXPECT_EQ(game->extraLife->extraLifeUsed, 1);
    EXPECT_EQ(game->GetExtraLifeCost(), 200);
    EXPECT_FALSE(InputBlocked());
    EXPECT_TRUE(game->timer->timerRunning);
    EXPECT_EQ(game->wordData.correct, "cat");  // the same question goes on
    EXPECT_FALSE(Controller()->levelEnded());
    return;
  }
  if (c.reply == Reply::Lapse) {
    EXPECT_NEAR(engine::Time::time() - offered, ExtraLivesPopUp::kOfferSeconds, 0.05f);
  }
  EXPECT_TRUE(InputBlocked());
  EXPECT_EQ(LastTrigger(), "defeat");
  EXPECT_NEAR(SecondsUntil([&] { return Controller()->levelEnded(); }), 2.f, 0.05f);
  ExpectEndedOnce(GameFailedReason::NoLives);
  EXPECT_FALSE(game->timeUpText->activeSelf());
  EXPECT_EQ(PlayerRowMillis(), 60000);  // a lost race scores the whole time
}

INSTANTIATE_TEST_SUITE_P(Replies, ExtraLifeReplyTest,
                         testing::Values(ReplyCase{"BoughtWithCoins", Reply::Coins, true, "cost=150", 350},
                                         ReplyCase{"EarnedByAd", Reply::Ad, true, "cost=RewardedVideo", 500},
                                         ReplyCase{"AdNotAvailable", Reply::AdUnavailable, false, "", 500},
                                         ReplyCase{"Declined", Reply::Skip, false, "", 500},
                                         ReplyCase{"Lapsed", Reply::Lapse, false, "", 500}),
                         [](const testing::TestParamInfo<ReplyCase>& p) { return std::string(p.param.name); });

TEST_F(RaceTest, EscapeDeclinesTheExtraLifeOffer) {
  GamePlay* game = StartRace(Race(1, 60));
  LoseLastLife();
  ASSERT_TRUE(engine::render::PressBack(*world));
  EXPECT_FALSE(game->extraLifeOfferOpen());
  EXPECT_TRUE(game->extraLife->extraLifeSkipped);
  Step();
  EXPECT_FALSE(Dialog()->activeSelf());
  EXPECT_NEAR(SecondsUntil([&] { return Controller()->levelEnded(); }), 2.f, 0.05f);
  ExpectEndedOnce(GameFailedReason::NoLives);
}

TEST_F(RaceTest, TooFewCoinsOpenTheShopOverTheOfferAndDecliningClosesIt) {
  CurrencyManager::Instance()->SetCoins(149);
  GamePlay* game = StartRace(Race(1, 60));
  LoseLastLife();
  ASSERT_TRUE(DialogButton("Buy")->Click());
  Shop* shop = gm->shop.get();
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  EXPECT_TRUE(shop->fromGameplay);
  EXPECT_FALSE(shop->wallet->activeSelf());
  EXPECT_EQ(CurrencyManager::Instance()->coins, 149);
  RunFor(1);
  EXPECT_TRUE(game->extraLifeOfferOpen());
  EXPECT_TRUE(Dialog()->activeSelf());
  // The purchase and the ad are not answered twice once the offer is declined.
  ASSERT_TRUE(DialogButton("Close")->Click());
  CurrencyManager::Instance()->SetCoins(1000);
  game->OnExtraLifeBuyClicked();
  game->RewardedComplete(true);
  EXPECT_TRUE(RunUntil([&] { return !shop->gameObject()->activeSelf(); }, 2));
  EXPECT_EQ(CurrencyManager::Instance()->coins, 1000);
  EXPECT_TRUE(Events("life_purchased").empty());
  RunFor(2.1f);
  ExpectEndedOnce(GameFailedReason::NoLives);
}

TEST_F(RaceTest, AnAdStillLoadingWhenTheOfferRunsOutIsWaitedForAndItsLifeKept) {
  // The first ad stays on screen long enough that the next one is still to load when asked for.
  static_cast<services::LocalAdsMediation&>(services::Get<services::IAdsMediation>()).settings().showSeconds = 14;
  GamePlay* game = StartRace(Race(1, 60));
  LoseLastLife();
  ASSERT_TRUE(DialogButton("WatchAd")->Click());
  ASSERT_TRUE(RunUntil([&] { return !InputBlocked(); }, 2));
  LoseLastLife();
  const float offered = engine::Time::time();
  RunFor(8);
  ASSERT_TRUE(DialogButton("WatchAd")->Click());
  ASSERT_TRUE(RunUntil([&] { return !game->extraLifeOfferOpen(); }, 8));
  EXPECT_GT(engine::Time::time() - offered, ExtraLivesPopUp::kOfferSeconds);
  EXPECT_EQ(game->lives->GetLives(), 1);
  EXPECT_EQ(Events("life_purchased").size(), 2u);
  EXPECT_FALSE(game->gameEnded());
}

TEST_F(RaceTest, RunningOutOfTimeLosesTheRaceAndShowsTheBanner) {
  GamePlay* game = StartRace(Race(2, 3));
  Step();
  EXPECT_EQ(game->timer->timerText->color, game->timer->lowTimeColor);  // below 11 s from the start
  ASSERT_TRUE(RunUntil([&] { return game->gameEnded(); }, 4));
  EXPECT_EQ(game->timer->timerText->text, "0s");
  EXPECT_TRUE(InputBlocked());
  EXPECT_EQ(LastTrigger(), "defeat");
  EXPECT_NEAR(SecondsUntil([&] { return Controller()->levelEnded(); }), 2.f, 0.05f);
  ExpectEndedOnce(GameFailedReason::TimeUp);
  EXPECT_TRUE(game->timeUpText->activeSelf());
  RunFor(2.1f);
  EXPECT_LT(game->timeUpText->GetComponent<ui::CanvasGroup>()->alpha(), 1.f);
  RunFor(0.35f);
  EXPECT_FALSE(game->timeUpText->activeSelf());
  EXPECT_EQ(PlayerRowMillis(), 3000);
}

TEST_F(RaceTest, TimeRunningOutWhileTheOfferIsOpenEndsTheRaceOnceAndClosesTheOffer) {
  GamePlay* game = StartRace(Race(1, 4));
  LoseLastLife();
  ASSERT_TRUE(RunUntil([&] { return game->gameEnded(); }, 4));
  EXPECT_FALSE(Dialog()->activeSelf());
  EXPECT_FALSE(game->extraLifeOfferOpen());
  // Whatever comes later of the offer (its countdown, a purchase, the ad's answer) does nothing.
  CurrencyManager::Instance()->SetCoins(1000);
  game->OnExtraLifeBuyClicked();
  game->RewardedComplete(true);
  game->ExtraLifeSkipped();
  Controller()->GameFailed(GameFailedReason::NoLives);
  RunFor(12);
  ExpectEndedOnce(GameFailedReason::TimeUp, false);
  EXPECT_EQ(CurrencyManager::Instance()->coins, 1000);
  EXPECT_FALSE(Dialog()->activeSelf());
  EXPECT_EQ(game->lives->GetLives(), 0);
}

TEST_F(RaceTest, TheLastWordWinsEvenWhenTheTimeWouldRunOutBeforeTheRunnerArrives) {
  GamePlay* game = StartRace(Race(2, 8));
  Answer("cat");
  WaitForInput();
  Answer("dog");
  EXPECT_LT(game->timer->_timer, 1.5f);  // runs out while the tiles fly, before the runner sets off
  RunFor(3);
  ExpectEndedOnce(GameFailedReason::None);
  EXPECT_NE(LastTrigger(), "defeat");
  EXPECT_FALSE(game->timeUpText->activeSelf());
  EXPECT_EQ(PlayerRowMillis(), 8000);  // the time used, held to the level time
}

TEST_F(RaceTest, TheIntroHoldsTheRaceUntilItEndsOrTheSkipButton) {
  GamePlay* game = StartRace(Race(2, 60), 1);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->skipButton->activeSelf());
  EXPECT_FALSE(game->timer->timerRunning);
  RunFor(1);
  EXPECT_FALSE(game->timer->timerRunning);
  ASSERT_TRUE(game->skipButton->GetComponent<ui::Button>()->Click());
  Step(2);
  EXPECT_TRUE(game->timer->timerRunning);
  EXPECT_EQ(game->contextText->text, "A pet");
  EXPECT_FALSE(game->skipButton->activeSelf());
  EXPECT_EQ(analytics().EventsNamed("skipIntro").size(), 1u);

  // Left alone, the intro ends after its 10 s.
  Controller()->RestartGame();
  const float asked = engine::Time::time();
  StartRace(Race(2, 60), 1);
  ASSERT_TRUE(RunUntil([&] { return Game()->timer->timerRunning; }, 11));
  // The environment scene takes a few frames to load before the intro starts.
  EXPECT_NEAR(engine::Time::time() - asked, CameraController::kIntroSeconds, 0.15f);
}

TEST_F(RaceTest, TheTutorialLosesNoLivesAndStartsAgainWhenItsTimeRunsOut) {
  gm->LoadGame(gm->tutorialData, "", true);
  gm->UpdateHomeScreen(false, false, true);
  ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 1));
  GamePlay* game = Game();
  EXPECT_TRUE(game->tutorial->gameObject()->activeSelf());
  EXPECT_FALSE(game->skipButton->activeSelf());
  EXPECT_FALSE(game->useBots);
  ASSERT_TRUE(RunUntil([&] { return game->timer->timerRunning; }, 11));
  EXPECT_EQ(Recorder(), nullptr);  // the tutorial records nothing
  Answer("tsaf");
  RunFor(2);
  EXPECT_EQ(game->lives->reducedLivesCount, 0);
  EXPECT_FALSE(Dialog()->activeSelf());
  EXPECT_FALSE(InputBlocked());
  const Ref<GamePlay> first = game;
  ASSERT_TRUE(RunUntil([&] { return game->gameEnded(); }, 120));
  RunFor(2.1f);
  EXPECT_TRUE(Controller()->levelEnded());
  EXPECT_EQ(EncryptedPrefs::GetInt("RaceDone", 0), 0);  // neither scored nor shown
  RunFor(4.1f);
  EXPECT_FALSE(first);
  ASSERT_NE(Game(), nullptr);
  EXPECT_TRUE(Controller()->IsTutorial);
  EXPECT_FALSE(Controller()->levelEnded());
}

// The built-in easy bots take 6 to 11 s for the first word; their runners move 1.5 s later.
TEST_F(RaceTest, BotsDriveTracksOneToThreeWordByWord) {
  StartRace(Race(2, 60));
  const std::vector<Ref<Track>>& tracks = TracksManager::Instance()->tracks;
  ASSERT_EQ(tracks.size(), 4u);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(tracks[static_cast<std::size_t>(i)]->bot) << i;
  EXPECT_FALSE(tracks[0]->bot);
  RunFor(5);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(tracks[static_cast<std::size_t>(i)]->blocksCovered, 0) << i;
  RunFor(10);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(tracks[static_cast<std::size_t>(i)]->blocksCovered, 3) << i;  // "cat"
}

TEST_F(RaceTest, LeavingTearsTheRaceDownSoNothingCallsIntoIt) {
  StartRace(Race(2, 60));
  ASSERT_EQ(BotManager::Instance()->liveBots(), 3);
  Answer("cat");
  Controller()->RestartGame();
  EXPECT_EQ(BotManager::Instance()->liveBots(), 0);
  // The tracks stay for the next race, at rest: no runner, no blocks.
  EXPECT_FALSE(PlayerTrack()->gameObject()->activeSelf());
  EXPECT_FALSE(PlayerTrack()->character);
  EXPECT_TRUE(PlayerTrack()->blocksGenerator->generatedBlocks.empty());
  RunFor(3);
  EXPECT_EQ(Game(), nullptr);
  EXPECT_EQ(AdMediationHelper::Instance()->interstitialLevelDelay, 0);
  // A timer that runs out with no game finds nobody and makes no controller.
  auto* clock = engine::NewGameObject("Clock")->AddComponent<Timer>();
  clock->SetTime(0.1f);
  clock->StartTimer();
  RunFor(0.2f);
  EXPECT_FALSE(clock->timerRunning);
  EXPECT_TRUE(engine::FindObjectsOfType<GamePlayController>(true).empty());
}

TEST_F(RaceTest, WithTheSubmitButtonAFullRowWaitsForItsTap) {
  Configurations::Instance()->GoButton = true;
  GamePlay* game = StartRace(Race(2, 60));
  EXPECT_TRUE(game->submitButton->gameObject()->activeSelf());
  EXPECT_EQ(game->buttonsContainer->spacing, 20.f);
  Type("ca");
  EXPECT_FALSE(game->submitButton->interactable);
  Type("t");
  EXPECT_TRUE(game->submitButton->interactable);
  // Tapping a placed tile takes it and every later one back.
  ASSERT_TRUE(game->options->selectedOptions[1]->GetComponent<ui::Button>()->Click());
  EXPECT_EQ(game->answer, "C");
  EXPECT_FALSE(game->submitButton->interactable);
  Type("at");
  RunFor(1);
  EXPECT_EQ(game->answer, "CAT");  // nothing submits by itself
  ASSERT_TRUE(game->submitButton->Click());
  EXPECT_EQ(game->correctAnswers, 1);
}

TEST_F(RaceTest, WithTheSubmitButtonAnAnswerWaitsUntilTheWrongOneBeforeIsJudged) {
  Configurations::Instance()->GoButton = true;
  GamePlay* game = StartRace(Race(3, 60));
  Type("tac");
  ASSERT_TRUE(game->submitButton->Click());
  ClickTiles("tca");  // at once, while the tiles of the first go back
  ASSERT_TRUE(game->submitButton->Click());  // while the first still costs its life
  RunFor(0.3f);
  EXPECT_EQ(game->lives->GetLives(), 2);
  EXPECT_EQ(Events("incorrect_word").size(), 1u);
  ASSERT_TRUE(game->submitButton->Click());
  RunFor(0.3f);
  EXPECT_EQ(game->lives->GetLives(), 1);
}

TEST_F(RaceTest, ManyLivesWidenTheBoxAndAHugeCountIsHeldToTheMost) {
  struct Case {
    int lives;
    int icons;
    float widening;
  };
  for (const Case c : {Case{3, 3, 0}, Case{5, 5, 200}, Case{1000000, GamePlay::kMaxLives, 1700}}) {
    SCOPED_TRACE(c.lives);
    if (Controller()) {
      Controller()->RestartGame();
      RunFor(0.1f);
    }
    GamePlay* game = StartRace(Race(c.lives, 60));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->lives->GetLives(), c.icons);
    EXPECT_EQ(game->timer_Lives_Container->sizeDelta().x, 500 + c.widening);
  }
}

TEST_F(RaceTest, ALetterIsAWholeCodePointAndCaseIsIgnoredBeyondAscii) {
  GamePlay* game = StartRace(
      R"({"level":1,"global_level_time":60,"word_list":[{"context":"A flower","correct":"çiçek"},{"correct":"éa"}]})");
  ASSERT_EQ(game->options->numberOfOptions(), 5);
  EXPECT_EQ(PlayerTrack()->totalTrackLength, 7);
  // The board is shuffled: the upper-case first letter is one of its tiles, whole.
  int cedillas = 0;
  for (const auto& o : game->options->options) cedillas += o->letter == "Ç";
  EXPECT_EQ(cedillas, 2);
  Answer("çiçek");
  EXPECT_EQ(game->correctAnswers, 1);
  EXPECT_TRUE(Events("incorrect_word").empty());
}

TEST_F(RaceTest, ItsShopHidesTheCoinsAndItsPauseIsARacePause) {
  StartRace(Race(2, 60));
  ASSERT_TRUE(ScreenButton("ShopButton")->Click());  // asks for the coins, as the button does
  EXPECT_TRUE(gm->shop->fromGameplay);
  EXPECT_FALSE(gm->shop->wallet->activeSelf());
  ASSERT_TRUE(ScreenButton("Pause")->Click());
  auto* pause = engine::FindObjectOfType<PauseMenu>();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->_gameMode, GameMode::multiplayer);
  EXPECT_EQ(pause->score, 0);
}

}  // namespace
