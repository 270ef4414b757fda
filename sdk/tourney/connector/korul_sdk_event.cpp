/*
 * Passes the game's calls on to the SDK's singletons and to one ReplayRecorder at a time, and
 * turns panel actions into events for the game. A recording runs from StartRecording, which
 * replaces the recorder and starts its clock, through AddNewData to StopRecording; the recorder
 * stays afterwards, so GetCurrentReplay still finds it. A play first stores the panel and
 * tournament id, then raises OnPlay, so listeners already read the new values.
 */
#include "sdk/tourney/connector/korul_sdk_event.h"

#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/tourney/connector/communication_controller.h"
#include "sdk/tourney/connector/time_replay_player.h"
#include "sdk/tourney/platform/korul_sdk_version.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/platform/tessil_sdk_params.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/debug_log.h"

namespace Tessil::Tourney::Connector {

using Tessil::Common::TessilController;

engine::Event<const Tessil::Match&, bool, bool, float> KorulSDKEvent::OnTimeDuelReplay;

namespace {
// Runs during static initialisation; the bool only gives the lambda a place to be called from. The
// event is static and not tied to one KorulSDKEvent, so the hook clears its subscribers at
// teardown.
const bool g_resetRegistered = [] {
  engine::AddTeardownHook(&KorulSDKEvent::OnTimeDuelReplay, [] { KorulSDKEvent::OnTimeDuelReplay.Clear(); });
  return true;
}();

constexpr const char* kNoRecorder = "Replay Recorder is not initialized. Please call 'StartRecording' function ";
}

void KorulSDKEvent::InitializeKorulSdk(const std::string& userName, const std::string& userID, bool isDebug) {
  DebugLog::Log("InitializeKorulSdk Hit >>>>");
  TessilController* controller = TessilController::Instance();
  if (!controller->isGameIdSet()) {
    engine::Console::Error("You have not set either GameID or AppSecret code.");
    return;
  }
  // Comes after the game id check, so a missing id leaves client and session untouched. Init
  // precedes StartSession so that the communication controller has its client before a session
  // exists.
  CommunicationController::Instance()->Init(controller->BaseClient());
  controller->StartSession(userName, userID, isDebug);
  auto* params = Tessil::Common::Utility::TessilSDKParams::Instance();
  if (params)
    UI::UIPanelController::Instance()->SetParentPanel(params->gameObject());
  else
    engine::Console::Error("Error in SDK setup");
  DebugLog::LogFormat("Korul SDK Version {0} is intialized successfully.", Tessil::Common::KorulSDKVersion::VersionString);
}

void KorulSDKEvent::InitializeLeaderBoard() {
  TSL::Leaderboard::Controller::TSLLeaderboardCommunicator::Instance()->Init(TessilController::Instance()->BaseClient());
}

void KorulSDKEvent::StartRecording(const ReplayData::GameData& gameData) {
  DebugLog::Log("StartRecording Hit >>>");
  // The recording replaced may never have been stopped (a race left midway): its clock ends too.
  if (replayRecorder) replayRecorder->IsRecording = false;
  // A fresh object, not a reset one: the old recording's timer routine holds its own shared
  // pointer, sees that recorder's flag false and ends without touching the new clock.
  replayRecorder = std::make_shared<ReplayRecorder>();
  replayRecorder->StartRecording(gameData);
  // Must follow the recorder's StartRecording, since the timer loop tests IsRecording first and
  // would end at once on a false flag.
  StartRoutine(ReplayRecorder::StartRecordingTimer(replayRecorder));
}

// The result tells whether a recorder exists, not whether the entry was stored: after
// StopRecording new data is ignored, yet this returns true.
bool KorulSDKEvent::AddNewData(const std::optional<std::string>& data, float delay,
                               const std::optional<std::string>& key) {
  if (!replayRecorder) {
    DebugLog::LogError(kNoRecorder);
    return false;
  }
  replayRecorder->AddNewData(data, key, delay);
  return true;
}

bool KorulSDKEvent::StopRecording(const std::optional<std::string>& data, const std::optional<std::string>& key) {
  DebugLog::Log("StopRecording Hit >>>");
  if (!replayRecorder) {
    DebugLog::LogError(kNoRecorder);
    return false;
  }
  replayRecorder->StopRecording(data, key);
  return true;
}

std::shared_ptr<ReplayData> KorulSDKEvent::GetCurrentReplay() {
  if (!replayRecorder) {
    DebugLog::LogError("Replay Recorder was not initialized. No replay data has been recorded");
    return nullptr;
  }
  return std::make_shared<ReplayData>(replayRecorder->GetCurrentReplay());
}

void KorulSDKEvent::InitializeTimeDuelReplay(const Tessil::Match& match, bool useWidget, bool gradualScoreIncrease,
                                             float widgetOffsetFromTop) {
  // The empty test must come first, since front() needs an element. A first opponent without a
  // replay leaves both the player and the event untouched.
  if (match.OpponentsDetail.empty() || !match.OpponentsDetail.front().replayData) return;
  TimeReplayPlayer::Instance()->SetOpponentReplayData(match.OpponentsDetail);
  OnTimeDuelReplay.Invoke(match, useWidget, gradualScoreIncrease, widgetOffsetFromTop);
}

void KorulSDKEvent::FireOnPlayClick(UI::Panels prevPanel, const Tessil::Match& match) {
  PrevPanel = prevPanel;
  isTourney = true;
  tourneyID = match.tournamentID;
  if (prevPanel != UI::Panels::DuelPanel || !replayTestMode) {
    OnPlay.Invoke(match);
    return;
  }
  DebugLog::Log("Replacing Replay with Test Data");
  std::vector<Tessil::OpponentData> opponents = match.OpponentsDetail;
  if (replayTestData.size() < opponents.size())
    DebugLog::LogWarning("Fewer test replays than opponents: the others keep their own");
  // Both bounds matter: with 3 opponents and 2 test replays, opponents 0 and 1 are replaced and
  // the third is left alone.
  for (std::size_t i = 0; i < opponents.size() && i < replayTestData.size(); ++i)
    opponents[i].replayData = replayTestData[i];
  // Match has const members and the caller's match is const, so a new one is built around the
  // changed copy. It is a local: a listener that keeps the match needs its own copy.
  const Tessil::Match replaced(match.tournamentID, match.matchID, match.metadata, static_cast<std::int32_t>(match.matchType),
                               match.Leaderboard, match.UserImage, match.UserName, match.UserAvatarSprite,
                               std::move(opponents), match.originalMetaData);
  OnPlay.Invoke(replaced);
}

void KorulSDKEvent::FireOnBackToLobby() {
  isTourney = false;
  OnBackToLobby.Invoke();
}

void KorulSDKEvent::FireOnUpdateUserMoney(std::int64_t amount, const std::string& currency, bool isIncrease) {
  // Going through unsigned keeps just the low bits: 4294967301 arrives as 5, and 2147483648 as
  // -2147483648.
  UserMoneyUpdate.Invoke(static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(amount))),
                         currency, isIncrease);
}

void KorulSDKEvent::OnErrorFromServer(const ErrorMap& error) { OnServerError.Invoke(error); }

bool KorulSDKEvent::CheckRequiredDetail(const std::string& methodName) {
  TessilController* controller = TessilController::Instance();
  const std::optional<std::string> id = controller->getMyuserId();
  if (id && !id->empty()) return true;
  // Reached only without a user id. A missing game id stops the caller; a missing session is just
  // logged, and a GuardedRequest, for one, signs in again itself.
  if (!controller->isGameIdSet()) {
    DebugLog::LogError("You are trying to call " + methodName + " without being Set up SDK Variables ");
    return false;
  }
  DebugLog::LogError("You are trying to call " + methodName + " without Starting the session ");
  return true;
}

void KorulSDKEvent::EnableDuelReplayTestMode(const std::vector<std::string>& replays, bool useConsecutive) {
  DebugLog::Log("EnableDuelReplayTestMode : " + std::to_string(replays.size()) + " replays");
  replayTestMode = true;
  useConsecutiveReplayData = useConsecutive;
  replayTestData.clear();
  DebugLog::Log("Parsing Test data 1111 >>>>");
  // The first text that throws ends the loop, and the replays read before it stay: good, bad, good
  // leaves one. Test mode stays on even with none, and the opponents then keep their own replays.
  try {
    for (const std::string& text : replays) {
      auto replay = std::make_shared<Data::APIReplayData>(Data::ReadRecord<Data::APIReplayData>(text));
      DebugLog::Log("Parsing Test data 2222 >>>>" + std::to_string(replay->GameData().size()));
      replayTestData.push_back(std::move(replay));
    }
  } catch (const std::exception& e) {
    DebugLog::Log(std::string("Exception caught in Parsing : ") + e.what());
  }
  DebugLog::Log("Count of replay data saved : " + std::to_string(replayTestData.size()));
}

void KorulSDKEvent::UpdatePlayerScoreOnRealtimeLB(std::int64_t score) {
  DebugLog::LogInfo("Update Player Score On RealtimeLB : Score : " + std::to_string(score));
}

}  // namespace Tessil::Tourney::Connector
