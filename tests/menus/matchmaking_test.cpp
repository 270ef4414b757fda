/*
 * Drives the matchmaking screen inside the booted main scene and checks its timing, its coins and
 * its ways out. BootWithDuel caches one duel and records OnPlay, Open shows the screen, and the
 * tests then advance the clock and read coins, recorded matches and races played. A duel that goes
 * through takes the fee once and raises one OnPlay, while a cancel, a failed opponent search or an
 * unreadable level leaves the 500 coins untouched. The sample level check and the price pop-up
 * test need no booted scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/assets.h"
#include "engine/ui/rect_transform.h"
#include "menus/home/main_screen.h"
#include "menus/matchmaking/match_making_player_item.h"
#include "menus/matchmaking/match_making_screen.h"
#include "menus/matchmaking/not_enough_coins.h"
#include "menus/matchmaking/opponent_search_animation.h"
#include "sdk/tourney/connector/communication_controller.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/manager/builtin_texts.h"
#include "shell/ui/screen_tweens.h"
#include "tests/menus/menus_fixture.h"
#include "race/data/level_data.h"
#include "engine/json/json.h"
#include "tests/support/record_keys.h"
#include "tests/support/ui_helpers.h"

using namespace engine;
using Tessil::Match;
using Tessil::Tourney::Connector::CommunicationController;
using Tessil::Tourney::Connector::KorulSDKEvent;
using Tessil::Tourney::Connector::TournamnetData;
using Tessil::Tourney::Connector::UserDataContainer;

namespace {

// Kept as exact text because a test compares the match's originalMetaData with it, so the level
// must reach the race unchanged.
constexpr const char* kDuelLevel =
    R"({"level":4,"global_level_time":0,"word_list":[{"context":"c","correct":"run","alphabets":"a,b"}]})";
constexpr int kFee = 200;

class MatchMakingTest : public menustest::MainSceneTest {
 protected:
  // Call this before Open: it boots the scene, which sets gm, and stores the duel under its own
  // id. Tests pass other metadata to try a missing or broken level.
  void BootWithDuel(const std::string& metadata = kDuelLevel) {
    Boot();
    TournamnetData duel;
    duel.Tourneyid = "137656";
    duel.EntryFee = kFee;
    duel.Category = 2;
    duel.OriginalMetaData = metadata;
    duel.metadata = {{"gameID", "77"}};
    UserDataContainer::Instance()->MyDuels.Set(duel.Tourneyid, duel);
    KorulSDKEvent::Instance()->OnPlay.Add([this](const Match& m) { plays.push_back(m); });
    // Taken after booting, so RacesPlayed counts only what the test itself adds, whatever the
    // profile held before.
    racesBefore = PlayerProfile::Instance()->racesPlayed;
  }
  MatchMakingScreen* Open() {
    gm->ActivateMatchMaking(true);
    return gm->currentMatchmakingScreen();
  }
  int Coins() const { return CurrencyManager::Instance()->coins; }
  std::string Count(MatchMakingScreen* s) const { return s->opponentCountText->text; }
  // Slot 0 is the player's own; slots 1 to 3 are the opponents, revealed in that order.
  MatchMakingPlayerItem* Slot(MatchMakingScreen* s, int i) { return s->playerItems[static_cast<std::size_t>(i)].get(); }
  // Passing true includes inactive objects, so a screen that is merely hidden does not count as
  // gone.
  bool Gone() { return engine::FindObjectOfType<MatchMakingScreen>(true) == nullptr; }
  int RacesPlayed() const { return PlayerProfile::Instance()->racesPlayed - racesBefore; }

  std::vector<Match> plays;
  int racesBefore = 0;
};

TEST_F(MatchMakingTest, BotsAreRevealedASecondApartThenTheFeeIsTakenOnceAndTheRaceStarts) {
  BootWithDuel();
  MatchMakingScreen* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Count(s), "Finding Opponents ...\n(1/4)");
  EXPECT_EQ(Slot(s, 0)->nameText->text, "Ann");
  EXPECT_EQ(Slot(s, 0)->avatarImage->sprite, PlayerProfile::Instance()->GetPlayerAvatar());
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(Slot(s, i)->search->activeSelf());
  const float opened = engine::Time::time();
  const std::vector<float> reveals = {1, 2, 3};
  for (std::size_t k = 0; k < reveals.size(); ++k) {
    // Runs to 0.05 s before the next reveal, measured from the opening so that step rounding does
    // not add up. For k = 1 about 1.05 s have passed, so this runs 2 - 0.05 - 1.05 = 0.9 s, and
    // the 0.1 s below then crosses the 2 s mark.
    RunFor(reveals[k] - 0.05f - (engine::Time::time() - opened));
    EXPECT_EQ(Count(s), MatchMakingScreen::CountText(static_cast<int>(k) + 1));
    RunFor(0.1f);
    EXPECT_EQ(Count(s), MatchMakingScreen::CountText(static_cast<int>(k) + 2));
    EXPECT_FALSE(Slot(s, static_cast<int>(k) + 1)->search->activeSelf());
    EXPECT_FALSE(Slot(s, static_cast<int>(k) + 1)->nameText->text.empty());
  }
  EXPECT_FALSE(s->cancelButton->gameObject()->activeSelf());
  // The race already counts as played once the last opponent shows, before the fee is taken.
  EXPECT_EQ(RacesPlayed(), 1);
  // The fee waits 2 s after the last opponent.
  RunFor(1.8f);
  // About 3.05 + 1.8 = 4.85 s after opening, just short of the 5 s at which the fee falls due.
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(plays.empty());
  // The screen goes soon after the fee, as the bridge loads the race.
  std::vector<std::string> slotNames;
  // Copied now because the slots go away with the screen, and the names are compared with the
  // match's opponents further down.
  for (int i = 1; i < 4; ++i) slotNames.push_back(Slot(s, i)->nameText->text);
  // Four framed pictures on four different places; the player's on the first.
  std::vector<GameObject*> frames;
  for (auto* t : s->GetComponentsInChildren<Transform>(true))
    if (t->gameObject()->name() == "PictureFrame") frames.push_back(t->gameObject());
  ASSERT_EQ(frames.size(), 4u);
  // A set drops duplicates, so two frames sharing a parent would leave fewer than four places.
  std::set<Transform*> places;
  for (GameObject* f : frames) places.insert(f->transform()->parent());
  EXPECT_EQ(places.size(), 4u);
  EXPECT_EQ(s->pictureSpawnPoints.size(), 2u);
  EXPECT_EQ(s->transform()->Find("Wall")->GetChild(0)->childCount(), 1);

  // Crosses the 5 s mark: the fee, 500 - 200 = 300 coins left, and the OnPlay event must both have
  // happened by here.
  RunFor(0.2f);
  EXPECT_EQ(Coins(), 500 - kFee);
  ASSERT_EQ(plays.size(), 1u);
  const Match& m = plays[0];
  EXPECT_EQ(m.tournamentID, "137656");
  EXPECT_EQ(m.matchID, "");
  EXPECT_EQ(m.matchType, Tessil::EMatchType::EMatchTypeDuel);
  EXPECT_EQ(m.originalMetaData, kDuelLevel);
  EXPECT_EQ(m.metadata.at("gameID"), "77");
  ASSERT_EQ(m.OpponentsDetail.size(), 3u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < 3; ++i) {
    const Tessil::OpponentData& o = m.OpponentsDetail[i];
    // Opponent ids count from "0" although their slots count from 1, so slotNames[0] holds the
    // name from slot 1.
    EXPECT_EQ(o.OppPlayerID, std::to_string(i));
    EXPECT_EQ(o.replayData, nullptr);
    EXPECT_EQ(o.OpponentImage, "");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(o.OpponentAvatarSprite.rfind("Avatars/human_", 0), 0u);
    EXPECT_EQ(slotNames[i], o.OpponentName);
  }
  EXPECT_EQ(KorulSDKEvent::Instance()->PrevPanel, Tessil::Tourney::UI::Panels::DuelPanel);

  // The bridge loads the race; the screen goes once the race environment is in.
  EXPECT_TRUE(RunUntil([&] { return Gone(); }, 3));
  EXPECT_NE(gm->currentGameplay(), nullptr);
  // Leaves time for a second charge or a second OnPlay to show up after the race has loaded.
  RunFor(5);
  EXPECT_EQ(Coins(), 500 - kFee);
  EXPECT_EQ(plays.size(), 1u);
}

// The parameter is the number of seconds between opening the screen and pressing cancel.
class CancelAt : public MatchMakingTest, public testing::WithParamInterface<float> {};

TEST_P(CancelAt, CostsNothingAndGoesHome) {
  BootWithDuel();
  MatchMakingScreen* s = Open();
  RunFor(GetParam());
  ASSERT_TRUE(s->cancelButton->Click());
  EXPECT_TRUE(RunUntil([&] { return Gone(); }, 1));
  // Runs well past the 5 s at which an uncancelled duel would pay and start, so a timer left
  // running would be caught.
  RunFor(8);
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(plays.empty());
  EXPECT_EQ(RacesPlayed(), 0);
  EXPECT_TRUE(Home()->activeSelf());
  EXPECT_TRUE(gm->mainMenu->IsShowingContent);
}

// The values stay below 3 s, when the last opponent shows and cancelling ends; 2.95 probes that
// edge. Test names may not contain a decimal point, so 0.5 becomes At50cs.
INSTANTIATE_TEST_SUITE_P(Steps, CancelAt, testing::Values(0.f, 0.5f, 1.5f, 2.5f, 2.95f),
                         [](const testing::TestParamInfo<float>& p) {
                           return "At" + std::to_string(static_cast<int>(p.param * 100)) + "cs";
                         });

TEST_F(MatchMakingTest, OnceEveryOpponentShowsThereIsNoCancelling) {
  BootWithDuel();
  MatchMakingScreen* s = Open();
  // Just past the third reveal at 3 s, the earliest moment at which the click must be refused.
  RunFor(3.05f);
  EXPECT_FALSE(s->cancelButton->Click());
  RunFor(2);
  EXPECT_EQ(Coins(), 500 - kFee);
}

TEST_F(MatchMakingTest, ADuelWithoutALevelRacesTheSampleLevel) {
  BootWithDuel("");
  Open();
  RunFor(5.1f);
  ASSERT_EQ(plays.size(), 1u);
  // The "?" fallback makes an unreadable asset fail the comparison instead of matching an empty
  // level.
  EXPECT_EQ(plays[0].originalMetaData, Assets::ReadText(BuiltinTexts::kSampleLevel).value_or("?"));
  EXPECT_FALSE(plays[0].originalMetaData.empty());
}

TEST_F(MatchMakingTest, TheSampleLevelIsARaceLevelWhoseWrongLettersAreNotInItsWords) {
  const std::string text = Assets::ReadText(BuiltinTexts::kSampleLevel).value_or("");
  EXPECT_EQ(testsupport::UnknownKeys<LevelData>(text), std::vector<std::string>{});
  const auto level = json::Parse<LevelData>(text);
  ASSERT_GE(level.word_list.size(), 4u);
  for (const WordData& word : level.word_list) {
    SCOPED_TRACE(word.correct);
    EXPECT_FALSE(word.context.empty());
    for (char c : word.alphabets) {
      // The letters are a comma-separated list: "a,b" for the word "run" checks a and b, and
      // neither may occur in the word.
      if (c == ',') continue;
      EXPECT_EQ(word.correct.find(c), std::string::npos) << c;
    }
  }
}

TEST_F(MatchMakingTest, ADuelMissingFromTheCacheEndsWithATostAndNoFee) {
  BootWithDuel();
  // Creates the screen directly instead of through ActivateMatchMaking, so the test can hand it a
  // duel whose id was never cached.
  GameObject* go = Instantiate("MatchMakingScreen");
  TournamnetData stranger;
  stranger.Tourneyid = "999";
  stranger.EntryFee = kFee;
  gm->UpdateHomeScreen(false, false);
  go->GetComponent<MatchMakingScreen>()->SetData(stranger);
  Step();
  EXPECT_EQ(Toast(), MatchMakingScreen::kOpponentNotFound);
  EXPECT_TRUE(Gone());
  EXPECT_TRUE(Home()->activeSelf());
  RunFor(6);
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(plays.empty());
}

// A race that could not load would otherwise leave the screen up for good, the fee gone.
TEST_F(MatchMakingTest, ADuelWhoseLevelDoesNotReadGoesHomeWithAToastAndNoFee) {
  // The JSON breaks off after the key, so it cannot be parsed.
  BootWithDuel(R"({"word_list":)");
  Open();
  // The limit of 4 s is shorter than the 5 s a good duel takes to reach its fee, so the failure
  // must surface before any payment.
  ASSERT_TRUE(RunUntil([&] { return Toast() == GameManager::kLevelNotLoadedMessage; }, 4));
  EXPECT_TRUE(Gone());
  EXPECT_TRUE(Home()->activeSelf());
  RunFor(4);
  EXPECT_EQ(gm->currentGameplay(), nullptr);
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(plays.empty());
}

TEST_F(MatchMakingTest, AboveTheBotLevelOpponentsAreAskedForAndAFailureCostsNothing) {
  BootWithDuel();
  Configurations::Instance()->DuelBotLevels = 0;  // below the player's duel level
  MatchMakingScreen* s = Open();
  EXPECT_FALSE(Slot(s, 1)->search->activeSelf());  // no bots to search for
  // Raised by hand so that the check below can tell that the failure takes the loading dialogue
  // down.
  gm->UpdateLoadingDialogue(true);
  // The service is a closed port here: the sign-in before the request fails.
  ASSERT_TRUE(StepUntilAnswered([&] { return Toast() == MatchMakingScreen::kOpponentNotFound; }));
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(Gone());
  EXPECT_TRUE(Home()->activeSelf());
  RunFor(6);
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(plays.empty());
}

TEST_F(MatchMakingTest, AnAnswerAfterCancelIsDropped) {
  BootWithDuel();
  Configurations::Instance()->DuelBotLevels = 0;
  MatchMakingScreen* s = Open();
  // Uses the same requested-opponents setup as the test above, whose failure toast must not appear
  // once the player has left.
  s->OnCancelBtnClicked();
  Step(3);
  EXPECT_EQ(Toast(), "");
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(Gone());
}

TEST_F(MatchMakingTest, AnOpponentsSlotPopsAndSettlesTheOwnDoesNot) {
  BootWithDuel();
  MatchMakingScreen* s = Open();
  EXPECT_EQ(Slot(s, 0)->transform()->localScale().x, 1.f);
  EXPECT_FALSE(Slot(s, 0)->waveEffect->activeSelf());
  RunFor(1.0f);
  MatchMakingPlayerItem* first = Slot(s, 1);
  float largest = 1;
  // The peak lies somewhere between frames, so the largest scale seen over 0.3 s is kept rather
  // than one sample.
  for (float t = 0; t < 0.3f; t += testsupport::kStep) {
    Step();
    largest = std::max(largest, first->transform()->localScale().x);
  }
  EXPECT_NEAR(largest, MatchMakingPlayerItem::kPopScale, 0.02f);
  RunFor(1.0f);  // 0.5 s at the top, then 0.45 s back
  EXPECT_NEAR(first->transform()->localScale().x, 1.f, 1e-3f);
  EXPECT_TRUE(first->avatarImage->gameObject()->activeSelf());
}

TEST_F(MatchMakingTest, TheSearchingStripRollsSlowsToATenthAndRollsOn) {
  BootWithDuel();
  MatchMakingScreen* s = Open();
  // Slot 3 is revealed last, at 3 s, which leaves its strip the longest time to roll and slow
  // down.
  auto* strip = Slot(s, 3)->GetComponentsInChildren<OpponentSearchAnimation>(true).front();
  const float s0 = strip->rollSpeed;
  auto* rt = static_cast<ui::RectTransform*>(strip->transform());
  auto* firstFace = rt->GetChild(0);
  Step();
  const float y0 = rt->anchoredPosition().y;
  EXPECT_FALSE(static_cast<ui::Image*>(firstFace->gameObject()->GetComponent<ui::Image>())->sprite.empty());
  Step(10);
  EXPECT_GT(rt->anchoredPosition().y, y0);
  EXPECT_NE(rt->GetChild(0), firstFace);  // the top face went to the bottom
  RunFor(2.5f);
  EXPECT_LT(strip->rollSpeed, s0 / OpponentSearchAnimation::kSlowDownRatio);
  // The speed may undershoot the slow limit by less than 0.02 s worth of slowing, which shows that
  // it stops falling right after crossing it.
  EXPECT_GT(strip->rollSpeed, s0 / OpponentSearchAnimation::kSlowDownRatio - strip->rollSlowDownSpeed * 0.02f);
  const float y1 = rt->anchoredPosition().y;
  Step(5);
  EXPECT_GT(rt->anchoredPosition().y, y1);  // still rolling
}

// ---------------------------------------------------------------- the price pop-up

TEST_F(MatchMakingTest, TheNotEnoughCoinsPopUpShowsThePriceAndGoesAwayWithEitherButton) {
  auto* canvas = testsupport::MakeCanvas(*world);
  // Each pass builds its own pop-up, since the previous one must be gone by the end of its pass.
  for (bool shop : {true, false}) {
    auto* root = testsupport::MakeRect(*world, "NotEnoughCoins", canvas);
    // Stays inactive until the panel and the text are attached, so the pop-up is complete when it
    // is switched on.
    root->gameObject()->SetActive(false);
    auto* panel = testsupport::MakeRect(*world, "Panel", root);
    panel->gameObject()->AddComponent<TweenScale>()->animationDuration = 0.3f;
    auto* popup = root->gameObject()->AddComponent<NotEnoughCoins>();
    popup->descText = testsupport::MakeRect(*world, "Text", panel)->gameObject()->AddComponent<ui::Text>();
    root->gameObject()->SetActive(true);
    popup->SetDuelCoins(300);
    EXPECT_EQ(popup->descText->text, "You need 300<sprite=\"coin\" name=\"coin\">  to Play Duels");
    shop ? popup->OpenShop() : popup->OnCloseBtnClicked();
    // The panel's tween lasts 0.3 s: at 0.2 s the pop-up must still exist, and at 0.4 s it must be
    // gone.
    RunFor(0.2f);
    EXPECT_NE(engine::FindObjectOfType<NotEnoughCoins>(true), nullptr);
    RunFor(0.2f);
    EXPECT_EQ(engine::FindObjectOfType<NotEnoughCoins>(true), nullptr);
  }
}

}  // namespace
