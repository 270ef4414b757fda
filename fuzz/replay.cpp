// An opponent's replay as the service sends it: read, written back as the score submission writes
// one (and read again the same), then played a few seconds by time, its frames turned into runner
// moves, and counted up as a score.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "fuzz/support/fuzz_world.h"
#include "race/replay/duel_replay_system.h"
#include "race/replay/game_replay_system.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/connector/replay_data.h"
#include "sdk/tourney/connector/time_replay_player.h"
#include "sdk/tourney/tournament/record_reader.h"

using Tessil::Tourney::Connector::ReplayData;
using Tessil::Tourney::Connector::TimeReplayPlayer;
using Tessil::Tourney::Data::APIReplayData;
using fuzzsupport::Check;

namespace {

bool SameEntries(const ReplayData& a, const ReplayData& b) {
  if (a.intervalData.size() != b.intervalData.size()) return false;
  for (std::size_t k = 0; k < a.intervalData.size(); ++k)
    if (a.intervalData[k].i != b.intervalData[k].i || a.intervalData[k].d != b.intervalData[k].d) return false;
  return true;
}

void Play(const std::shared_ptr<const APIReplayData>& received, bool asScore) {
  std::vector<Tessil::OpponentData> opponents{{"p-1", "", "Opponent", received, ""}};
  TimeReplayPlayer::Instance()->SetOpponentReplayData(opponents);
  Tessil::Match match("t-1", "m-1", {}, 0, {}, "", "Ann", "", opponents, "");
  DuelReplaySystem::Instance()->PlayOpponentReplay(match, asScore, asScore, 0);
  fuzzsupport::Step(150);
  DuelReplaySystem::Instance()->StopReplayPlaying();
  // Its score routine goes with it, so no wait outlasts the input.
  DuelReplaySystem::Instance()->DestroyDuelReplayWidget();
  fuzzsupport::Step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::TheWorld();
  std::shared_ptr<const APIReplayData> received;
  try {
    received = std::make_shared<const APIReplayData>(
        Tessil::Tourney::Data::ReadRecord<APIReplayData>(fuzzsupport::Text(data, size)));
  } catch (const engine::json::JsonError&) {
    return 0;
  }
  const ReplayData replay(*received);

  std::string written;
  try {
    written = engine::json::Write(replay);
  } catch (const engine::json::JsonError& e) {
    fuzzsupport::Fail(std::string("a replay read cannot be written: ") + e.what());
  }
  const ReplayData again(Tessil::Tourney::Data::ReadRecord<APIReplayData>(written));
  Check(again.gameData == replay.gameData, "a replay's game data does not read back as written");
  Check(again.timeInMilliseconds == replay.timeInMilliseconds, "a replay's time unit does not read back as written");
  Check(SameEntries(again, replay), "a replay's entries do not read back as written");

  GameReplaySystem::Instance();
  Play(received, false);
  Play(received, true);
  return 0;
}
