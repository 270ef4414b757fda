/*
 * Owns the tracks of a race, sets them up and routes words, endings and results to them. Track 0
 * belongs to the local player and the later ones to opponents; ReplayTrack maps an opponent's id
 * to its track, so InitializeTracks has to run before InitReplaytrack. Words arrive by index or by
 * player id, and a finished track comes back through CallOnPlayerGameEnded, which stores a bot's
 * score and invokes OnPlayerGameEnded. PlayResultAnimation uses the same map to animate the ranks,
 * and ResetTracks puts multiplayer tracks away.
 */
#include "race/world/tracks_manager.h"

#include <cmath>

#include "menus/results/leader_result.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/world/blocks_generator.h"
#include "race/world/environment.h"
#include "race/world/environment_manager.h"
#include "race/world/player_controller.h"
#include "race/world/track.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/debug_log.h"
#include "shell/tourney/tourney_manager.h"

namespace {
std::string MyUserId() { return Tessil::Common::TessilController::Instance()->getMyuserId().value_or(""); }
}  // namespace

void TracksManager::OnEnable() {
  if (!tracksContainer) tracksContainer = transform();
}

void TracksManager::CreateNewTracks(int count) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::Instantiate(Track::kTemplate, tracksContainer ? tracksContainer.get() : transform());
    Track* track = go ? go->GetComponent<Track>() : nullptr;
    if (!track) {
      DebugLog::LogError(std::string("No track in \"") + Track::kTemplate + "\"");
      if (go) engine::Destroy(go);
      return;
    }
    // Kept hidden until InitializeTracks has set it up.
    go->SetActive(false);
    tracks.emplace_back(track);
  }
}

void TracksManager::InitializeTracks(int playersCount, int totalTrackLength) {
  EnvironmentManager* environments = environmentManager.get();
  currentEnvironment = environments ? environments->currentEnvironment : nullptr;
  // ResetTracks uses this copy after it has reset the environment manager.
  lastEnvironment_ = currentEnvironment;
  // Tracks whose object is gone are made again.
  std::erase_if(tracks, [](const engine::Ref<Track>& t) { return !t; });
  if (static_cast<int>(tracks.size()) < playersCount) CreateNewTracks(playersCount - static_cast<int>(tracks.size()));
  Environment* env = currentEnvironment.get();
  const engine::Transform* ends = env ? env->endPositions.get() : nullptr;
  // Creation may have stopped short, so the loop is also bounded by the tracks there are.
  for (int i = 0; i < playersCount && i < static_cast<int>(tracks.size()); ++i) {
    Track* track = tracks[static_cast<std::size_t>(i)].get();
    track->transform()->SetLocalPosition(engine::Vector3::forward() * (trackSpacing * static_cast<float>(i)));
    track->Initialize(totalTrackLength, i == 0, ends ? ends->GetChild(i) : nullptr);
    track->gameObject()->SetActive(true);
  }
  if (!env) return;
  const Track* first = tracks.empty() ? nullptr : tracks.front().get();
  const BlocksGenerator* blocks = first ? first->blocksGenerator.get() : nullptr;
  if (engine::Transform* finish = env->finishLineObject.get()) {
    finish->gameObject()->SetActive(true);
    engine::Vector3 p = finish->position();
    // Just x changes. 20 blocks of 1.5 put the line at world x 30; the borders then show if they
    // lie beyond it.
    p.x = (blocks ? blocks->SingleBlockLength() : 1.f) * static_cast<float>(totalTrackLength);
    finish->SetPosition(p);
    if (engine::GameObject* borders = env->endBorderObjects.get())
      borders->SetActive(p.x < borders->transform()->position().x);
  }
}

void TracksManager::InitReplaytrack(const std::vector<Tessil::OpponentData>& opponents) {
  ReplayTrack.clear();
  DebugLog::Log("InitReplaytrack Hit : opp Count : " + std::to_string(opponents.size()));
  DebugLog::Log("InitReplaytrack Hit : track Count : " + std::to_string(tracks.size()));
  for (std::size_t i = 0; i < opponents.size(); ++i) {
    // Track 0 is the local player's, so opponent 0 gets track 1. With 3 tracks, a third opponent
    // gets none.
    if (i + 1 >= tracks.size()) break;
    // A second opponent with the same id would take the first one's track away from it.
    ReplayTrack.try_emplace(opponents[i].OppPlayerID, tracks[i + 1]);
  }
  DebugLog::Log("InitReplaytrack Hit : dictionary : " + std::to_string(ReplayTrack.size()));
}

void TracksManager::MovePlayerInTrack(int index, const std::string& word, bool lastWord) {
  if (index < 0 || static_cast<std::size_t>(index) >= tracks.size()) return;
  if (Track* track = tracks[static_cast<std::size_t>(index)].get()) track->MoveCharacter(word, lastWord);
}

void TracksManager::MoveSelectedPlayer(const std::string& playerId, const std::string& word, bool isLastMove) {
  const GamePlayController* controller = GamePlayController::Existing();
  const GamePlay* game = controller ? controller->gameplay.get() : nullptr;
  // With bots in use, words sent by player id are ignored.
  if (game && game->useBots) return;
  auto it = ReplayTrack.find(playerId);
  if (it == ReplayTrack.end()) return;
  if (Track* track = it->second.get()) track->MoveCharacter(word, isLastMove);
}

void TracksManager::PlayerReplayStopped(const std::string& playerId) {
  auto it = ReplayTrack.find(playerId);
  Track* track = it == ReplayTrack.end() ? nullptr : it->second.get();
  if (!track) return;
  // A stopped replay ends the track without its runner arriving; it is reported as not from a bot,
  // so no score is stored.
  track->gameEnded = true;
  CallOnPlayerGameEnded(track, true, false, 0);
}

int TracksManager::IndexOf(const Track* track) const {
  for (std::size_t i = 0; i < tracks.size(); ++i)
    if (tracks[i].get() == track) return static_cast<int>(i);
  return -1;
}

void TracksManager::CallOnPlayerGameEnded(Track* track, bool, bool fromBot, float botScore) {
  std::string id;
  // The map is keyed by id, so finding a track's id takes a search. The local player's track is
  // not in it and is reported with an empty id.
  for (const auto& [key, mapped] : ReplayTrack)
    if (mapped.get() == track) {
      id = key;
      break;
    }
  const float product = botScore * 1000.f;
  // Seconds become whole milliseconds: 42.5 gives 42500. Infinity and NaN become 0, as converting
  // them to an integer is undefined.
  const auto millis = std::isfinite(product) ? static_cast<std::int64_t>(product) : 0;
  if (fromBot) {
    TourneyManager* bridge = TourneyManager::Instance();
    // The reverse of the mapping in InitReplaytrack: track 2 is opponent 1. The local track gives
    // -1 and an unknown one -2, both refused below.
    const int opponent = IndexOf(track) - 1;
    if (!bridge->tempMatchData)
      DebugLog::LogError("A bot's score without a match: not stored");
    else if (opponent < 0 || static_cast<std::size_t>(opponent) >= bridge->tempMatchData->OpponentsDetail.size())
      DebugLog::LogError("A bot's score for track " + std::to_string(opponent + 1) + ", which has no opponent: not stored");
    else
      bridge->tempMatchData->OpponentsDetail[static_cast<std::size_t>(opponent)].score = static_cast<float>(millis);
  }
  // Listeners are told even when the score could not be stored.
  OnPlayerGameEnded.Invoke(id, fromBot, millis);
}

void TracksManager::PlayResultAnimation(const std::vector<LeaderResult>& results) {
  const GamePlayController* controller = GamePlayController::Existing();
  auto runnerOf = [&](std::size_t i) -> PlayerController* {
    const Track* t = i < tracks.size() ? tracks[i].get() : nullptr;
    return t ? t->character.get() : nullptr;
  };
  // A tutorial ignores the rows: the local runner wins and the others lose.
  if (controller && controller->IsTutorial) {
    if (PlayerController* mine = runnerOf(0)) mine->PlayResultAnimation(1);
    PlayConfetti(0);
    for (std::size_t i = 1; i < tracks.size(); ++i)
      if (PlayerController* other = runnerOf(i)) other->PlayResultAnimation(2);
    return;
  }
  // Stays 0 when no row has rank 1, so the confetti then goes to the local track.
  int winner = 0;
  const std::string me = MyUserId();
  for (const LeaderResult& row : results) {
    // An empty own id must not match a row with an empty id.
    if (!me.empty() && row._playerId == me) {
      if (PlayerController* mine = runnerOf(0)) mine->PlayResultAnimation(row._rank);
      if (row._rank == 1) winner = 0;
    } else if (auto it = ReplayTrack.find(row._playerId); it != ReplayTrack.end()) {
      Track* track = it->second.get();
      if (PlayerController* runner = track ? track->character.get() : nullptr) runner->PlayResultAnimation(row._rank);
      // This is -1 if the track is no longer in the list, which leaves the confetti out.
      if (row._rank == 1) winner = IndexOf(track);
    }
  }
  // Both conditions count: a stopped replay may have ended without covering its track, and a last
  // word covers the track before the runner arrives.
  const bool anyCompleted = std::any_of(tracks.begin(), tracks.end(), [](const engine::Ref<Track>& t) {
    return t && t->gameEnded && t->blocksCovered >= t->totalTrackLength;
  });
  if (anyCompleted && winner >= 0) PlayConfetti(winner);
}

void TracksManager::PlayConfetti(int index) {
  Environment* env = currentEnvironment.get();
  engine::GameObject* confetti = env ? env->confetti.get() : nullptr;
  const engine::Transform* ends = env ? env->endPositions.get() : nullptr;
  const engine::Transform* spot = ends ? ends->GetChild(index) : nullptr;
  if (!confetti || !spot) return;
  // Switched off and on again so that it is activated anew at the new spot, even if it was still
  // showing.
  confetti->SetActive(false);
  confetti->transform()->SetPosition(spot->position());
  confetti->SetActive(true);
}

Track* TracksManager::GetPlayerTrack() const { return tracks.empty() ? nullptr : tracks.front().get(); }

Track* TracksManager::TrackOf(const std::string& userId) const {
  const std::string me = MyUserId();
  if (!me.empty() && userId == me) return GetPlayerTrack();
  auto it = ReplayTrack.find(userId);
  return it == ReplayTrack.end() ? nullptr : it->second.get();
}

bool TracksManager::IsPlayerCompleted(const std::string& userId) const {
  const Track* track = TrackOf(userId);
  // True as soon as the words cover the track; IsPlayerGameEnded looks at gameEnded instead, which
  // is set when the runner arrives or the replay stops.
  return track && track->IsPlayerCompleted();
}

bool TracksManager::IsPlayerGameEnded(const std::string& userId) const {
  const Track* track = TrackOf(userId);
  return track && track->gameEnded;
}

void TracksManager::ResetTracks() {
  const GamePlayController* controller = GamePlayController::Existing();
  // Outside multiplayer, or with no controller, nothing is reset.
  if (!controller || controller->gameMode != GameMode::multiplayer) return;
  for (auto& ref : tracks)
    if (Track* track = ref.get()) track->ResetTrack();
  if (EnvironmentManager* environments = environmentManager.get()) environments->ResetEnvironment();
  if (Environment* env = lastEnvironment_.get()) {
    if (engine::Transform* finish = env->finishLineObject.get()) finish->gameObject()->SetActive(false);
    if (engine::GameObject* confetti = env->confetti.get()) confetti->SetActive(false);
  }
}
