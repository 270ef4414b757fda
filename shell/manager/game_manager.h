#pragma once
// GameManager: the hub of the main scene. At start it brings up the service fronts, finds the
// screens, checks whether the player has a profile and loads the data several screens share (shop
// catalogue, endless word list, daily-challenge rewards). Every mode is entered and every shared
// screen opened through it; it keeps at most one game-play object alive.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "menus/dailychallenge/daily_challenge_data.h"
#include "menus/results/leader_result.h"
#include "menus/shop/shop_data.h"
#include "race/data/game_mode.h"
#include "race/data/level_data.h"
#include "race/session/game_result.h"
#include "race/world/environment_manager.h"
#include "sdk/tourney/tournament/tournament_records.h"
#include "shell/core/singleton.h"

// The screens and parts it holds; their headers are included by whoever uses them.
class DailyBonus;
class DailyChallengeMainScreen;
class GameAlert;
class GamePlayController;
class LoadingScreen;
class MainScreen;
class MatchMakingScreen;
class NoInternetDialogue;
class PauseMenu;
class PlayerResultScreen;
class Settings;
class Shop;
class UpdateProfile;

class GameManager : public Singleton<GameManager> {
 public:
  // ---- set by the scene, found at start, or written by the game paths
  engine::Ref<engine::GameObject> DefaultBG;  // covers the scene until the user-state check
  bool reading = false;                       // a race level's JSON is being read
  LevelData loadedLevelData;                  // the race level read last
  engine::Ref<engine::Transform> gameplayCanvas;  // parent of the game-play object

 private:
  engine::Ref<GamePlayController> gameplay;  // the current game-play object's controller
  engine::Ref<GameAlert> AlertWindow;
  engine::Ref<NoInternetDialogue> NoInternet;
  engine::Ref<LoadingScreen> Loader;

 public:
  engine::Ref<MainScreen> mainMenu;
  engine::Ref<Shop> shop;

 private:
  engine::Ref<Settings> settings;
  engine::Ref<PauseMenu> pauseMenu;
  engine::Ref<UpdateProfile> updateProfileScreen;  // the profile editor made last

 public:
  engine::Ref<PlayerResultScreen> _resultScreen;

 private:
  engine::Ref<MatchMakingScreen> matchmakingScreen;  // the matchmaking screen made last

 public:
  engine::Ref<DailyChallengeMainScreen> dailyChallengeScreen;
  // Built-in text assets, as the scene hands them over (their text).
  std::vector<std::string> replayData;  // sample replays; only logged by the matchmaking screen
  std::string tutorialData;             // the tutorial race level (LevelData)
  std::string tutorialDummyResult;      // the tutorial race's fixed duel result
  std::string ShopData;                 // the built-in shop catalogue
  std::string dailyChallengeData;       // the daily-challenge levels (LevelDataInfo)

  // ---- data in use
  std::optional<::ShopData> ShopDataFinal;  // none until a catalogue has been read
  LevelDataInfo levelData;
  DCGameRewards dcGameRewards;
  DCGameCoins dcGameRewardCoins;
  DCCalendarRewards dcCalendarRewards;
  std::string singlePlayerLevelDataText;  // the built-in endless word list
  LevelData singlePlayerLevelData;        // replaced by each chunk the cloud front reads
  engine::Ref<DailyBonus> dailyBonus;
  engine::Ref<EnvironmentManager> environmentManager;
  EnvironmentManager::EnvironmentType envType = EnvironmentManager::EnvironmentType::beach;
  std::int32_t currentGameID = 0;  // sent with the analytics of the game in progress

  // ---- start-up and data
  void Start() override;
  // While enabled it hears each refresh of the configuration and tells the parts that depend on it,
  // and answers the tournament SDK's events (shell/tourney/tourney_events.h).
  void OnEnable() override;
  void OnDisable() override;
  engine::Routine CheckUserState();
  // Virtual so tests can see when the configuration asks for a reload.
  virtual void LoadShopData();
  // 0 for a key no entry has, and before any catalogue was read.
  int GetPowerUpPrice(const std::string& key) const;
  void LoadSinglePlayerLevelData();
  virtual void LoadDCRewards();
  void SetGameIDAndSendStartEvent();
  static std::string GameModeName(GameMode mode);

  // ---- entering and leaving games
  void LoadGame(const std::string& jsonString, const std::string& LBID, bool IsTutorial = false);
  engine::Routine LoadLevelDataRoutine(GameMode gameMode, std::string jsonString, std::string LBID, bool IsTutorial);
  // Replaces a pending activation, so at most one game-play object is ever made.
  void ActivateGameplay(GameMode gameMode, const std::string& LBID, bool IsTutorial);
  engine::Routine GameplayActivateRoutine(GameMode gameMode, std::string LBID, bool IsTutorial);
  void LoadSinglePlayer();
  void ActivateMatchMaking(bool fromMainMenu);
  void DeactivateGameplay();

  // ---- screens and dialogs
  void UpdateHomeScreen(bool isEnable, bool animate = true, bool disableAtEnd = true);
  void ShowShop(bool fromGameplay = false, bool fromDailyChallenge = false, bool showCoins = true);
  void ShowSettings();
  void ShowPauseMenu(GameMode _mode, std::int32_t _score = 0);
  void ShowUpdateProfile(bool OnDemand = true);
  void ShowDailyChallenges(bool fromGameplay = false, bool restart = false);
  void ShowDailyLoginBonus();
  void ShowNoMoney(int coins, bool forDuel = false);
  void CheckTutorialState();
  void ShowFailedToLoadAd(const std::string& Message = "");
  void ShowNoNetwork(const std::string& Message = "");
  void UpdateLoadingDialogue(bool status);
  void EnableResultScreen(bool isEnable = true);
  void SetResultMsg(GameResult result, const std::vector<LeaderResult>& resultData,
                    std::shared_ptr<Tessil::Tourney::Data::IApiSubmitDuelScore> data, GameFailedReason reason);

  // ---- read-only views of the private references
  GamePlayController* currentGameplay() const { return gameplay.get(); }
  MatchMakingScreen* currentMatchmakingScreen() const { return matchmakingScreen.get(); }
  UpdateProfile* currentProfileEditor() const { return updateProfileScreen.get(); }

  // What the endless-list download stores when none of the words it received could be read.
  static constexpr const char* kEmptyDownloadedList = R"({"word_list": ]})";
  static constexpr const char* kLevelNotLoadedMessage = "The race could not be loaded";
  static constexpr const char* kEndlessNotLoadedMessage = "The endless game could not be loaded";
  static constexpr const char* kNoDuelMessage = "No race is available right now";

  // Whether a level text makes a race: it reads, has words and each word has letters; otherwise
  // false with the reason in `why`.
  static bool ReadPlayableLevel(const std::string& jsonString, LevelData& out, std::string& why);

 private:
  void SendScreenEvent(const std::string& name);
  // After a fetch: the shop data, the daily-challenge rewards, the home screen's buttons, the duel
  // sequence, the power-up counts and the bot data, in that order.
  void OnConfigurationsUpdated();
  // Back to the home screen with a toast, after a game could not be started.
  void AbandonStart(const std::string& why, const char* message = kLevelNotLoadedMessage);

  engine::RoutineHandle levelRoutine_;
  engine::RoutineHandle activationRoutine_;
  engine::EventToken configurationsSubscription_ = 0;
};
