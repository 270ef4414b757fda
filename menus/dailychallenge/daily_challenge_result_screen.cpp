/*
 * Closes a finished board: SetUI fills in the outcome and starts either the claim phase, when
 * there are coins to pay, or the closing phase directly. A claim passes through BeginClaim, pays,
 * and then runs ClosingPhase, which ends in Leave for a complete board or in the home button for a
 * timed-out one. Two flags shared by the handlers hold this together: claimed_ guards the payment
 * and leaving_ the way out.
 */
#include "menus/dailychallenge/daily_challenge_result_screen.h"

#include "engine/services/analytics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/coins/reward_buttons.h"
#include "menus/dailychallenge/calender_manager.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "race/data/letters.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"

using reward_buttons::FlyCoins;
using reward_buttons::ScaleInSeconds;
using reward_buttons::SetBlink;
using reward_buttons::SetInteractable;
using reward_buttons::SetText;
using reward_buttons::Show;
using reward_buttons::WalletAmount;
using Tessil::Tourney::Connector::UserDataContainer;

namespace {

// The coins for a star count; a count the list does not hold pays nothing.
int CoinsFor(std::int32_t stars) {
  // The star count itself is the index, so entry 0 is the pay for no stars: with a list of 0, 10,
  // 20, 30, two stars pay 20 and a count of 4 pays nothing. Without a game manager the result is
  // also 0.
  const GameManager* gm = GameManager::Existing();
  if (!gm || stars < 0) return 0;
  const std::vector<std::int32_t>& coins = gm->dcGameRewardCoins.rewards;
  return static_cast<std::size_t>(stars) < coins.size() ? coins[static_cast<std::size_t>(stars)] : 0;
}

}  // namespace

void DailyChallengeResultScreen::SetUI(bool complete, const std::string& longest, std::int32_t found,
                                       std::int32_t needed, std::int32_t starCount) {
  // A board ends once; a second call must not offer a paid reward again.
  if (claimed_ || leaving_) {
    DebugLog::Log("DailyChallengeResultScreen : the result is shown already");
    return;
  }
  // A repeated call before any claim gets past the guard above, and the button sequence of the
  // first call must not run on beside the new one.
  StopAllRoutines();
  levelComplete = complete;
  SetText(titleText, complete ? kTitleComplete : kTitleTimeUp);
  SetText(longestWordText, letters::ToUpper(longest));
  SetText(wordCompletedText, std::to_string(found) + "/" + std::to_string(needed));
  // Star i is lit when i is below the count, so 2 lights the first two and a count above the
  // number of star objects simply lights them all.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (engine::GameObject* star = stars[i].get()) star->SetActive(static_cast<std::int32_t>(i) < starCount);

  _reward = CoinsFor(starCount);
  for (const auto* b : {&claimX2Button, &claimButton, &restartButton, &homeButton}) SetInteractable(*b, true);
  SetText(rewardCoinText, std::to_string(_reward));
  if (_reward <= 0) {
    ShowClaimButtons(false, false, false);
  } else {
    ShowClaimButtons(true, false, false);
    // Worked out by the same WalletAmount call that OnClaim2xButtonClicked pays with, so the label
    // and the payment agree.
    SetText(claimX2ButtonText, std::to_string(WalletAmount(_reward, 2)));
    SetText(claimButtonText, std::to_string(_reward) + " is Fine");
  }

  const GameManager* gm = GameManager::Existing();
  engine::services::Get<engine::services::IAnalytics>().LogEvent(
      "game_end", {{"gameID", gm ? gm->currentGameID : 0}, {"mode", "search"}, {"words_completed", found}});
  UserDataContainer::Instance()->SendSearchEvent();
}

void DailyChallengeResultScreen::ShowClaimButtons(bool claimPhase, bool afterClaim, bool interstitial) {
  if (claimPhase) {
    // The handle is kept for this phase alone, because BeginClaim has to stop the entrance midway;
    // the other two arguments have no effect here.
    claimSequence_ = StartRoutine(
        reward_buttons::ClaimButtonsIn(claimX2Button, claimButton, {homeButton, restartButton}, kFirstButtonDelay));
    return;
  }
  StartRoutine(ClosingPhase(afterClaim, interstitial));
}

// Runs the exit in timed steps. A complete board without a reward waits 0.75 s and then 2 s, so it
// leaves after 2.75 s; a timed-out one also brings in the restart button between those waits and
// shows home at the end.
engine::Routine DailyChallengeResultScreen::ClosingPhase(bool afterClaim, bool interstitial) {
  if (afterClaim) {
    co_await reward_buttons::ClaimButtonsClosed(claimX2Button, claimButton);
  } else {
    Show(claimX2Button, false);
    Show(claimButton, false);
    co_await engine::Seconds{kNoRewardDelay};
  }
  if (!levelComplete) {
    Show(restartButton, true);
    SetInteractable(restartButton, true);
    if (engine::ui::Image* grey = restartGrey.get()) grey->gameObject()->SetActive(false);
    // The blink waits until the scale-in time is over, as both effects work on the button's scale.
    co_await engine::Seconds{ScaleInSeconds(restartButton)};
    SetBlink(restartButton, true);
  }
  if (interstitial) AdMediationHelper::Instance()->ShowInterstitial(kInterstitialLocation);
  co_await engine::Seconds{kLeaveSeconds};
  if (levelComplete)
    Leave();
  else
    Show(homeButton, true);
}

bool DailyChallengeResultScreen::BeginClaim() {
  if (claimed_ || leaving_ || _reward <= 0) return false;
  // Set before any payment or ad request, so a second tap on either claim button is turned away
  // while the first is still under way.
  claimed_ = true;
  // A claim button must not come in once the reward is being paid.
  StopRoutine(claimSequence_);
  reward_buttons::SetClaimInteractable(claimX2Button, claimButton, false);
  return true;
}

void DailyChallengeResultScreen::OnClaimButtonClicked() {
  if (!BeginClaim()) return;
  CurrencyManager::Instance()->AddCoins(_reward, true);
  FlyCoins(coinsTarget.get(), coinsSrc.get());
  ShowClaimButtons(false, true, Configurations::Instance()->InterstitialGameEnd);
}

void DailyChallengeResultScreen::OnClaim2xButtonClicked() {
  if (!BeginClaim()) return;
  // The amount is fixed and captured by value before the ad, so the callback can pay without
  // reading anything from the screen. The screen itself is held as a Ref and fetched again when
  // the answer comes, since it may be gone by then.
  const int doubled = WalletAmount(_reward, 2);
  GameManager::Instance()->UpdateLoadingDialogue(true);
  engine::Ref<DailyChallengeResultScreen> self(this);
  AdMediationHelper::Instance()->CheckRewarded(kRewardedLocation, [self, doubled](bool watched) {
    if (GameManager* gm = GameManager::Existing()) gm->UpdateLoadingDialogue(false);
    DailyChallengeResultScreen* screen = self.get();
    if (!watched) {
      // Unpaid: both claims are offered again.
      if (!screen) return;
      // Without this reset BeginClaim would refuse the claims offered again below.
      screen->claimed_ = false;
      Show(screen->claimX2Button, true);
      Show(screen->claimButton, true);
      reward_buttons::SetClaimInteractable(screen->claimX2Button, screen->claimButton, true);
      return;
    }
    // The ad was watched: paid even when the board has gone meanwhile.
    CurrencyManager::Instance()->AddCoins(doubled, true);
    if (!screen) return;
    FlyCoins(screen->coinsTarget.get(), screen->coins2xSrc.get());
    // No interstitial follows here, whatever the configuration says, unlike the plain claim.
    screen->ShowClaimButtons(false, true, false);
  });
}

void DailyChallengeResultScreen::Leave() {
  if (leaving_) return;
  // Set before the board is called, so the closing phase's timer and a tap on home cannot both
  // send the board back.
  leaving_ = true;
  DailyChallengeGameplay* board = dailyChallenge.get();
  if (!board) board = GetComponentInParent<DailyChallengeGameplay>();
  if (board)
    board->BackButton(false);
  else
    DebugLog::LogWarning("DailyChallengeResultScreen : no board to leave");
}

void DailyChallengeResultScreen::OnHomeBtnClicked() {
  // Checked ahead of the interstitial as well as inside Leave, so a late tap does not show an ad
  // for a board already leaving.
  if (leaving_) return;
  if (Configurations::Instance()->InterstitialGameEnd)
    AdMediationHelper::Instance()->ShowInterstitial(kInterstitialLocation);
  Leave();
}

void DailyChallengeResultScreen::OnRestartBtnClicked() {
  if (leaving_) return;
  // Set directly instead of through Leave, because the board is restarted and not sent back; from
  // here a home tap or a second restart tap does nothing.
  leaving_ = true;
  CalenderManager::StartNewGame(true);
  DailyChallengeGameplay* board = dailyChallenge.get();
  if (!board) board = GetComponentInParent<DailyChallengeGameplay>();
  if (board) board->Restart();
  UserDataContainer::Instance()->SendSearchEvent();
}

int DailyChallengeResultScreen::shownStars() const {
  int n = 0;
  for (const auto& star : stars)
    if (const engine::GameObject* s = star.get(); s && s->activeSelf()) ++n;
  return n;
}
