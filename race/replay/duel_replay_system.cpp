/*
 * Connects the replay player to a duel: Start subscribes to its frame and stop events, and
 * OnDestroy ends both subscriptions. PlayOpponentReplay either hands over to timed playback or
 * starts a routine that feeds recorded scores to the widget. Recording calls go straight to
 * KorulSDKEvent. The widget is optional, so each use checks for it first.
 */
#include "race/replay/duel_replay_system.h"

#include "race/replay/game_replay_system.h"
#include "sdk/tourney/connector/duel_widget.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/single_replay_player.h"
#include "sdk/tourney/connector/time_replay_player.h"
#include "shell/core/debug_log.h"

using Tessil::Tourney::Connector::KorulSDKEvent;
using Tessil::Tourney::Connector::ReplayData;
using Tessil::Tourney::Connector::TimeReplayPlayer;
namespace Numbers = Tessil::Tourney::Connector::ReplayNumbers;

void DuelReplaySystem::Start() {
  TimeReplayPlayer* playback = TimeReplayPlayer::Instance();
  frameSubscription_ = playback->ExecuteDataString.Add(
      this, [this](const std::string& id, const std::string& data, bool last) { OnPerfomFunction(id, data, last); });
  stopSubscription_ = playback->OnReplayStopped.Add(this, [this](const std::string& id) { OnReplayStoppedPlaying(id); });
}

void DuelReplaySystem::OnDestroy() {
  // Existing is used because the playback may already be gone at teardown, and then there is
  // nothing to unsubscribe from.
  if (TimeReplayPlayer* playback = TimeReplayPlayer::Existing()) {
    playback->ExecuteDataString.Remove(frameSubscription_);
    playback->OnReplayStopped.Remove(stopSubscription_);
  }
  Singleton::OnDestroy();
}

void DuelReplaySystem::PlayOpponentReplay(const Tessil::Match&, bool useWidget, bool gradual, float) {
  DebugLog::Log("PlayOpponentReplay Hit >>>>>");
  gradualScoreIncrease = gradual;
  // The routine needs both flags; with either one false the replays play by time.
  if (useWidget && gradual)
    StartRoutine(StartGradualScoreIncreaseRoutine());
  else
    TimeReplayPlayer::Instance()->PlayOpponentReplay();
}

// Frames need no work here: GameReplaySystem has its own subscription to the same event and moves
// the runners.
void DuelReplaySystem::OnPerfomFunction(const std::string&, const std::string&, bool) {}

void DuelReplaySystem::OnReplayStoppedPlaying(const std::string&) {
  // The player id is not looked at, so the first replay to stop ends the game on the widget.
  if (DuelWidget* widget = duelWidget.get()) widget->GameOver();
}

void DuelReplaySystem::StopReplayPlaying() { GameReplaySystem::Instance()->StopReplayPlaying(); }

void DuelReplaySystem::DestroyDuelReplayWidget() {
  if (DuelWidget* widget = duelWidget.get()) engine::Destroy(widget->gameObject());
  // Destroying this object also leads to OnDestroy, which drops the subscriptions.
  engine::Destroy(gameObject());
}

void DuelReplaySystem::SetPlayerScoreOnWidget(int score) {
  if (DuelWidget* widget = duelWidget.get()) widget->SetPlayerScore(score);
}

void DuelReplaySystem::StartRecordingReplay(const Tessil::Tourney::Connector::ReplayData::GameData& gameData) {
  DebugLog::Log("Game Started Recording!" + Numbers::IntText(static_cast<long long>(gameData.size())));
  KorulSDKEvent::Instance()->StartRecording(gameData);
}

void DuelReplaySystem::AddScoreToReplayRecorder(int score) {
  // The score is recorded as bare number text, unlike the JSON frames GameReplaySystem records.
  KorulSDKEvent::Instance()->AddNewData(Numbers::IntText(score), 0, std::nullopt);
}

void DuelReplaySystem::StopRecordingReplay() {
  DebugLog::LogInfo("Stopped Recording!");
  KorulSDKEvent::Instance()->StopRecording(std::nullopt, std::nullopt);
}

engine::Routine DuelReplaySystem::StartGradualScoreIncreaseRoutine() {
  const TimeReplayPlayer* playback = TimeReplayPlayer::Existing();
  const ReplayData* first = playback ? playback->GetOpponentReplayData() : nullptr;
  // A copy: the playback's map may be replaced while this runs.
  const ReplayData replay = first ? *first : ReplayData();
  double previous = 0;
  // The last entry closes the recording and is not counted. Writing k + 1 < size keeps an empty
  // list from wrapping below zero, so it goes straight to GameOver.
  for (std::size_t k = 0; k + 1 < replay.intervalData.size(); ++k) {
    const auto& entry = replay.intervalData[k];
    // Stamps read as the time-stamp playback reads them.
    const std::optional<double> stamp = SingleReplayPlayer::StampSeconds(entry.i, replay.timeInMilliseconds);
    const std::optional<int> target = Numbers::ReadInt(entry.d.value_or(""));
    if (!stamp || !target) {
      DebugLog::LogWarning("Score entry " + Numbers::IntText(static_cast<long long>(k)) + " is not a number: skipped");
      // `previous` stays as it was, so the next good entry covers the gap: stamps 2, unreadable, 9
      // give steps of 2 and 7 seconds.
      continue;
    }
    const float step = static_cast<float>(*stamp - previous);
    previous = *stamp;
    // The widget is looked up again in each round, since it may be destroyed during a wait. The
    // routine keeps its timing without it.
    if (DuelWidget* widget = duelWidget.get()) widget->SetNextScore(step, *target);
    co_await engine::Seconds{step};
  }
  if (DuelWidget* widget = duelWidget.get()) widget->GameOver();
}
