// The countdown, the lives row, letters and the controller's draws, each on its own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/platform/stored_settings.h"
#include "engine/platform/vibration.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "race/data/letters.h"
#include "race/session/extra_life_offer.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/session/life.h"
#include "race/session/lives_container.h"
#include "race/session/timer.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/configurations.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/services/sound_manager.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using Tessil::Tourney::Connector::UserDataContainer;

namespace {

// ---------------------------------------------------------------- countdown

struct RecordingBoard : DailyChallengeGameplay {
  // Counts the calls instead of noting that one came, so a second report of the same time-up
  // shows.
  int timeUps = 0;
  void TimeUp() override { ++timeUps; }
};

class TimerTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    app::BuildSoundManager(*world);
    // Built inactive, as on a screen: the timer takes its label's colour when it becomes active.
    GameObject* go = engine::NewGameObject<ui::RectTransform>("Timer");
    go->SetActive(false);
    auto* label = go->AddComponent<ui::Text>();
    label->color = {0.2f, 0.4f, 0.6f, 1};
    timer = go->AddComponent<Timer>();
    // Must be set before the object is activated below, since activation is when the timer reads
    // the label's colour.
    timer->timerText = label;
    timer->soundEnabled = true;
    go->SetActive(true);
    Step();
  }
  AudioSource* Loop() { return SoundManager::instance->effectLoopingSource.get(); }
  // Checks the clip as well as the playing state, so another loop on the shared looping source is
  // not mistaken for the warning.
  bool LowTimeLooping() { return Loop()->isPlaying() && Loop()->clip.name == "lowtime"; }

  Timer* timer = nullptr;
};

TEST_F(TimerTest, ShowsWholeSecondsFollowedByS) {
  // The label drops the fraction and never rounds up: 10.9 shows as 10s and 59.99 as 59s.
  for (const auto& [seconds, label] : std::vector<std::pair<float, std::string>>{
           {180, "180s"}, {10.9f, "10s"}, {0.4f, "0s"}, {59.99f, "59s"}}) {
    timer->SetTime(seconds);
    EXPECT_EQ(timer->timerText->text, label) << seconds;
    EXPECT_FALSE(timer->timerRunning);  // set, not started
  }
  // The timer was never started, so a second of game time must leave the last row's value
  // untouched; the exact float comparison holds because nothing is subtracted.
  RunFor(1);
  EXPECT_EQ(timer->_timer, 59.99f);
}

TEST_F(TimerTest, WarnsBelowTheThresholdPausesItsSoundWithItAndReportsTimeUpOnce) {
  // The board is not handed to the timer here; the timer has to reach it by itself when the time
  // runs out.
  auto* board = engine::NewGameObject("Board")->AddComponent<RecordingBoard>();
  // Starts 0.05 s above the 11 s mark, so the warning is still off after the first two frames and
  // comes on well within the next second.
  timer->SetTime(11.05f, true);
  timer->StartTimer();
  Step(2);
  EXPECT_FALSE(timer->IsLowTime);
  EXPECT_FALSE(LowTimeLooping());
  ASSERT_TRUE(RunUntil([&] { return timer->IsLowTime; }, 1));
  EXPECT_LT(timer->_timer, 11.f);
  // Just under 11, for example 10.98, already reads 10s because the fraction is dropped.
  EXPECT_EQ(timer->timerText->text, "10s");
  EXPECT_EQ(timer->timerText->color, timer->lowTimeColor);
  EXPECT_TRUE(LowTimeLooping());
  timer->StopTimer();
  EXPECT_FALSE(Loop()->isPlaying());
  const float held = timer->_timer;
  RunFor(1);
  EXPECT_EQ(timer->_timer, held);
  timer->StartTimer();
  EXPECT_TRUE(LowTimeLooping());
  // The countdown resumes from the held value, so the rest takes that long, not the full 11.05 s.
  EXPECT_NEAR(SecondsUntil([&] { return !timer->timerRunning; }, 12), held, 0.05f);
  EXPECT_EQ(timer->timerText->text, "0s");
  EXPECT_FALSE(timer->IsLowTime);
  EXPECT_FALSE(Loop()->isPlaying());
  // The one-second pause is not counted: the elapsed time is 11.05 s, not 12.05.
  EXPECT_NEAR(timer->ElapsedTime(), 11.05f, 0.05f);
  EXPECT_EQ(board->timeUps, 1);
  RunFor(1);
  EXPECT_EQ(board->timeUps, 1);
  // A new time starts in the label's own colour.
  timer->SetTime(30);
  EXPECT_EQ(timer->timerText->color, engine::Color(0.2f, 0.4f, 0.6f, 1));
}

// ---------------------------------------------------------------- lives row

class LivesRowTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    app::RegisterGameTemplates(*world);
    row = engine::NewGameObject<ui::RectTransform>("Lives")->AddComponent<LivesContainer>();
  }
  // The default of -1 tells a key that was never written from a stored count of 0.
  int Stored() { return PlayerPrefs::GetInt(LivesContainer::kStoredLivesKey, -1); }
  std::vector<std::string> Looks() {
    std::vector<std::string> out;
    // Judges each life by the picture it shows, not by the row's counters, so a look that changes
    // later than the count can be seen.
    for (auto& life : row->allLives) out.push_back(life->lifeImage->sprite == life->normalSprite ? "held" : "lost");
    return out;
  }

  LivesContainer* row = nullptr;
};

TEST_F(LivesRowTest, AResumedEndlessRunKeepsItsStoredLivesAndANewOneStoresThemAll) {
  // Two stored out of three means one already lost: the lost count becomes 3 - 2 = 1 and the last
  // icon in the row is the one drawn as lost.
  PlayerPrefs::SetInt(LivesContainer::kStoredLivesKey, 2);
  row->CreateLives(3, GameMode::singleplayer);
  EXPECT_EQ(row->GetLives(), 2);
  EXPECT_EQ(row->reducedLivesCount, 1);
  EXPECT_EQ(Looks(), (std::vector<std::string>{"held", "held", "lost"}));

  auto* fresh = engine::NewGameObject<ui::RectTransform>("Fresh")->AddComponent<LivesContainer>();
  // A stored 0 is no run to resume, so the row starts full and overwrites it with 3.
  PlayerPrefs::SetInt(LivesContainer::kStoredLivesKey, 0);
  fresh->CreateLives(3, GameMode::singleplayer);
  EXPECT_EQ(fresh->GetLives(), 3);
  EXPECT_EQ(Stored(), 3);
}

TEST_F(LivesRowTest, EndlessLossesAndTheExtraLifeAreStoredAtOnce) {
  row->CreateLives(1, GameMode::singleplayer);
  // Losing the last life still returns false although none is left; true comes only from a call
  // that finds no life to take, and that call leaves the lost count alone.
  EXPECT_FALSE(row->ReduceLife(GameMode::singleplayer));
  EXPECT_EQ(Stored(), 0);
  EXPECT_TRUE(row->ReduceLife(GameMode::singleplayer));  // nothing left to lose
  EXPECT_EQ(row->reducedLivesCount, 1);
  row->IncreaseLife(GameMode::singleplayer);
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(row->GetLives(), 1);
  // With no life lost there is none to give back.
  row->IncreaseLife(GameMode::singleplayer);
  EXPECT_EQ(row->GetLives(), 1);
  EXPECT_EQ(Stored(), 1);
}

TEST_F(LivesRowTest, ARaceGivesBackTheLifeLostLastAndNeverStores) {
  row->CreateLives(3, GameMode::multiplayer);
  row->ReduceLife(GameMode::multiplayer);
  row->ReduceLife(GameMode::multiplayer);
  // The losses go from the end of the row, index 2 and then 1. Their look changes only when the
  // pulse is over, hence the wait; giving a life back needs none.
  RunFor(1.1f);
  EXPECT_EQ(Looks(), (std::vector<std::string>{"held", "lost", "lost"}));
  row->IncreaseLife(GameMode::multiplayer);
  EXPECT_EQ(Looks(), (std::vector<std::string>{"held", "held", "lost"}));
  // The returned life is the same object that was lost, back in its old slot, not a new one.
  EXPECT_EQ(row->currentLives[1], row->allLives[1]);
  EXPECT_EQ(Stored(), -1);
}

TEST_F(LivesRowTest, ALossPulsesInFrontVibratesAndThenShowsTheLostLook) {
  row->CreateLives(2, GameMode::multiplayer);
  row->SetLivesInactive();
  // The last of two lives, so the one the first loss takes.
  Life* life = row->allLives[1].get();
  EXPECT_EQ(life->transform()->localPosition().z, 100.f);
  row->SetLivesActive();
  EXPECT_TRUE(life->canvas->overrideSorting);
  row->ReduceLife(GameMode::multiplayer);
  EXPECT_EQ(life->transform()->localPosition().z, -100.f);
  EXPECT_EQ(engine::ExtensionOf<Vibration>(*world).requests(), std::vector<int>{100});
  // Halfway through the pulse: the icon is at its peak of twice the size and still has its normal
  // sprite.
  RunFor(0.5f);
  EXPECT_NEAR(life->transform()->localScale().x, 2.f, 0.05f);
  EXPECT_EQ(life->lifeImage->sprite, life->normalSprite);
  // At 1.05 s in all the pulse has ended: size, depth and sorting are back to rest, and only now
  // is the lost sprite shown.
  RunFor(0.55f);
  EXPECT_NEAR(life->transform()->localScale().x, 1.f, 0.01f);
  EXPECT_EQ(life->lifeImage->sprite, life->lostSprite);
  EXPECT_EQ(life->transform()->localPosition().z, 0.f);
  EXPECT_FALSE(life->canvas->overrideSorting);
}

// ---------------------------------------------------------------- letters

TEST(Letters, AreCodePointsAndAnUnfinishedSequenceLosesNoByte) {
  // Seven bytes in UTF-8 but five letters, as each ç takes two bytes.
  EXPECT_EQ(letters::Split("çiçek"), (std::vector<std::string>{"ç", "i", "ç", "e", "k"}));
  EXPECT_EQ(letters::Count("日本"), 2u);
  EXPECT_EQ(letters::Count("😀a"), 2u);
  // C3 opens a two-byte sequence that b interrupts, and A7 is a continuation byte with no opener.
  // Side by side they would form ç; apart, each must survive as a letter of its own. Joining the
  // pieces with + also keeps b from being read as another hex digit of the escape.
  const std::string broken = std::string("a") + '\xC3' + "b" + '\xA7';
  EXPECT_EQ(letters::Split(broken), (std::vector<std::string>{"a", "\xC3", "b", "\xA7"}));
  EXPECT_EQ(letters::ToUpper(broken), std::string("A") + '\xC3' + "B" + '\xA7');
  // The length counts letters, so two of them are three bytes here; asking for more than there are
  // returns the whole text.
  EXPECT_EQ(letters::Prefix("çiçek", 2), "çi");
  EXPECT_EQ(letters::Prefix("ab", 5), "ab");
}

TEST(Letters, CompareIgnoringCase) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // Both i and the dotless ı match a plain I, ß matches only itself here and is not spelled out as
  // SS, and an accent still makes a different letter.
  for (const Case& c : {Case{"apple", "APPLE", true}, Case{"çiçek", "ÇIÇEK", true}, Case{"straße", "STRAßE", true},
                        Case{"ÿ", "Ÿ", true}, Case{"łódź", "ŁÓDŹ", true}, Case{"αβγ", "ΑΒΓ", true},
                        Case{"слово", "СЛОВО", true}, Case{"ёж", "ЁЖ", true}, Case{"ı", "I", true},
                        Case{"apple", "apples", false}, Case{"e", "é", false}, Case{"", "", true}}) {
    EXPECT_EQ(letters::EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
  }
}

// ---------------------------------------------------------------- prices, draws, duel level

class SessionPartsTest : public testsupport::WorldTest {};

TEST_F(SessionPartsTest, TheExtraLifePriceRisesWithEachLifeBoughtAndIsNeverNegative) {
  auto* offer = engine::NewGameObject("Game")->AddComponent<ExtraLifeOffer>();
  Configurations* config = Configurations::Instance();
  struct Case {
    int base, delta, used, price;
  };
  // The price is base + used x delta, so 150 + 2 x 50 = 250. A negative result becomes 0, and the
  // last row's 8,000,000,000 is held at the largest int instead of wrapping round.
  for (const Case& c : {Case{150, 50, 0, 150}, Case{150, 50, 1, 200}, Case{150, 50, 2, 250}, Case{-10, 0, 0, 0},
                        Case{2000000000, 2000000000, 3, 2147483647}}) {
    config->ExtraLifeCost = c.base;
    config->ExtraLifeDeltaCost = c.delta;
    offer->extraLifeUsed = c.used;
    EXPECT_EQ(offer->GetExtraLifeCost(), c.price) << c.base << "+" << c.used << "x" << c.delta;
  }
}

TEST_F(SessionPartsTest, RunnerModelsAreDistinctAndADrawBeyondThemDoesNothing) {
  auto* controller = engine::NewGameObject("Game")->AddComponent<GamePlayController>();
  // One draw more than there are models: the ninth finds none left and must return without adding
  // a runner or searching forever.
  for (int i = 0; i < 9; ++i) controller->CreateRandomCharacterList(8);
  ASSERT_EQ(controller->usedCharacters.size(), 8u);
  std::set<int> models;
  // The set drops duplicates, so eight entries that give exactly 0 to 7 prove no model was drawn
  // twice.
  for (const RandomCharacter& c : controller->usedCharacters) models.insert(c.index);
  EXPECT_EQ(models, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(SessionPartsTest, TheDuelLevelIsTheStoredProgressInHundredths) {
  struct Case {
    const char* stored;
    int level;
  };
  // 0.29 x 100 comes out slightly below 29 in binary floating point, so cutting off the fraction
  // would give 28; the level has to be rounded. Text that is no number, or a number far too large
  // for a level, falls back to 1 and is not capped.
  for (const Case& c : {Case{nullptr, 1}, Case{"0.01", 1}, Case{"0.29", 29}, Case{"0.5", 50}, Case{"3", 300},
                        Case{"abc", 1}, Case{"1e300", 1}, Case{"", 1}}) {
    // A null row stands for a key that is absent, so it is deleted and nothing stored earlier can
    // answer for it.
    if (c.stored)
      EncryptedPrefs::SetString(UserDataContainer::kDuelLevelKey, c.stored);
    else
      EncryptedPrefs::DeleteKey(UserDataContainer::kDuelLevelKey);
    // The message swaps in a word for the null row, because a null C string must not be streamed.
    EXPECT_EQ(UserDataContainer::Instance()->CheckLevelForBotGame(), c.level) << (c.stored ? c.stored : "(none)");
  }
}

}  // namespace
