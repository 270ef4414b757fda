/*
 * Fans the opponents' replays out to one SingleReplayPlayer each and gathers what they report into
 * two events. SetOpponentReplayData has to come first, as PlayOpponentReplay works from the
 * replays it kept. The players then call back through FireExecuteString and the StopPlayingReplay
 * that takes an id, and all of them share the one playing flag and timer here.
 */
#include "sdk/tourney/connector/time_replay_player.h"

#include <chrono>
#include <ctime>

#include "engine/platform/wall_clock.h"
#include "sdk/tourney/connector/single_replay_player.h"
#include "shell/core/debug_log.h"

namespace Tessil::Tourney::Connector {

void TimeReplayPlayer::SetOpponentReplayData(const std::vector<OpponentData>& opponents) {
  OpponentsReplay.clear();
  for (const OpponentData& opponent : opponents) {
    if (!opponent.replayData) {
      DebugLog::LogWarning("Opponent " + opponent.OppPlayerID + " has no replay");
      continue;
    }
    bool taken = false;
    // A linear search over a vector, not a map, so the opponents' order is kept.
    for (const auto& [id, replay] : OpponentsReplay) taken = taken || id == opponent.OppPlayerID;
    if (taken) {
      DebugLog::LogWarning("Opponent " + opponent.OppPlayerID + " comes twice: the first replay is kept");
      continue;
    }
    OpponentsReplay.emplace_back(opponent.OppPlayerID, ReplayData(*opponent.replayData));
  }
  // Every slot is emptied here, but players made earlier are not destroyed; the StopPlayingReplay
  // without arguments does that, and it finds them through these slots.
  OppponentsList.assign(OpponentsReplay.size(), engine::Ref<SingleReplayPlayer>());
  DebugLog::Log("Number of opponents replay count : " + ReplayNumbers::IntText(static_cast<long long>(OpponentsReplay.size())));
}

bool TimeReplayPlayer::PlayOpponentReplay() {
  DebugLog::Log("PlayOpponentReplay 1 >>");
  if (OpponentsReplay.empty()) return false;
  DebugLog::Log("PlayOpponentReplay 2 >>");
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::ExtensionOf<engine::WallClock>(world()).Now());
  char stamp[32] = {};
  std::tm local{};
  // The stamp buffer starts zeroed, so a failed conversion logs an empty time.
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  DebugLog::Log(std::string("PlayOpponentReplay 3 >>") + stamp);
  timer = 0;
  playing = true;
  // StopPlayingReplay without arguments clears the slots but keeps the replays, so a second
  // playback has to make room again.
  if (OppponentsList.size() < OpponentsReplay.size()) OppponentsList.resize(OpponentsReplay.size());
  // Counts the players made, not the replays. With three replays of which the second has no
  // entries, the players take slots 0 and 1.
  std::size_t slot = 0;
  for (const auto& [id, replay] : OpponentsReplay) {
    if (replay.gameData.empty() || replay.intervalData.empty()) continue;
    engine::GameObject* object = engine::HasTemplate(kPlayerTemplate) ? engine::Instantiate(kPlayerTemplate) : nullptr;
    SingleReplayPlayer* player = object ? object->GetComponent<SingleReplayPlayer>() : nullptr;
    if (!player) {
      // Without the template (or one that lacks the player) a plain object serves.
      if (object) engine::Destroy(object);
      object = engine::NewGameObject("ReplayPlayer");
      player = object->AddComponent<SingleReplayPlayer>();
    }
    OppponentsList[slot++] = player;
    object->SetActive(true);
    player->StartSingleReplay(id, replay);
  }
  return true;
}

// The pointer leads into OpponentsReplay, so it must not be kept across the next
// SetOpponentReplayData.
const ReplayData* TimeReplayPlayer::GetOpponentReplayData() const {
  return OpponentsReplay.empty() ? nullptr : &OpponentsReplay.front().second;
}

void TimeReplayPlayer::FireExecuteString(const std::string& playerId, const std::string& data, bool isLastMove) {
  DebugLog::Log("FireExecuteString Hit > PlayerID : " + playerId);
  ExecuteDataString.Invoke(playerId, data, isLastMove);
}

void TimeReplayPlayer::StopPlayingReplay(const std::string& playerId, bool callOnStoppedEvent) {
  DebugLog::Log("End Of Opponent Replay");
  playing = false;
  timer = 0;
  if (callOnStoppedEvent) OnReplayStopped.Invoke(playerId);
}

// Ends playback without raising OnReplayStopped. Players that are already gone are passed over.
void TimeReplayPlayer::StopPlayingReplay() {
  for (auto& player : OppponentsList)
    if (SingleReplayPlayer* p = player.get()) engine::Destroy(p->gameObject());
  OppponentsList.clear();
}

}  // namespace Tessil::Tourney::Connector
