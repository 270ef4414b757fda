#pragma once
// PlayerResultScreen: the race result screen. Only what the shell calls exists so far; the screen
// itself (its rows, claims and closing) comes with the menus.
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "menus/results/leader_result.h"
#include "race/data/game_mode.h"
#include "race/session/game_result.h"
#include "sdk/tourney/tournament/tournament_records.h"

class PlayerResultScreen : public engine::Component {
 public:
  // The duel reply and the standings of the race shown last.
  std::shared_ptr<Tessil::Tourney::Data::IApiSubmitDuelScore> tempData;
  std::vector<LeaderResult> tempResultData;

  // Placeholder: fills the screen. For now it keeps the reply and the standings.
  virtual void SetUI(GameResult result, const std::vector<LeaderResult>& resultData,
                     std::shared_ptr<Tessil::Tourney::Data::IApiSubmitDuelScore> data, GameFailedReason reason);

  // Placeholder: marks that an interstitial was shown while the screen is up. Closing the screen
  // with the mark set is to reset the ads front's level delay and clear the mark.
  virtual void InterstitialShown();
  bool interstitialShownWhileOpen() const { return interstitialShownWhileOpen_; }

 private:
  bool interstitialShownWhileOpen_ = false;
};
