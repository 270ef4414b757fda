#include "menus/dailychallenge/daily_challenge_gameplay.h"

#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/sound_manager.h"

void DailyChallengeGameplay::BackButton(bool ShowIS) {
  DebugLog::Log(std::string("DailyChallengeGameplay BackButton : ShowIS : ") + (ShowIS ? "True" : "False"));
  engine::Destroy(gameObject());
  GameManager::Instance()->ShowDailyChallenges(true, false);
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayMusic("mainmenu");
}

void DailyChallengeGameplay::UnPauseGame() {}

void DailyChallengeGameplay::TimeUp() {}
