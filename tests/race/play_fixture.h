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
  void Boot() {
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    engine::services::FaultPlan silent;
    silent.mode = engine::services::FaultPlan::Mode::Never;
    static_cast<engine::services::LocalRealtimeDatabase&>(engine::services::Get<engine::services::IRealtimeDatabase>())
        .SetPlan(silent);
    app::RegisterContent(*world);
    world->LoadScene("MainScene");
    RunFor(0.6f);
    gm = world->FindObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
  }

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
  GamePlay* StartEndless(const std::vector<WordData>& words) {
    gm->singlePlayerLevelData.word_list = words;
    const engine::Ref<GamePlayController> previous = Controller();
    gm->LoadSinglePlayer();
    return WaitForNewGame(previous);
  }
  // Runs until a game other than `previous` shows its first question, at most 1 s.
  GamePlay* WaitForNewGame(const engine::Ref<GamePlayController>& previous) {
    const auto fresh = [&] {
      GamePlayController* c = Controller();
      return c && (!previous || c != previous.get());
    };
    RunUntil([&] { return fresh() && Game() && !Game()->wordData.correct.empty(); }, 1);
    return fresh() ? Game() : nullptr;
  }

  // Taps the tile of each letter, as the player does.
  void Type(const std::string& word) {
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
