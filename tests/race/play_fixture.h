#pragma once
// A game played through the real main scene and game-play templates, as the game manager starts
// it, frame by frame: letters are placed by tapping the board's tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/realtime_database.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "menus/profile/player_profile.h"
#include "race/board/option.h"
#include "race/board/options_container.h"
#include "race/data/letters.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "tests/support/world_fixture.h"

namespace playtest {

class PlayTest : public testsupport::WorldTest {
 protected:
  // The main scene past its user-state check. The realtime database never answers, so the
  // endless list is the one a test sets.
  void Boot();

  GamePlayController* Controller() { return GamePlayController::Existing(); }
  GamePlay* Game() {
    GamePlayController* c = Controller();
    return c ? c->gameplay.get() : nullptr;
  }

  // A race whose intro is skipped (two races played), running its first question.
  GamePlay* StartRace(const std::string& json, int racesPlayed = 2) {
    PlayerProfile::Instance()->racesPlayed = racesPlayed;
    const engine::Ref<GamePlayController> previous = Controller();
    gm->LoadGame(json, "match-1");
    return WaitForNewGame(previous);
  }
  // Its how-to pop-up covers the board until read: seen already unless `firstGame`.
  GamePlay* StartEndless(const std::vector<WordData>& words, bool firstGame = false) {
    PlayerProfile::Instance()->torvelinTutorialCompleted = !firstGame;
    gm->singlePlayerLevelData.word_list = words;
    const engine::Ref<GamePlayController> previous = Controller();
    gm->LoadSinglePlayer();
    return WaitForNewGame(previous);
  }
  // Runs until a game other than `previous` shows its first question, at most 1 s. The home
  // screen goes, as its buttons make it go when they start a game.
  GamePlay* WaitForNewGame(const engine::Ref<GamePlayController>& previous) {
    gm->UpdateHomeScreen(false, false, true);
    const auto fresh = [&] {
      GamePlayController* c = Controller();
      return c && (!previous || c != previous.get());
    };
    RunUntil([&] { return fresh() && Game() && !Game()->wordData.correct.empty(); }, 1);
    return fresh() ? Game() : nullptr;
  }

  // Runs until input is open and no tile of the board has moved for a few frames (the tiles came
  // in, or went back; between their placing and their slide-in they stand still for a frame).
  void WaitForBoard(float max = 6) {
    int still = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          still = BoardStill() ? still + 1 : 0;
          return still >= 3;
        },
        max));
  }
  bool BoardStill() {
    if (InputBlocked()) return false;
    const auto screen = static_cast<float>(engine::ui::Screen::width());
    for (const auto& tile : Game()->options->options)
      if (tile && (engine::tween::IsTweening(tile->transform()) || ScreenCentre(tile->gameObject()).x > screen))
        return false;
    return true;
  }
  // The screen point at the middle of a UI object.
  static engine::Vector2 ScreenCentre(engine::GameObject* go) {
    auto* rt = static_cast<engine::ui::RectTransform*>(go->transform());
    const auto corners = rt->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  // Taps the tile of each letter on the screen, as the player does, once the board is still.
  void Type(const std::string& word) {
    WaitForBoard();
    for (const std::string& letter : letters::Split(word)) {
      Option* tile = Game()->options->GetOption(letter);
      ASSERT_NE(tile, nullptr) << "no free tile " << letter;
      const engine::Vector2 at = ScreenCentre(tile->gameObject());
      engine::GameObject* hit = engine::ui::Pointer::Raycast(at);
      ASSERT_EQ(hit, tile->gameObject()) << "tile " << letter << " at (" << at.x << ", " << at.y << ") is covered by "
                                         << (hit ? hit->name() : "nothing");
      engine::ui::Pointer::Tap(at);
    }
  }
  // Clicks the tile of each letter at once, wherever the tiles are.
  void ClickTiles(const std::string& word) {
    for (const std::string& letter : letters::Split(word)) {
      Option* tile = Game()->options->GetOption(letter);
      ASSERT_NE(tile, nullptr) << "no free tile " << letter;
      ASSERT_TRUE(tile->GetComponent<engine::ui::Button>()->Click());
    }
  }
  // Types a word and runs until it has been judged (the row submits itself 0.25 s after its last letter).
  void Answer(const std::string& word) {
    Type(word);
    ASSERT_TRUE(RunUntil([&] { return Game()->answer.empty(); }, 0.5f));
  }
  bool InputBlocked() { return Game()->inputBlocker->activeSelf(); }
  // The button of that name under `root` (inactive ones included), or nullptr.
  static engine::ui::Button* ButtonNamed(engine::GameObject* root, const std::string& name) {
    for (engine::ui::Button* b : root->GetComponentsInChildren<engine::ui::Button>(true))
      if (b->gameObject()->name() == name) return b;
    return nullptr;
  }
  engine::ui::Button* ScreenButton(const std::string& name) { return ButtonNamed(Controller()->gameObject(), name); }
  void WaitForInput(float max = 6) { ASSERT_TRUE(RunUntil([&] { return !InputBlocked(); }, max)); }

  engine::services::LocalAnalytics& analytics() {
    return static_cast<engine::services::LocalAnalytics&>(engine::services::Get<engine::services::IAnalytics>());
  }
  std::vector<std::string> Tokens() {
    return static_cast<engine::services::LocalAttribution&>(engine::services::Get<engine::services::IAttribution>())
        .eventTokens();
  }
  // Each event of that name as "key=value,...".
  std::vector<std::string> Events(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : analytics().EventsNamed(name)) {
      std::string s;
      for (const auto& p : e.parameters) {
        s += (s.empty() ? "" : ",") + p.name + "=";
        if (auto* text = std::get_if<std::string>(&p.value))
          s += *text;
        else if (auto* n = std::get_if<std::int64_t>(&p.value))
          s += std::to_string(*n);
        else
          s += std::to_string(std::get<double>(p.value));
      }
      out.push_back(s);
    }
    return out;
  }
  std::string Id() { return std::to_string(gm->currentGameID); }

  GameManager* gm = nullptr;
};

}  // namespace playtest
