/*
 * Loads the bot data, sets up the bots of a race and records the player's word times that the bots
 * pace themselves by. Initialize loads data if none is in use, clears the last race and creates
 * the bots; from then on PlayerCompletedWord feeds the times and GetAverage answers the bots from
 * them.
 */
#include "race/bots/bot_manager.h"

#include "engine/json/json.h"
#include "engine/platform/assets.h"
#include "race/bots/bot.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/manager/builtin_texts.h"

void BotManager::LoadBotData() {
  if (botDataText.empty()) botDataText = engine::Assets::ReadText(BuiltinTexts::kBotData).value_or("");
  const std::string& remote = Configurations::Instance()->BotData;
  const std::string& text = remote.empty() ? botDataText : remote;
  DebugLog::Log("Data Stored : " + text);
  if (text.empty()) return;
  // Stops when the text was accepted, when earlier data is in use, or when the refused text was
  // already the built-in one, which the address comparison tells.
  if (ReadBotData(text) || botDataLoaded || &text == &botDataText) return;
  ReadBotData(botDataText);  // nothing in use yet: the built-in data
}

bool BotManager::ReadBotData(const std::string& text) {
  // Parsed into a local, so a refused text leaves botData untouched.
  BotData data;
  std::string error;
  if (!engine::json::TryParse(text, data, error)) {
    DebugLog::LogError("Exception in Parsing : " + error);
    return false;
  }
  if (std::string problem = data.Problem(); !problem.empty()) {
    DebugLog::LogError("Bot data refused: " + problem);
    return false;
  }
  botData = std::move(data);
  botDataLoaded = true;
  return true;
}

void BotManager::Initialize(int level, int totalWords) {
  if (!botDataLoaded) LoadBotData();
  currentBotsInfo = &botData.Tier(level);
  StopBots();
  playerTimes.clear();
  playerTotalTime = 0;
  playerCompletedWords = 0;
  totalLevelWords = totalWords;
  // A copy, because CreateBots removes each description it hands out and the tier must stay whole
  // for later races.
  botInfosToBeAssigned = *currentBotsInfo;
  currentBots.clear();
  if (botInfosToBeAssigned.empty()) {
    DebugLog::LogError("No bot data: the race has no bots");
    return;
  }
  for (int track = 1; track <= 3; ++track) CreateBots(track);
}

void BotManager::CreateBots(int trackIndex) {
  if (botInfosToBeAssigned.empty()) return;
  engine::GameObject* object = !botTemplate.empty() && engine::HasTemplate(botTemplate)
                                    ? engine::Instantiate(botTemplate, transform())
                                    : nullptr;
  Bot* bot = object ? object->GetComponent<Bot>() : nullptr;
  if (!bot) {
    if (object) engine::Destroy(object);
    bot = engine::NewGameObject("Bot", transform())->AddComponent<Bot>();
  }
  const int k = engine::RandomOf(world()).Range(0, static_cast<int>(botInfosToBeAssigned.size()));
  // SetTrack copies the description, so it must run before the erase, which then keeps the next
  // bot from drawing the same one.
  bot->SetTrack(botInfosToBeAssigned[static_cast<std::size_t>(k)], trackIndex, this);
  botInfosToBeAssigned.erase(botInfosToBeAssigned.begin() + k);
  currentBots.emplace_back(bot);
}

void BotManager::StopBots() {
  for (auto& bot : currentBots)
    if (Bot* b = bot.get()) engine::Destroy(b->gameObject());
  currentBots.clear();
}

void BotManager::PlayerCompletedWord(float timeTaken) {
  ++playerCompletedWords;
  playerTimes.push_back(timeTaken);
  playerTotalTime += timeTaken;
}

float BotManager::GetAverage(int botWord, float compensation) const {
  if (botWord >= 0 && playerCompletedWords > botWord && static_cast<std::size_t>(botWord) < playerTimes.size())
    return playerTimes[static_cast<std::size_t>(botWord)];
  const float words = static_cast<float>(botWord + 1);
  if (words <= 0) return compensation;
  // Two words solved in 6 and 10 seconds, with a compensation of 20, give (16 + 2 * 20) / 4 = 14
  // for word 3.
  return (playerTotalTime + (words - static_cast<float>(playerCompletedWords)) * compensation) / words;
}

int BotManager::liveBots() const {
  int count = 0;
  // A reference whose bot has been destroyed counts as 0.
  for (const auto& bot : currentBots) count += bot ? 1 : 0;
  return count;
}
