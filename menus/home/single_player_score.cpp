/*
 * Keeps the running score of an endless game on its label and in the stored settings, next to the
 * counter behind the wrong-letter steps. Awake starts at 0 without touching the stored run, so
 * picking up an unfinished run takes SetScoreForSinglePlayer after it.
 */
#include "menus/home/single_player_score.h"

#include <climits>
#include <string>

#include "engine/json/json.h"
#include "engine/platform/stored_settings.h"
#include "engine/ui/graphic.h"
#include "menus/profile/player_profile.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"

void SinglePlayerScore::Awake() {
  score = 0;
  Show();
  if (engine::ui::Text* best = bestScoreText.get())
    best->text = std::to_string(PlayerProfile::Instance()->singlePlayerBestScore);
  progression = ReadProgression();
}

WrongCharInfo SinglePlayerScore::ReadProgression() {
  const Configurations* config = Configurations::Instance();
  WrongCharInfo info;
  std::string error;
  if (engine::json::TryParse(config->SPWrongCount, info, error)) return info;
  DebugLog::Log("Exception in Parsing : " + error);
  // The failed parse may have filled some fields, so the built-in steps start from a fresh value.
  info = WrongCharInfo{};
  if (!engine::json::TryParse(config->DefaultText(kProgressionKey), info, error))
    DebugLog::LogError("Exception in Parsing : " + error);
  return info;
}

void SinglePlayerScore::AddScore(int value) {
  // Added in 64 bits and then clamped: 2147483647 plus 1 stays 2147483647 instead of overflowing.
  const long long sum = static_cast<long long>(score) + value;
  score = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
  Show();
  engine::PlayerPrefs::SetInt(kScoreKey, score);
  engine::PlayerPrefs::Save();
}

void SinglePlayerScore::ResetPreviousScore() {
  engine::PlayerPrefs::SetInt(kScoreKey, 0);
  engine::PlayerPrefs::Save();
}

void SinglePlayerScore::SetScoreForSinglePlayer() {
  score = engine::PlayerPrefs::GetInt(kScoreKey, 0);
  Show();
}

void SinglePlayerScore::IncreaseGamePlayed() {
  const int played = engine::PlayerPrefs::GetInt(kLevelPlayedKey, 0);
  // Uses the steps read in Awake, so the counter must not be advanced before that.
  engine::PlayerPrefs::SetInt(kLevelPlayedKey, NextLevelPlayed(progression, played));
  engine::PlayerPrefs::Save();
}

void SinglePlayerScore::Show() {
  if (engine::ui::Text* label = scoreText.get()) label->text = std::to_string(score);
}
