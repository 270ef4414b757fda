// Power-up counts, the bar's two regimes and the hint and bull's-eye on the board of an endless
// game, on the real main scene and game templates.
#include <gtest/gtest.h>

#include <utility>

#include "engine/platform/stored_settings.h"
#include "engine/render/back_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "menus/shop/shop_buy_options.h"
#include "menus/shop/skip_cool_down_pop_up.h"
#include "menus/home/single_player_score.h"
#include "race/board/blank_space_container.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_manager.h"
#include "race/powerups/power_ups_ui.h"
#include "shell/core/configurations.h"
#include "tests/race/play_fixture.h"

namespace {

using playtest::PlayTest;

class PowerUpsTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Boot();
  }
  PowerUpsManager* Manager() { return PowerUpsManager::Instance(); }
  int Count(const char* key) { return Manager()->GetPowerUpInfo(key)->currentCount; }
  PowerUpsUI* Bar() { return Game()->powerUps.get(); }
  bool Tappable(PowerUpButton* b) { return b->button->interactable; }
  float Alpha(PowerUpButton* b) { return b->GetComponent<engine::ui::CanvasGroup>()->alpha(); }
  void TapOn(PowerUpButton* b) {
    WaitForInput();
    engine::GameObject* hit = engine::ui::Pointer::Raycast(ScreenCentre(b->gameObject()));
    EXPECT_TRUE(hit == b->gameObject() || (hit && hit->parentObject() == b->gameObject()))
        << b->name() << " is covered by " << (hit ? hit->name() : "nothing");
    engine::ui::Pointer::Tap(ScreenCentre(b->gameObject()));
  }
  // A tap on the board, a frame later, lands on `panel` (or what it holds).
  bool PanelCoversTheBoard(engine::GameObject* panel) {
    Step();  // a screen takes what was opened at the frame's end
    for (engine::GameObject* hit = engine::ui::Pointer::Raycast(ScreenCentre(Game()->options->gameObject())); hit;
         hit = hit->parentObject())
      if (hit == panel) return true;
    return false;
  }
  // A free tile whose letter the word lacks.
  Option* WrongTile() {
    for (const auto& tile : Game()->options->options)
      if (tile && letters::ToUpper(Game()->wordData.correct).find(letters::ToUpper(tile->letter)) == std::string::npos &&
          Game()->options->GetOption(tile->letter) == tile.get())
        return tile.get();
    return nullptr;
  }
  // Far enough into the endless mode for wrong letters on the board.
  static void WrongLettersOnTheBoard() {
    Configurations::Instance()->WrongAlphabet = 3;
    engine::PlayerPrefs::SetInt(SinglePlayerScore::kLevelPlayedKey, 200);
  }
  std::vector<WordData> Words() {
    std::vector<WordData> words;
    for (const char* w : {"cat", "dog", "owl"}) {
      WordData d;
      d.correct = w;
      d.alphabets = "x,y,z";
      d.context = "a word";
      words.push_back(d);
    }
    return words;
  }
};

TEST_F(PowerUpsTest, CountsStartAtTheRemoteFreeAmountUntilStoredAndNeverGoBelowZero) {
  Configurations::Instance()->FreeHintPower = 3;
  Manager()->UpdateValues();
  EXPECT_EQ(Count("hintPower"), 3);
  Configurations::Instance()->FreeHintPower = 7;
  Manager()->UpdateValues();
  EXPECT_EQ(Count("hintPower"), 7);
  Manager()->UpdateCount("hintPower", -5);
  Configurations::Instance()->FreeHintPower = 9;
  Manager()->UpdateValues();
  EXPECT_EQ(Count("hintPower"), 2);  // once stored, the remote amount no longer counts
  Manager()->UpdateCount("hintPower", -3);
  EXPECT_EQ(Count("hintPower"), 0);
  EXPECT_EQ(EncryptedPrefs::GetInt("hintPower", -1), 0);
  // An unstored grant lasts until the next load; a hand-edited count reads as the free amount.
  Manager()->UpdateCount("hintPower", 1, false);
  EXPECT_EQ(Count("hintPower"), 1);
  Manager()->UpdateValues();
  EXPECT_EQ(Count("hintPower"), 0);
  engine::PlayerPrefs::SetInt("hintPower", 40);
  Manager()->UpdateValues();
  EXPECT_EQ(Count("hintPower"), 9);
  // A key no entry has changes nothing.
  const PowerUpInfo* entry = Manager()->GetPowerUpInfo("bullPower");
  Manager()->UpdateCount("BullPower", 4);
  EXPECT_EQ(Manager()->GetPowerUpInfo("BullPower"), nullptr);
  EXPECT_EQ(Manager()->GetPowerUpInfo("bullPower"), entry);
  EXPECT_EQ(Manager()->GetPowerUpsDictionary().at("bullPower"), entry);
  // The rewarded-ad wait runs down and stays at 0.
  Manager()->resetTime = 1;
  RunFor(1.5f);
  EXPECT_EQ(Manager()->resetTime, 0.f);
}

TEST_F(PowerUpsTest, AnEndlessGameUsesAHintAndABullsEyeAndStoresTheirCounts) {
  Configurations::Instance()->PowerUpCooldown = false;
  WrongLettersOnTheBoard();
  GamePlay* game = StartEndless(Words());
  ASSERT_NE(game, nullptr);
  const int hints = Count("hintPower");
  const int bulls = Count("bullPower");
  ASSERT_GT(hints, 0);
  EXPECT_EQ(Bar()->hintPower->countText->text, std::to_string(hints));
  WaitForBoard();
  const std::string word = game->wordData.correct;
  // One right letter and one wrong: the hint keeps the first, takes the second back and marks the next.
  Type(word.substr(0, 1));
  Option* wrong = WrongTile();
  ASSERT_NE(wrong, nullptr);
  const std::string wrongLetter = wrong->letter;
  ClickTiles(wrongLetter);
  ASSERT_EQ(game->answer.size(), 2u);
  TapOn(Bar()->hintPower.get());
  EXPECT_EQ(game->hintCount, 1);
  EXPECT_EQ(Count("hintPower"), hints - 1);
  EXPECT_EQ(EncryptedPrefs::GetInt("hintPower", -1), hints - 1);
  EXPECT_EQ(Bar()->hintPower->countText->text, std::to_string(hints - 1));
  EXPECT_EQ(Events("powerup_used"), (std::vector<std::string>{"mode=torvelin,name=hint,word=" + word +
                                                               ",gameID=" + Id() + ",korul_id="}));

  // The bull's-eye empties the row at once and takes the wrong tiles off 0.25 s later.
  TapOn(Bar()->bullsEyePower.get());
  EXPECT_EQ(game->bullCount, 1);
  EXPECT_TRUE(game->answer.empty());
  EXPECT_NE(game->options->GetOption(wrongLetter), nullptr);
  RunFor(0.3f);
  EXPECT_EQ(WrongTile(), nullptr);
  EXPECT_EQ(EncryptedPrefs::GetInt("bullPower", -1), bulls - 1);
  // Greyed out until the next word is solved.
  EXPECT_FALSE(Tappable(Bar()->bullsEyePower.get()));
  EXPECT_FLOAT_EQ(Alpha(Bar()->bullsEyePower.get()), 0.5f);
  Answer(word);
  WaitForInput();
  EXPECT_TRUE(Tappable(Bar()->bullsEyePower.get()));
  EXPECT_EQ(game->hintCount, 0);
}

TEST_F(PowerUpsTest, WithNoneLeftTheCountRegimeOffersToBuyAndTheCooldownRegimeUsesIt) {
  Configurations::Instance()->PowerUpCooldown = false;
  Manager()->UpdateCount("bullPower", -100);
  Manager()->UpdateCount("hintPower", -100);
  WrongLettersOnTheBoard();
  GamePlay* game = StartEndless(Words());
  ASSERT_NE(game, nullptr);
  int clicks = 0;
  Bar()->BullsEyePowerClicked.Add([&] { ++clicks; });
  EXPECT_TRUE(Bar()->bullsEyePower->priceObj->activeSelf());
  TapOn(Bar()->bullsEyePower.get());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(game->bullCount, 0);
  ASSERT_TRUE(game->buyPowerUps->gameObject()->activeSelf());
  EXPECT_EQ(game->buyPowerUps->itemInfo.key, "bullPower");
  EXPECT_EQ(game->buyPowerUps->fromLocation, ShopLocation::InGameplay);
  // It covers the game until it is closed, and Escape closes it.
  EXPECT_TRUE(PanelCoversTheBoard(game->buyPowerUps->gameObject()));
  EXPECT_TRUE(engine::render::PressBack(*world));
  EXPECT_TRUE(RunUntil([&] { return !game->buyPowerUps->gameObject()->activeSelf(); }, 0.5f));

  // Cooldown regime: used at count 0 (which stays 0), then a tap during the cooldown offers to skip it.
  Configurations::Instance()->PowerUpCooldown = true;
  Configurations::Instance()->HintCooldownTime = 20;
  PowerUpButton* hint = Bar()->hintPower.get();
  Bar()->UpdatePowerUps();
  TapOn(hint);
  EXPECT_EQ(game->hintCount, 1);
  EXPECT_EQ(Count("hintPower"), 0);
  EXPECT_FALSE(game->buyPowerUps->gameObject()->activeSelf());
  EXPECT_TRUE(hint->IsCoolingDown);
  EXPECT_TRUE(hint->cooldownOverlay->activeSelf());
  RunFor(1.5f);
  EXPECT_EQ(hint->cooldownText->text, "18s");
  TapOn(hint);
  EXPECT_EQ(game->hintCount, 1);
  ASSERT_TRUE(Bar()->skipCooldown->gameObject()->activeSelf());
  EXPECT_EQ(Bar()->skipCooldown->powerUp.get(), hint);
  // Its close button, tapped on the screen, gives the game back.
  engine::GameObject* skipPanel = Bar()->skipCooldown->gameObject();
  EXPECT_TRUE(PanelCoversTheBoard(skipPanel));
  engine::ui::Button* close = ButtonNamed(skipPanel, "Close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(engine::render::FindBackButton(*world), close);
  engine::ui::Pointer::Tap(ScreenCentre(close->gameObject()));
  EXPECT_FALSE(skipPanel->activeSelf());
  // Paid: the cooldown ends at once with its wave.
  hint->SkipCooldown();
  EXPECT_FALSE(hint->IsCoolingDown);
  EXPECT_TRUE(hint->waveEffect->activeSelf());
  // Run out: the look ends the frame after.
  hint->Normalize(true);
  RunFor(20.1f);
  EXPECT_FALSE(hint->IsCoolingDown);
  Bar()->UsePowerup(PowerUpType::freezePower);
  EXPECT_EQ(game->hintCount, 1);
  EXPECT_EQ(game->bullCount, 0);
}

TEST_F(PowerUpsTest, RemoteCooldownsAndFreeAmountsAreHeldToTheirRange) {
  auto* hint = engine::NewGameObject<engine::ui::RectTransform>("Hint")->AddComponent<PowerUpButton>();
  hint->powerUpType = PowerUpType::hintPower;
  const std::pair<float, float> cooldowns[] = {{20, 20}, {-5, 0}, {3e38f, 86400}};  // remote, held
  for (const auto& [remote, held] : cooldowns) {
    Configurations::Instance()->HintCooldownTime = remote;
    hint->SetCooldownTimer();
    EXPECT_EQ(hint->cooldownTimer, held) << remote;
    EXPECT_EQ(hint->totalCooldownTime, held) << remote;
  }
  Configurations::Instance()->FreeHintPower = -3;
  Manager()->UpdateValues();
  EXPECT_EQ(Count("hintPower"), 0);
}

TEST_F(PowerUpsTest, WithoutAGameOrBoardNothingIsSpent) {
  auto* bar = engine::NewGameObject<engine::ui::RectTransform>("Bar")->AddComponent<PowerUpsUI>();
  auto* bull = engine::NewGameObject<engine::ui::RectTransform>("Bull")->AddComponent<PowerUpButton>();
  bull->powerUpType = PowerUpType::bullPower;
  bar->bullsEyePower = bull;
  auto* hint = engine::NewGameObject<engine::ui::RectTransform>("Hint")->AddComponent<PowerUpButton>();
  hint->powerUpType = PowerUpType::hintPower;
  bar->hintPower = hint;
  bar->Initialize(nullptr, GameMode::DailyChallenge);
  const int bulls = Count("bullPower");
  const int hints = Count("hintPower");
  int clicks = 0;
  bar->BullsEyePowerClicked.Add([&] { ++clicks; });
  bar->HintPowerClicked.Add([&] { ++clicks; });
  bar->BullsEyeUsed();
  bar->HintUsed();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Count("bullPower"), bulls);
  EXPECT_EQ(Count("hintPower"), hints);
  EXPECT_FALSE(hint->IsCoolingDown);
}

}  // namespace
