/*
 * Passes game actions on to event listeners, and session and catalogue questions to the platform
 * controller and the communicator, keeping no state of its own.
 */
#include "sdk/leaderboard/controller/tsl_leaderboard_sdk_event.h"

#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/debug_log.h"

namespace Tessil::Leaderboard::APICommunicator {

bool TSLLeaderboardSDKEvent::IsSessionCreated() const {
  return Tessil::Common::TessilController::Instance()->ChechkForSession();
}

// The key is ignored. With no callback a successful reply changes nothing, but a failure is still
// reported through OnServerError.
void TSLLeaderboardSDKEvent::PlacementCompleted(const std::string&) {
  TSL::Leaderboard::Controller::TSLLeaderboardCommunicator::Instance()->GetLeaderboardList("", nullptr);
}

void TSLLeaderboardSDKEvent::PlayOnPlacementID(const std::string& PlaceID) {
  DebugLog::Log("PlayOnPlacementID Hit >>>>");
  PlayWithPlaceID.Invoke(PlaceID);
}

void TSLLeaderboardSDKEvent::OnBackToLobbyHit() {
  DebugLog::Log("On Back to Lobby Hit >>>>");
  OnBackToLobby.Invoke();
}

}  // namespace Tessil::Leaderboard::APICommunicator
