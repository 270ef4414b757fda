/*
 * Gives each built-in text asset its path in one place. The pointers are constants set to string
 * literals, so they hold before any code runs and nothing has to free them; a renamed asset needs
 * its entry changed here.
 */
#include "shell/manager/builtin_texts.h"

const char* const BuiltinTexts::kTutorialLevel = "Levels/TutorialLevel.json";
const char* const BuiltinTexts::kTutorialResult = "Levels/TutorialResult.json";
const char* const BuiltinTexts::kShopData = "Shop/ShopData.json";
const char* const BuiltinTexts::kSinglePlayerLevels = "Levels/SinglePlayerLevels.json";
const char* const BuiltinTexts::kDailyChallengeData = "DailyChallenge/DailyChallengeData.json";
const char* const BuiltinTexts::kDailyChallengeDictionary = "DailyChallenge/Dictionary.txt";
const char* const BuiltinTexts::kSampleLevel = "Levels/SampleLevel.json";
const char* const BuiltinTexts::kBotData = "Bots/BotData.json";
const char* const BuiltinTexts::kUsernameList = "Names/UsernameList.json";
