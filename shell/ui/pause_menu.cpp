/*
 * Routes the pause screen's switches to the sound settings and its two buttons to the mode being
 * played. SetVariables must supply the mode and score before a button is used, because both
 * handlers branch on the stored mode. Home leaves the play, asks for an interstitial and hides the
 * screen; close hides it and resumes a daily challenge.
 */
#include "shell/ui/pause_menu.h"

#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/profile/player_profile.h"
#include "race/session/game_play_controller.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"

void PauseMenu::SetVariables(GameMode mode, std::int32_t _score) {
  _gameMode = mode;
  score = _score;
}

void PauseMenu::OnEnable() {
  RouteSoundSwitches(
      this, music.get(), soundFx.get(), [this](bool on) { OnMusicToggleChanged(on); },
      [this](bool on) { OnSoundToggleChanges(on); });
  ShowSoundFlags(music.get(), soundFx.get());
}

void PauseMenu::OnMusicToggleChanged(bool IsOn) { SetMusicOn(IsOn); }
void PauseMenu::OnSoundToggleChanges(bool IsOn) { SetSoundOn(IsOn); }

namespace {
// Back home from a race or an endless run. Only the game manager's live controller is stopped: with
// no live game there is nothing to stop, and none is made.
void LeavePlay() {
  GameManager* manager = GameManager::Instance();
  manager->UpdateHomeScreen(true, true, true);
  // The controller is stopped before DeactivateGameplay, while the manager can still be asked for
  // it.
  if (GamePlayController* controller = manager->currentGameplay()) controller->StopGameplay();
  manager->DeactivateGameplay();
}
}  // namespace

void PauseMenu::OnHomeBtnClicked() {
  switch (_gameMode) {
    case GameMode::multiplayer:
      LeavePlay();
      break;
    case GameMode::singleplayer: {
      PlayerProfile* profile = PlayerProfile::Instance();
      // The best score is settled before the run is torn down. An equal score stores nothing.
      if (score > profile->singlePlayerBestScore) profile->SetSinglePlayerBest(score);
      LeavePlay();
      break;
    }
    case GameMode::DailyChallenge:
      if (auto* board = engine::FindObjectOfType<DailyChallengeGameplay>())
        board->BackButton(false);
      else
        DebugLog::LogWarning("Pause home: no daily-challenge board to leave");
      break;
    case GameMode::None:
      break;
  }
  AdMediationHelper::Instance()->ShowInterstitial("Pause_Home");
  HideContent(true, false);
}

void PauseMenu::OnCloseBtnClicked() {
  HideContent(true, false);
  // Only the daily-challenge board is resumed from here; for the other modes, hiding the screen is
  // all this handler does.
  if (_gameMode != GameMode::DailyChallenge) return;
  if (auto* board = engine::FindObjectOfType<DailyChallengeGameplay>()) board->UnPauseGame();
}
