/*
 * Ties events of the tournament SDK to the game's own singletons. The handlers are registered
 * under one `owner`, by which they are later removed together. They keep no state: each finds its
 * target when the event arrives, and those that need the game manager allow for there being none.
 */
#include "shell/tourney/tourney_events.h"

#include <string>

#include "menus/matchmaking/match_making_screen.h"
#include "race/replay/duel_replay_system.h"
#include "race/session/game_play_controller.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/manager/game_manager.h"
#include "shell/services/cloud_services_helper.h"
#include "shell/tourney/tourney_manager.h"

using Tessil::Tourney::Connector::KorulSDKEvent;
using Tessil::Tourney::Connector::UserDataContainer;
using Tessil::Tourney::UI::UIPanelController;

namespace {

// Closes whatever the game is showing and brings up the home screen last. The matchmaking screen
// and the gameplay are each optional, so this works from either; a running game is stopped before
// DeactivateGameplay is called.
void GoHome() {
  GameManager* manager = GameManager::Existing();
  if (!manager) return;
  manager->UpdateLoadingDialogue(false);
  if (MatchMakingScreen* matchmaking = manager->currentMatchmakingScreen()) matchmaking->OnCancelBtnClicked();
  if (GamePlayController* controller = manager->currentGameplay()) controller->StopGameplay();
  manager->DeactivateGameplay();
  manager->EnableResultScreen(false);
  manager->UpdateHomeScreen(true, true, true);
}

}  // namespace

// Does not check whether `owner` is connected already, so each call needs its
// DisconnectTourneyEvents before the next one.
void ConnectTourneyEvents(const engine::Object* owner) {
  // This is the request that reports: a failure, or a list without duels, ends in the SDK's error
  // panel.
  UserDataContainer::OnDuelListNeeded.Add(owner, [] { TourneyManager::Instance()->getTourneys(); });
  UserDataContainer::OnStartLevelSelected.Add(owner, [](int level) {
    CloudServicesHelper::Instance()->SendEvent("start_level_selected", {{"level_id", std::to_string(level)}});
  });
  UserDataContainer::OnMilestone.Add(owner, [](const std::string& event, const std::string& countName, int count) {
    const GameManager* manager = GameManager::Existing();
    // `countName` becomes the parameter's key and the count is sent as text: "wins" with 3 would
    // give wins = "3". Without a game manager the game id is sent as 0.
    CloudServicesHelper::Instance()->SendEvent(
        event, {{"gameID", manager ? manager->currentGameID : 0}, {countName, std::to_string(count)}});
  });
  UIPanelController::OnServerErrorShown.Add(owner, [] {
    if (GameManager* manager = GameManager::Existing()) manager->UpdateLoadingDialogue(false);
  });
  UIPanelController::OnGoHome.Add(owner, [] { GoHome(); });
  KorulSDKEvent::OnTimeDuelReplay.Add(owner, [](const Tessil::Match& match, bool useWidget, bool gradual, float offset) {
    DuelReplaySystem::Instance()->PlayOpponentReplay(match, useWidget, gradual, offset);
  });
}

// Has to name the same events as ConnectTourneyEvents; one left out here would go on calling its
// handler after the owner has disconnected.
void DisconnectTourneyEvents(const engine::Object* owner) {
  UserDataContainer::OnDuelListNeeded.RemoveOwner(owner);
  UserDataContainer::OnStartLevelSelected.RemoveOwner(owner);
  UserDataContainer::OnMilestone.RemoveOwner(owner);
  UIPanelController::OnServerErrorShown.RemoveOwner(owner);
  UIPanelController::OnGoHome.RemoveOwner(owner);
  KorulSDKEvent::OnTimeDuelReplay.RemoveOwner(owner);
}
