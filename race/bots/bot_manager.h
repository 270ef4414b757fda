#pragma once
// BotManager: the race bots. It holds the bot data (the remote "botdata" text, else the built-in
// asset), the local player's time for each solved word and the three bots of a race, on tracks 1
// to 3, each with a different description of the tier of the player's level.
//
// Bot data that does not parse, or that cannot start a race (see BotData::Problem), is refused
// with a log line and the data in use stays; with none in use yet the built-in asset is read.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "race/bots/bot_data.h"
#include "shell/core/singleton.h"

class Bot;

class BotManager : public Singleton<BotManager> {
 public:
  std::string botTemplate;  // template of a bot object; empty: a plain object
  std::string botDataText;  // the built-in data; read from its asset when first needed
  BotData botData;
  bool botDataLoaded = false;  // botData holds data that passed its check
  std::vector<float> playerTimes;  // seconds, one per solved word
  float playerTotalTime = 0;
  int playerCompletedWords = 0;
  int totalLevelWords = 0;
  std::vector<BotInfo>* currentBotsInfo = nullptr;  // the tier of this race, inside botData
  std::vector<BotInfo> botInfosToBeAssigned;
  std::vector<engine::Ref<Bot>> currentBots;

  virtual void LoadBotData();
  // Removes the bots of an earlier race, resets the player's times and starts three bots.
  void Initialize(int level, int totalWords);
  void CreateBots(int trackIndex);
  void StopBots();
  void PlayerCompletedWord(float timeTaken);
  // The player's time for word `botWord`, or the average over words 0..botWord counting each
  // word not solved yet as `compensation` seconds.
  float GetAverage(int botWord, float compensation) const;

  // Replaces botData when the text parses and passes the check; false (logged) otherwise.
  bool ReadBotData(const std::string& text);
  int liveBots() const;
};
