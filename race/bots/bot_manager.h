#pragma once
// BotManager: the race bots and their data. Only what the remote configuration calls exists so far.
#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class BotManager : public Singleton<BotManager> {
 public:
  // Placeholder: reads and parses the bot data (remote text, else the built-in file).
  virtual void LoadBotData();
};
