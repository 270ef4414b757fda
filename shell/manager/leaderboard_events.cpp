/*
 * Adds two handlers to the static events of LeaderboardUIMaster under the given owner and removes
 * them by owner, so both functions must be called with the same object.
 */
#include "shell/manager/leaderboard_events.h"

#include <string>

#include "menus/coins/reward_buttons.h"
#include "sdk/leaderboard/ui/leaderboard_ui_master.h"
#include "sdk/tourney/bridge/tourney_manager.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"

using TSL::Leaderboard::UI::LeaderboardUIMaster;

void ConnectLeaderboardEvents(const engine::Object* owner) {
  LeaderboardUIMaster::OnLoading.Add(owner, [](bool shown) {
    if (GameManager* manager = GameManager::Existing()) manager->UpdateLoadingDialogue(shown);
  });
  LeaderboardUIMaster::OnRewardClaimed.Add(
      owner, [](const TSL::Leaderboard::Data::IClaimReward& reply, engine::Transform* from, engine::Transform* to) {
        TSL::Leaderboard::Data::ApiPendingReward claimed;
        // The claim reply is wrapped as a one-entry pending reward, so that ExtractRewardData can
        // total its coins.
        claimed._PendingData.push_back(reply.ClaimRewardList());
        const int coins = TourneyManager::ExtractRewardData(claimed)._rewardAmt;
        DebugLog::Log("Board reward claimed : coins : " + std::to_string(coins));
        // Cleared before the zero check, so a claim that paid no coins is forgotten too.
        if (TourneyManager* bridge = TourneyManager::Existing()) bridge->rewardData.reset();
        if (coins <= 0) return;
        CurrencyManager::Instance()->AddCoins(coins, true);
        // The effect needs both ends; the coins are already credited when either is missing.
        if (from && to) reward_buttons::FlyCoins(to, from);
      });
}

void DisconnectLeaderboardEvents(const engine::Object* owner) {
  LeaderboardUIMaster::OnLoading.RemoveOwner(owner);
  LeaderboardUIMaster::OnRewardClaimed.RemoveOwner(owner);
}
