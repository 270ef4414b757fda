#pragma once
// Bot: one race bot on a track. It answers nothing: word by word it waits as its description says
// (a fixed number of seconds, or a percentage of the player's time for the same word, waiting for
// the player first when it is slower than the player) and then moves its runner by that word
// through the play session. Its race clock runs from the race's start until the track asks for it.
// Every wait is game time: a paused game holds them.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "race/bots/bot_data.h"

class BotManager;

class Bot : public engine::Component {
 public:
  engine::Ref<BotManager> botManager;
  BotInfo botInfo;
  int trackIndex = 0;
  int wordsCompleted = 0;  // also the word it works on
  bool runTimer = false;
  float totalTimeTaken = 0;  // seconds

  void Update() override;
  // Takes the description and the track, starts the clock and the first word.
  void SetTrack(const BotInfo& info, int track, BotManager* manager);
  void GameStarted();
  // Stops the clock; the bot's race time in seconds.
  float PlayerCompleted();
  // One number of a "value" list: the only one, or a uniform draw between the first two; 0 for none.
  float GetValue(const std::vector<float>& values);

  // The behaviour drawn from a choice list (see BotData).
  static const BotProbabilityInfo& ChooseBehaviour(const std::vector<BotProbabilityInfo>& choices, engine::Random& random);

 private:
  engine::Routine BotBehaviourRoutine();
  float PlayerTime(int word) const;
};
