/*
 * Raises the stored best score when an endless game beats it, turns the score into coins and then
 * lets the player go home or play again. SetUI works out the reward and starts one of two button
 * sequences. Both claim handlers go through BeginClaim, which lets one of them pass, and then run
 * EndButtonsSequence. claimed_ guards the reward and leaving_ the exit; neither is reset here, so
 * an instance serves a single game over.
 */
#include "menus/home/single_player_end_screen.h"

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/coins/reward_buttons.h"
#include "menus/profile/player_profile.h"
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
using reward_buttons::WalletAmount;
using reward_buttons::SetInteractable;
using reward_buttons::SetText;
using reward_buttons::Show;

void SinglePlayerEndScreen::SetUI(int score, const std::string& answer) {
  // One game over per screen: a second call must not offer a taken reward again.
  if (claimed_ || leaving_) {
    DebugLog::Log("SinglePlayerEndScreen : the game over is shown already");
    return;
  }
  // A repeated call before any claim or exit gets this far, so the earlier call's button sequence
  // has to end before a new one starts.
  StopAllRoutines();
  SetText(answerText, letters::ToUpper(answer));
  SetText(scoreText, std::to_string(score));

  PlayerProfile* profile = PlayerProfile::Instance();
  // Compared before the profile is raised, or the mark would not show; an equal score is not a new
  // best.
  const bool best = profile->singlePlayerBestScore < score;
  if (engine::GameObject* mark = newHighScore.get()) mark->SetActive(best);
  if (best) profile->SetSinglePlayerBest(score);
  SetText(bestScoreText, "Best : " + std::to_string(profile->singlePlayerBestScore));

  // At 5 coins a word, 12 words give 60, and the double claim then offers 120.
  _reward = WalletAmount(score, Configurations::Instance()->torvelinCoins);
  for (const auto* b : {&claimX2Button, &claimButton, &restartButton, &homeButton}) SetInteractable(*b, true);
  SetText(rewardCoinText, std::to_string(_reward));
  if (_reward <= 0) {
    StartRoutine(EndButtonsSequence(false, false));
    return;
  }
  // The handle is kept so that BeginClaim can stop this sequence alone.
  claimSequence_ = StartRoutine(ClaimButtonsSequence());
  SetText(claimX2ButtonText, std::to_string(WalletAmount(_reward, 2)));
  SetText(claimButtonText, std::to_string(_reward) + " is Fine");
}

engine::Routine SinglePlayerEndScreen::ClaimButtonsSequence() {
  return reward_buttons::ClaimButtonsIn(claimX2Button, claimButton, {homeButton, restartButton}, kFirstButtonDelay);
}

engine::Routine SinglePlayerEndScreen::EndButtonsSequence(bool afterRewardClaimed, bool showIS) {
  if (afterRewardClaimed) {
    co_await reward_buttons::ClaimButtonsClosed(claimX2Button, claimButton);
  } else {
    Show(claimX2Button, false);
    Show(claimButton, false);
    co_await engine::Seconds{kNoRewardDelay};
  }
  Show(restartButton, true);
  // Waits out the scale-in, so that the blink does not work on the button's scale at the same
  // time.
  co_await engine::Seconds{ScaleInSeconds(restartButton)};
  SetBlink(restartButton, true);
  if (showIS) AdMediationHelper::Instance()->ShowInterstitial(kInterstitialLocation);
  co_await engine::Seconds{kSecondButtonDelay};
  Show(homeButton, true);
}

bool SinglePlayerEndScreen::BeginClaim() {
  if (claimed_ || _reward <= 0) return false;
  // Set before anything else happens, so a second tap is refused even while the ad or the closing
  // animation runs.
  claimed_ = true;
  // A claim button must not show up again once the reward is taken.
  StopRoutine(claimSequence_);
  reward_buttons::SetClaimInteractable(claimX2Button, claimButton, false);
  return true;
}

void SinglePlayerEndScreen::OnClaimButtonClicked() {
  if (!BeginClaim()) return;
  CurrencyManager::Instance()->AddCoins(_reward, true);
  FlyCoins(coinsTarget.get(), coinsSrc.get());
  StartRoutine(EndButtonsSequence(true, Configurations::Instance()->InterstitialGameEnd));
}

void SinglePlayerEndScreen::OnClaim2xButtonClicked() {
  if (!BeginClaim()) return;
  // Worked out before the ad and captured by value, since the callback may run after this screen
  // is gone.
  const int doubled = WalletAmount(_reward, 2);
  GameManager::Instance()->UpdateLoadingDialogue(true);
  engine::Ref<SinglePlayerEndScreen> self(this);
  AdMediationHelper::Instance()->CheckRewarded(kRewardedLocation, [self, doubled](bool) {
    // Granted whatever the ad's outcome, also when the game has gone meanwhile.
    SinglePlayerEndScreen* screen = self.get();
    if (screen) FlyCoins(screen->coinsTarget.get(), screen->coins2xSrc.get());
    if (GameManager* gm = GameManager::Existing()) gm->UpdateLoadingDialogue(false);
    CurrencyManager::Instance()->AddCoins(doubled, true);
    // No interstitial follows here, as the player has just been through the rewarded ad request.
    if (screen) screen->StartRoutine(screen->EndButtonsSequence(true, false));
  });
}

void SinglePlayerEndScreen::OnHomeBtnClicked() {
  if (leaving_) return;
  leaving_ = true;
  if (Configurations::Instance()->InterstitialGameEnd)
    AdMediationHelper::Instance()->ShowInterstitial(kInterstitialLocation);
  GameManager* gm = GameManager::Instance();
  gm->UpdateHomeScreen(true, true, true);
  // Comes last because this screen goes away with the game-play object.
  gm->DeactivateGameplay();
}

void SinglePlayerEndScreen::OnRestartBtnClicked() {
  if (leaving_) return;
  leaving_ = true;
  GameManager* gm = GameManager::Instance();
  gm->DeactivateGameplay();
  gm->LoadSinglePlayer();
  Tessil::Tourney::Connector::UserDataContainer::Instance()->SendTorvelinEvent();
}
