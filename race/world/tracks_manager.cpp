#include "race/world/tracks_manager.h"

#include "race/world/track.h"
#include "sdk/tourney/connector/match.h"

void TracksManager::InitializeTracks(int playersCount, int totalTrackLength) {
  ResetTracks();
  for (int i = 0; i < playersCount; ++i) {
    auto* track = world().CreateObject("Track", transform())->AddComponent<Track>();
    tracks.emplace_back(track);
    track->Initialize(totalTrackLength, i == 0);
  }
}

void TracksManager::MovePlayerInTrack(int index, const std::string& word, bool lastWord) {
  if (index < 0 || static_cast<std::size_t>(index) >= tracks.size()) return;
  if (Track* track = tracks[static_cast<std::size_t>(index)].get()) track->MoveCharacter(word, lastWord);
}

void TracksManager::InitReplaytrack(const std::vector<Tessil::OpponentData>& opponents) {
  ReplayTrack.clear();
  for (std::size_t i = 0; i < opponents.size() && i + 1 < tracks.size(); ++i)
    ReplayTrack.emplace(opponents[i].OppPlayerID, tracks[i + 1]);
}

void TracksManager::MoveSelectedPlayer(const std::string& playerId, const std::string& word, bool isLastMove) {
  auto it = ReplayTrack.find(playerId);
  if (it == ReplayTrack.end()) return;
  if (Track* track = it->second.get()) track->MoveCharacter(word, isLastMove);
}

void TracksManager::PlayerReplayStopped(const std::string& playerId) {
  auto it = ReplayTrack.find(playerId);
  if (it == ReplayTrack.end()) return;
  if (Track* track = it->second.get()) track->GameEnded();
}

Track* TracksManager::GetPlayerTrack() const { return tracks.empty() ? nullptr : tracks.front().get(); }

void TracksManager::ResetTracks() {
  for (auto& track : tracks)
    if (Track* t = track.get()) engine::Destroy(t->gameObject());
  tracks.clear();
  ReplayTrack.clear();
}
