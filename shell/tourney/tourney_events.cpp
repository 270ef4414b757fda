#include "shell/tourney/tourney_events.h"

#include <string>

#include "menus/coins/reward_buttons.h"
#include "menus/matchmaking/match_making_screen.h"
#include "race/replay/duel_replay_system.h"
#include "race/session/game_play_controller.h"
#include "sdk/leaderboard/ui/leaderboard_ui_master.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/cloud_services_helper.h"
#include "shell/tourney/tourney_manager.h"

using Tessil::Tourney::Connector::KorulSDKEvent;
using Tessil::Tourney::Connector::UserDataContainer;
using Tessil::Tourney::UI::UIPanelController;
using TSL::Leaderboard::UI::LeaderboardUIMaster;

namespace {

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

// A board reward the leaderboard screen claimed: the coins the claim reply hands over, counted as
// the pending-reward summary counts them, credited once with the coin-fly effect; the bridge
// forgets its summary, so nothing offers the reward again.
void CreditBoardReward(const TSL::Leaderboard::Data::IClaimReward& reply, engine::Transform* from, engine::Transform* to) {
  TSL::Leaderboard::Data::ApiPendingReward claimed;
  claimed._PendingData.push_back(reply.ClaimRewardList());
  const int coins = TourneyManager::ExtractRewardData(claimed)._rewardAmt;
  DebugLog::Log("Board reward claimed : coins : " + std::to_string(coins));
  if (TourneyManager* bridge = TourneyManager::Existing()) bridge->rewardData.reset();
  if (coins <= 0) return;
  CurrencyManager::Instance()->AddCoins(coins, true);
  if (from && to) reward_buttons::FlyCoins(to, from);
}

}  // namespace

void ConnectTourneyEvents(const engine::Object* owner) {
  UserDataContainer::OnDuelListNeeded.Add(owner, [] { TourneyManager::Instance()->getTourneys(); });
  UserDataContainer::OnStartLevelSelected.Add(owner, [](int level) {
    CloudServicesHelper::Instance()->SendEvent("start_level_selected", {{"level_id", std::to_string(level)}});
  });
  UserDataContainer::OnMilestone.Add(owner, [](const std::string& event, const std::string& countName, int count) {
    const GameManager* manager = GameManager::Existing();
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
  LeaderboardUIMaster::OnLoading.Add(owner, [](bool shown) {
    if (GameManager* manager = GameManager::Existing()) manager->UpdateLoadingDialogue(shown);
  });
  LeaderboardUIMaster::OnRewardClaimed.Add(owner, CreditBoardReward);
}

void DisconnectTourneyEvents(const engine::Object* owner) {
  LeaderboardUIMaster::OnLoading.RemoveOwner(owner);
  LeaderboardUIMaster::OnRewardClaimed.RemoveOwner(owner);
  UserDataContainer::OnDuelListNeeded.RemoveOwner(owner);
  UserDataContainer::OnStartLevelSelected.RemoveOwner(owner);
  UserDataContainer::OnMilestone.RemoveOwner(owner);
  UIPanelController::OnServerErrorShown.RemoveOwner(owner);
  UIPanelController::OnGoHome.RemoveOwner(owner);
  KorulSDKEvent::OnTimeDuelReplay.RemoveOwner(owner);
}
