#include "menus/results/player_result_screen.h"

void PlayerResultScreen::SetUI(GameResult, const std::vector<LeaderResult>& resultData,
                               std::shared_ptr<Tessil::Tourney::Data::IApiSubmitDuelScore> data, GameFailedReason) {
  tempData = std::move(data);
  tempResultData = resultData;
}

void PlayerResultScreen::InterstitialShown() { interstitialShownWhileOpen_ = true; }
