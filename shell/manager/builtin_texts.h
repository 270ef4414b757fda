#pragma once
// The built-in text assets the game manager and the scene builders read, by their path under
// "assets/" (engine::Assets::ReadText). One name per file, so both sides agree.
struct BuiltinTexts {
  static const char* const kTutorialLevel;       // the tutorial race level (LevelData)
  static const char* const kTutorialResult;      // the tutorial and bot races' duel-result template
  static const char* const kShopData;            // the shop catalogue (ShopData)
  static const char* const kSinglePlayerLevels;  // the endless word list (LevelData)
  static const char* const kDailyChallengeData;  // the daily-challenge levels (LevelDataInfo)
  // The daily challenge's dictionary, made at build time from the system word list.
  static const char* const kDailyChallengeDictionary;
  static const char* const kSampleLevel;         // the level of a duel that brings none (LevelData)
  static const char* const kBotData;             // the bot descriptions of the three tiers (BotData)
  static const char* const kUsernameList;        // the adjectives and nouns of made-up names
};
