// One headless frame (world.Step at 1/60 s, no presenter) of a race against the idle home screen.
// The race: a bot match mid-race and mid-word, its board in with two letters placed, four runners
// on their tracks, three bots running and an opponent's replay playing back. The home screen: shown
// and settled. After the runs it prints both figures and their ratio. Goals (Release build): a
// race frame costs at most 0.2 ms and at most 5 times an idle home-screen frame.
#include <benchmark/benchmark.h>


#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "menus/home/main_screen.h"
#include "menus/profile/player_profile.h"
#include "race/board/option.h"
#include "race/board/options_container.h"
#include "race/bots/bot_manager.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/connector/time_replay_player.h"
#include "sdk/tourney/tournament/tournament_records.h"
#include "shell/core/encrypted_prefs.h"
#include "scratch_folder.h"
#include "shell/manager/game_manager.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr double kRaceGoalMs = 0.2;
constexpr double kRatioGoal = 5;

// A world on a fresh data folder with the main scene up and the home screen shown.
struct Booted {
  ScratchFolder folder;
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;

  Booted() {
    engine::WorldOptions o;
    o.dataDir = folder.path;
    world = std::make_unique<engine::World>(o);
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    app::RegisterContent(*world);
    world->LoadScene("MainScene");
    world->RunFor(3);
    gm = world->FindObjectOfType<GameManager>();
  }
};

void BM_HomeScreenIdleFrame(benchmark::State& state) {
  Booted b;
  if (!b.gm || !b.gm->mainMenu || !b.gm->mainMenu->gameObject()->activeInHierarchy()) {
    state.SkipWithError("the home screen did not come up");
    return;
  }
  for (auto _ : state) b.world->Step(kStep);
}
BENCHMARK(BM_HomeScreenIdleFrame)->Unit(benchmark::kMicrosecond);

// Twelve long words in fifteen minutes: nobody is near the finish while it is measured.
std::string LongLevel() {
  std::string words;
  for (const char* w : {"runner", "sprint", "finish", "marble", "garden", "puzzle", "window", "candle", "rocket",
                        "forest", "bridge", "travel"}) {
    words += std::string(words.empty() ? "" : ",") + R"({"context":"A word to race","correct":")" + w +
             R"(","alphabets":"q,z"})";
  }
  return R"({"level":3,"lives":3,"global_level_time":900,"word_list":[)" + words + "]}";
}

// An opponent's recorded race: a word every four seconds.
std::shared_ptr<Tessil::Tourney::Data::APIReplayData> Replay() {
  auto replay = std::make_shared<Tessil::Tourney::Data::APIReplayData>();
  replay->_gameData = {{"level", "3"}, {"time_type", "true"}};
  for (int i = 1; i <= 12; ++i)
    replay->_intervalData.push_back({std::to_string(i * 4000), R"({"sa":)" + std::to_string(i) +
                                                                   R"(,"correctWord":"planet","wordLength":6})"});
  replay->_intervalData.push_back({"60000", ""});
  return replay;
}

engine::Vector2 Centre(engine::GameObject* go) {
  const auto corners = static_cast<engine::ui::RectTransform*>(go->transform())->GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Blocks the opponents' runners have covered, on tracks 1 to 3.
int OpponentBlocks() {
  int n = 0;
  const auto& tracks = TracksManager::Instance()->tracks;
  for (std::size_t i = 1; i < tracks.size(); ++i)
    if (const Track* t = tracks[i].get()) n += t->blocksCovered;
  return n;
}

void BM_RaceFrame(benchmark::State& state) {
  Booted b;
  GamePlay* game = nullptr;
  if (b.gm) {
    PlayerProfile::Instance()->racesPlayed = 2;  // no camera intro
    std::vector<Tessil::OpponentData> bots;
    for (const char* name : {"Ada", "Bea", "Cy"})
      bots.emplace_back(std::to_string(bots.size()), "", name, bots.empty() ? Replay() : nullptr, "");
    Tessil::Tourney::Connector::KorulSDKEvent::Instance()->FireOnPlayClick(
        Tessil::Tourney::UI::Panels::DuelPanel, Tessil::Match("d1", "", {}, 2, {}, "", "Ann", "", bots, LongLevel()));
    b.gm->UpdateHomeScreen(false, false, true);
    b.world->RunFor(4);  // the board's tiles are in
    GamePlayController* controller = GamePlayController::Existing();
    game = controller ? controller->gameplay.get() : nullptr;
  }
  const auto* playback = Tessil::Tourney::Connector::TimeReplayPlayer::Existing();
  const char* missing = !game                                             ? "the race did not come up"
                        : !game->useBots                                   ? "the race has no bots"
                        : BotManager::Instance()->currentBots.size() != 3 ? "the race has not three bots"
                        : !playback || playback->OppponentsList.empty() || !playback->OppponentsList[0]
                            ? "no opponent's replay plays"
                            : nullptr;
  if (missing) {
    state.SkipWithError(missing);
    return;
  }
  // Two letters of the first word, tapped.
  for (const char* letter : {"r", "u"})
    if (Option* tile = game->options->GetOption(letter)) engine::ui::Pointer::Tap(Centre(tile->gameObject()));
  b.world->RunFor(1);
  if (game->answer.size() != 2 || game->gameEnded()) {
    state.SkipWithError("the race is not mid-word");
    return;
  }
  const int before = OpponentBlocks();
  for (auto _ : state) b.world->Step(kStep);
  if (game->gameEnded()) state.SkipWithError("the race ended while it was measured");
  if (OpponentBlocks() <= before) state.SkipWithError("no opponent moved while it was measured");
}
// Twenty seconds of the race per run: the bots are still on their way at its end.
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true);

// The console's report, then the race frame against the home frame.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string name = r.run_name.function_name;
      // Milliseconds of CPU time per frame; with repetitions the median stands for the family.
      const double ms = r.GetAdjustedCPUTime() / 1000.0;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians_[name] = ms;
      else if (r.run_type == Run::RT_Iteration && !medians_.count(name))
        plain_[name] = ms;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double race = Get("BM_RaceFrame");
    const double home = Get("BM_HomeScreenIdleFrame");
    if (race < 0 || home <= 0) return;
    char line[256];
    std::snprintf(line, sizeof line,
                  "race frame: %.4f ms (goal: at most %.1f ms) %s\n"
                  "idle home-screen frame: %.4f ms\n"
                  "race / home: %.2f (goal: at most %.0f) %s\n",
                  race, kRaceGoalMs, race <= kRaceGoalMs ? "ok" : "OVER", home, race / home, kRatioGoal,
                  race / home <= kRatioGoal ? "ok" : "OVER");
    GetOutputStream() << line;
  }

 private:
  double Get(const std::string& name) const {
    if (auto m = medians_.find(name); m != medians_.end()) return m->second;
    if (auto p = plain_.find(name); p != plain_.end()) return p->second;
    return -1;
  }
  std::map<std::string, double> medians_;
  std::map<std::string, double> plain_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
