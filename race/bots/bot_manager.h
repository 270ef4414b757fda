#pragma once
// BotManager: the race bots and their data. Placeholder until the bots are built: the bot data is
// not read, and the bots of a race are only marked running (they solve no words).
#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class BotManager : public Singleton<BotManager> {
 public:
  bool botsRunning = false;
  float lastPlayerWordTime = 0;  // seconds the player took for the last word

  // Placeholder: reads and parses the bot data (remote text, else the built-in file).
  virtual void LoadBotData();
  // Placeholder: starts three bots for a race of `totalWords` words at the player's duel level.
  void Initialize(int level, int totalWords);
  void PlayerCompletedWord(float timeTaken) { lastPlayerWordTime = timeTaken; }
  void StopBots() { botsRunning = false; }
};
