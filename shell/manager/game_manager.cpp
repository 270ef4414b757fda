/*
 * Ties the parts of the game together: it brings up the services, reads the shop, level and reward
 * data, starts and ends games, and switches screens. A duel goes from ActivateMatchMaking to
 * LoadGame, which reads the level in a routine, and on to ActivateGameplay; the endless mode
 * enters at LoadSinglePlayer and joins at ActivateGameplay. At most one level routine and one
 * activation routine are kept, and a newer request stops the older. Data is mostly parsed into a
 * local record first, so a bad text leaves the last good one in use.
 */
#include "shell/manager/game_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/text.h"
#include "engine/json/json.h"
#include "engine/platform/stored_settings.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "menus/dailybonus/daily_bonus.h"
#include "menus/dailychallenge/calender_manager.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/home/main_screen.h"
#include "menus/matchmaking/match_making_screen.h"
#include "menus/profile/player_profile.h"
#include "menus/profile/update_profile.h"
#include "menus/results/player_result_screen.h"
#include "menus/shop/shop.h"
#include "race/bots/bot_manager.h"
#include "race/powerups/power_ups_manager.h"
#include "race/session/game_play_controller.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/loading_screen.h"
#include "shell/services/ad_mediation_helper.h"
#include "shell/services/cloud_services_helper.h"
#include "shell/services/sound_manager.h"
#include "shell/services/toasts.h"
#include "shell/tourney/tourney_events.h"
#include "shell/ui/pause_menu.h"
#include "shell/ui/settings.h"

using engine::services::AnalyticsParameter;
using engine::services::IAnalytics;
using engine::services::IAttribution;

namespace {

// With the end excluded, ids run from 1000000 to 9999998 and always have seven digits.
constexpr int kGameIdMin = 1000000;
constexpr int kGameIdEnd = 9999999;  // excluded
constexpr const char* kRaceStartToken = "r8mz2k";

void PlayMusic(const std::string& name) {
  // Tests and scenes without sound have no sound manager.
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayMusic(name);
}

void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  DebugLog::Log("Sending analytics event : " + name);
  engine::services::Get<IAnalytics>().LogEvent(name, parameters);
  DebugLog::Log("Sent analytics event : " + name);
}

// Reads `text` into `record`; on failure logs `failure` with the error and leaves `record` as it was.
template <class T>
bool ReadRecord(const std::string& text, T& record, const std::string& failure) {
  std::string error;
  if (engine::json::TryParse(text, record, error)) return true;
  DebugLog::Log(failure + error);
  return false;
}

// A remote text, falling back to the built-in one when the remote text does not parse; false when
// neither was read.
template <class T>
bool ReadWithFallback(const std::string& remote, const std::string& builtIn, T& record, const std::string& failure) {
  // An empty remote text goes straight to the built-in one. A built-in text equal to the remote
  // one is not tried, since the same text has just failed to parse.
  if (!remote.empty() && ReadRecord(remote, record, failure)) return true;
  return !builtIn.empty() && builtIn != remote && ReadRecord(builtIn, record, failure);
}

}  // namespace

// ---------------------------------------------------------------- start-up and data

void GameManager::Start() {
  // Instance() creates what is missing, so the services exist and Configurations can be asked for
  // its values before the loads further down need them.
  CloudServicesHelper::Instance();
  DebugLog::Log("CloudServicesHelper initialised");
  Configurations::Instance();
  DebugLog::Log("Configurations initialised");
  AdMediationHelper::Instance();
  DebugLog::Log("AdMediationHelper initialised");

  // A no-internet toast is a GameAlert too; the alert is the first GameAlert that is not one.
  AlertWindow = nullptr;
  for (GameAlert* alert : engine::FindObjectsOfType<GameAlert>(true)) {
    if (!dynamic_cast<NoInternetDialogue*>(alert)) {
      AlertWindow = alert;
      break;
    }
  }
  // A scene may lack any of these screens; the methods below test each reference before they use
  // it.
  NoInternet = engine::FindObjectOfType<NoInternetDialogue>(true);
  Loader = engine::FindObjectOfType<LoadingScreen>(true);
  mainMenu = engine::FindObjectOfType<MainScreen>(true);
  shop = engine::FindObjectOfType<Shop>(true);
  settings = engine::FindObjectOfType<Settings>(true);
  pauseMenu = engine::FindObjectOfType<PauseMenu>(true);
  _resultScreen = engine::FindObjectOfType<PlayerResultScreen>(true);

  // The routine waits half a second before it touches a screen, so the load calls below have
  // returned by the time the home screen or the profile editor appears.
  StartRoutine(CheckUserState());

  LoadShopData();
  LoadSinglePlayerLevelData();
  LoadDCRewards();
  BotManager::Instance()->LoadBotData();
}

void GameManager::OnEnable() {
  // The token is kept because OnDisable needs it to remove exactly this handler; enabling again
  // then adds one handler and not a second.
  configurationsSubscription_ = Configurations::OnConfigurationsUpdated.Add(this, [this] { OnConfigurationsUpdated(); });
  ConnectTourneyEvents(this);
}

void GameManager::OnDisable() {
  Configurations::OnConfigurationsUpdated.Remove(configurationsSubscription_);
  configurationsSubscription_ = 0;
  DisconnectTourneyEvents(this);
}

void GameManager::OnConfigurationsUpdated() {
  // A duplicate about to destroy itself leaves the telling to the one instance.
  if (Instance() != this) return;
  // Refreshes the parts that keep their own copy of configuration values. The endless word list is
  // not among them: it comes from a stored key of its own and not from a Configurations field.
  LoadShopData();
  LoadDCRewards();
  if (MainScreen* home = mainMenu.get()) home->UpdateButtonsConfig();
  Tessil::Tourney::Connector::UserDataContainer::Instance()->UpdateDuelSequence();
  PowerUpsManager::Instance()->UpdateValues();
  BotManager::Instance()->LoadBotData();
}

engine::Routine GameManager::CheckUserState() {
  co_await engine::Seconds{0.5f};
  if (auto* bg = DefaultBG.get()) bg->SetActive(false);
  // A player with a name gets the home screen. One without a name gets the profile editor, and
  // home is switched off at once, as nothing has been shown that could be animated away.
  if (PlayerProfile::Instance()->CheckIfUsernameExists()) {
    UpdateHomeScreen(true, true, true);
  } else {
    UpdateHomeScreen(false, false, false);
    ShowUpdateProfile(false);
  }
}

void GameManager::LoadShopData() {
  const std::string& remote = Configurations::Instance()->ShopData;
  // Inside this class `ShopData` is the built-in catalogue text, which is why the record type
  // below is written with a leading "::".
  DebugLog::Log("Data Stored : " + (remote.empty() ? ShopData : remote));
  ::ShopData catalogue;
  // The catalogue is replaced only after a successful read, so a bad fetch leaves the earlier
  // prices in force.
  if (ReadWithFallback(remote, ShopData, catalogue, "Exception in Parsing : ")) ShopDataFinal = std::move(catalogue);
}

int GameManager::GetPowerUpPrice(const std::string& key) const {
  // The price is 0 both while no catalogue has been read and for a name it does not list. Names
  // are compared without regard to case, and the first match wins.
  if (!ShopDataFinal) return 0;
  for (const PowerUpDetails& p : ShopDataFinal->purchase_power)
    if (engine::text::EqualsIgnoreCase(p.powername, key)) return p.price;
  return 0;
}

void GameManager::LoadSinglePlayerLevelData() {
  const std::string stored = engine::PlayerPrefs::GetString(CloudServicesHelper::kStoredWordListKey, "");
  DebugLog::LogError("Saved data : " + stored);
  // With neither source there is nothing to parse, and the list in memory stays as it is.
  if (singlePlayerLevelDataText.empty() && stored.empty()) return;
  // The stored copy is used only when it holds words; otherwise the built-in list.
  bool fromStore = !stored.empty() && stored != kEmptyDownloadedList;
  if (fromStore) {
    LevelData list;
    fromStore = ReadRecord(stored, list, "Exception in Parsing : ");
    // Skipping can empty a list that parsed well, so the test for remaining words has to come
    // after it; an emptied list gives way to the built-in one.
    if (fromStore) SkipWordsTooLong(list.word_list, std::string("the stored word list \"") + CloudServicesHelper::kStoredWordListKey + "\"");
    fromStore = fromStore && !list.word_list.empty();
    if (fromStore) singlePlayerLevelData = std::move(list);
  }
  if (!fromStore && ReadRecord(singlePlayerLevelDataText, singlePlayerLevelData, "Exception in Parsing : "))
    SkipWordsTooLong(singlePlayerLevelData.word_list, "the built-in word list");
  DebugLog::LogError("Final Data parsed from GameManager : " + std::to_string(singlePlayerLevelData.word_list.size()));
}

namespace {
// A reward table read as ReadWithFallback does; a remote one of the wrong shape (too few entries,
// numbers not increasing) gives way to the built-in one too.
template <class T>
void ReadRewardTable(const std::string& remote, const std::string& builtIn, T& record, const std::string& failure,
                     const char* name) {
  // Parsed into a local record because the shape is known only afterwards: a table that parses but
  // has the wrong shape must not reach `record`.
  T read;
  std::string why;
  if (!remote.empty() && ReadRecord(remote, read, failure)) {
    if (dailychallenge::CheckShape(read, why)) {
      record = std::move(read);
      return;
    }
    DebugLog::LogError(std::string("Remote ") + name + " ignored, the built-in one is used: " + why);
  }
  // When the built-in text cannot be read either, `record` keeps what it held before the call.
  if (builtIn.empty() || !ReadRecord(builtIn, read, failure)) return;
  if (dailychallenge::CheckShape(read, why))
    record = std::move(read);
  else
    DebugLog::LogError(std::string("Built-in ") + name + " ignored: " + why);
}
}  // namespace

void GameManager::LoadDCRewards() {
  Configurations* c = Configurations::Instance();
  // DefaultText returns an empty text for a key it does not know, which would leave no fallback,
  // so these keys must match the configuration table letter for letter.
  ReadRewardTable(c->dailyChallengeRewards, c->DefaultText("dc_game_rewardsNew"), dcGameRewards,
                  "Exception in Parsing dcGameRewards : ", "dc_game_rewardsNew");
  ReadRewardTable(c->dailyChallengeCoinRewards, c->DefaultText("dc_game_coins"), dcGameRewardCoins,
                  "Exception in Parsing dcGameRewardCoins : ", "dc_game_coins");
  ReadRewardTable(c->dailyChallengeCalendarRewards, c->DefaultText("dc_calendar_rewadrds"), dcCalendarRewards,
                  "Exception in Parsing : ", "dc_calendar_rewadrds");
}

void GameManager::SetGameIDAndSendStartEvent() {
  // The id is drawn before the event is built, so the event carries the id of the race now
  // starting.
  currentGameID = engine::RandomOf(world()).Range(kGameIdMin, kGameIdEnd);
  LogEvent("game_start", {{"mode", "duel"}, {"gameID", currentGameID}, {"race_no", PlayerProfile::Instance()->racesPlayed}});
  engine::services::Get<IAttribution>().TrackEvent(kRaceStartToken);
}

std::string GameManager::GameModeName(GameMode mode) {
  // These names match the "mode" values sent with game_start, "duel" above and "torvelin" in
  // LoadSinglePlayer, so they have to change together. A mode of None gives an empty text.
  switch (mode) {
    case GameMode::singleplayer: return "torvelin";
    case GameMode::multiplayer: return "duel";
    case GameMode::DailyChallenge: return "search";
    case GameMode::None: break;
  }
  return "";
}

// ---------------------------------------------------------------- entering and leaving games

void GameManager::LoadGame(const std::string& jsonString, const std::string& LBID, bool IsTutorial) {
  DebugLog::Log("LoadGame : jsonString : " + jsonString);
  // A newer level replaces one still being read.
  if (levelRoutine_) StopRoutine(levelRoutine_);
  levelRoutine_ = StartRoutine(LoadLevelDataRoutine(GameMode::multiplayer, jsonString, LBID, IsTutorial));
}

// The texts are taken by value: the routine goes on a frame later, when the caller's strings may
// be gone.
engine::Routine GameManager::LoadLevelDataRoutine(GameMode gameMode, std::string jsonString, std::string LBID,
                                                  bool IsTutorial) {
  // Stays true while the level is being read. It is cleared on success, by AbandonStart on a bad
  // level, and by DeactivateGameplay when the routine is stopped.
  reading = true;
  co_await engine::NextFrame{};
  // The level comes from the server (or a built-in file): a bad one must not strand the player.
  LevelData level;
  std::string why;
  if (!ReadPlayableLevel(jsonString, level, why)) {
    AbandonStart(why);
    co_return;
  }
  // The tutorial race counts once its level is known to be playable.
  if (IsTutorial) {
    // Other duels were reported by ActivateMatchMaking before their level arrived; the tutorial
    // race does not depend on that call and is reported here.
    SetGameIDAndSendStartEvent();
    PlayerProfile::Instance()->RacePlayed();
  }
  loadedLevelData = std::move(level);
  // A level time of 1 or less counts as not given: 0 takes the configured GlobalLevelTime, while
  // 90 stays 90.
  if (loadedLevelData.global_level_time <= 1) loadedLevelData.global_level_time = Configurations::Instance()->GlobalLevelTime;
  reading = false;
  ActivateGameplay(gameMode, LBID, IsTutorial);
}

bool GameManager::ReadPlayableLevel(const std::string& jsonString, LevelData& out, std::string& why) {
  std::string error;
  if (!engine::json::TryParse(jsonString, out, error)) {
    DebugLog::Log("Exception in Parsing : " + error);
    why = "the level does not parse";
    return false;
  }
  // Words are dropped before the list is tested, so a level made up only of too-long words is
  // refused as empty. `out` is already filled when a later test fails, which is why the caller
  // passes a local record and moves it only on success.
  SkipWordsTooLong(out.word_list, "the level");
  if (out.word_list.empty()) {
    why = "the level has no words";
    return false;
  }
  // all_of is true for an empty list, so the test for no words has to stand before this one. One
  // word without letters is enough to refuse the level.
  if (!std::all_of(out.word_list.begin(), out.word_list.end(), HasLetters)) {
    why = "a word of the level has no letters";
    return false;
  }
  return true;
}

// Undoes a start at whatever point it failed: the reading flag and the loading screen are cleared,
// home comes back, and the player is told with `message`, while `why` goes to the log only.
void GameManager::AbandonStart(const std::string& why, const char* message) {
  DebugLog::LogError("Game not started: " + why);
  reading = false;
  UpdateLoadingDialogue(false);
  UpdateHomeScreen(true, true, true);
  ShowFailedToLoadAd(message);
}

void GameManager::ActivateGameplay(GameMode gameMode, const std::string& LBID, bool IsTutorial) {
  // The old game does not vanish within this call; GameplayActivateRoutine waits until the
  // reference is empty before it builds the next one.
  if (auto* current = gameplay.get()) engine::Destroy(current->gameObject());
  // A pending activation would make a second game-play object: the newer request wins.
  if (activationRoutine_) StopRoutine(activationRoutine_);
  activationRoutine_ = StartRoutine(GameplayActivateRoutine(gameMode, LBID, IsTutorial));
}

// LBID is taken by value because the routine can wait over several frames, longer than the
// caller's string need live.
engine::Routine GameManager::GameplayActivateRoutine(GameMode gameMode, std::string LBID, bool IsTutorial) {
  while (gameplay) co_await engine::NextFrame{};
  // Only a race gets an environment and waits until it is initialised; the endless mode goes
  // straight on. The manager is tested again on each frame of the wait, as it can disappear
  // meanwhile.
  const bool race = gameMode == GameMode::multiplayer;
  if (race) {
    if (EnvironmentManager* environment = environmentManager.get()) {
      environment->InitializeEnvironment();
      while (environmentManager && !environmentManager->IsInitialized) co_await engine::NextFrame{};
    } else {
      DebugLog::LogError("No environment manager: the race starts without an environment");
    }
  }
  // A reference to the member and not a copy, so the controller is handed the manager's own level
  // record.
  LevelData& level = race ? loadedLevelData : singlePlayerLevelData;
  const char* templateName = race ? "Gameplay/GamePlay" : "Gameplay/GamePlay_SinglePlayer";
  engine::GameObject* go = engine::Instantiate(templateName, gameplayCanvas.get());
  GamePlayController* controller = go ? go->GetComponent<GamePlayController>() : nullptr;
  if (!controller) {
    DebugLog::LogError(std::string("No game-play controller in ") + templateName);
    // A template without a controller cannot be played, so its object is removed again and
    // `gameplay` stays empty.
    if (go) engine::Destroy(go);
    co_return;
  }
  // Set before InitializeGameplay, so code that runs during the set-up can already reach the
  // controller through the manager.
  gameplay = controller;
  controller->InitializeGameplay(gameMode, level, LBID, IsTutorial);
}

void GameManager::LoadSinglePlayer() {
  const auto& words = singlePlayerLevelData.word_list;
  // One word with letters is enough here, while a duel level needs letters in every word. none_of
  // is also true for an empty list, so that is refused too.
  if (std::none_of(words.begin(), words.end(), HasLetters)) {
    AbandonStart("the endless list has no words", kEndlessNotLoadedMessage);
    return;
  }
  // Read before the game starts: a new game's lives row stores its own count at once.
  const bool resumed = engine::PlayerPrefs::GetInt("SPLives", 0) > 0;
  currentGameID = engine::RandomOf(world()).Range(kGameIdMin, kGameIdEnd);
  // An interrupted run goes on under its own id.
  if (resumed) currentGameID = engine::PlayerPrefs::GetInt("SPGameID", currentGameID);
  ActivateGameplay(GameMode::singleplayer, "", false);
  // A resumed run sent its game_start when it first began; leaving here keeps the run from being
  // reported twice.
  if (resumed) return;
  // Written to disk at once, so that a run cut short can be resumed under the same id.
  engine::PlayerPrefs::SetInt("SPGameID", currentGameID);
  engine::PlayerPrefs::Save();
  LogEvent("game_start", {{"type", "singleplayer"}, {"gameID", currentGameID}, {"mode", "torvelin"}});
}

void GameManager::ActivateMatchMaking(bool fromMainMenu) {
  // Without a cached duel there is no race to start, and so no game start to report.
  std::optional<Tessil::Tourney::Connector::TournamnetData> duel =
      Tessil::Tourney::Connector::UserDataContainer::Instance()->GetNextDuelFromList();
  if (!duel) {
    DebugLog::LogError("ActivateMatchMaking : no cached duel");
    UpdateHomeScreen(true, true, true);
    ShowFailedToLoadAd(kNoDuelMessage);
    return;
  }
  SetGameIDAndSendStartEvent();
  CurrencyManager* wallet = CurrencyManager::Instance();
  // The grant is a flat 500 and not the missing difference: 50 coins against a fee of 100 become
  // 550. It goes through AddCoins, so it is stored and the displays are told, without animation.
  if (wallet->coins < duel->EntryFee) wallet->AddCoins(500, false);
  engine::GameObject* go = engine::Instantiate("MatchMakingScreen");
  matchmakingScreen = go ? go->GetComponent<MatchMakingScreen>() : nullptr;
  if (MatchMakingScreen* screen = matchmakingScreen.get())
    screen->SetData(*duel);
  else
    DebugLog::LogError("No matchmaking screen in \"MatchMakingScreen\"");
  // Animated, and with the last flag set, so home is switched off once its content has gone.
  if (fromMainMenu) UpdateHomeScreen(false, true, true);
  PlayMusic("matchmaking");
}

void GameManager::DeactivateGameplay() {
  TracksManager::Instance()->ResetTracks();
  // A game still being prepared is abandoned with the one in play.
  if (levelRoutine_) StopRoutine(levelRoutine_);
  // Has to be stopped too: left running, it would see the old game disappear and build a new one.
  if (activationRoutine_) StopRoutine(activationRoutine_);
  // A stopped routine can no longer clear the flag itself.
  reading = false;
  if (auto* current = gameplay.get()) engine::Destroy(current->gameObject());
}

// ---------------------------------------------------------------- screens and dialogs

void GameManager::SendScreenEvent(const std::string& name) { LogEvent("screens", {{"name", name}}); }

// Showing ignores the last two flags. Hiding has three forms: without `animate` home is switched
// off at once; with it the content plays its exit, and `disableAtEnd` decides whether the object
// is switched off afterwards or stays active with its content hidden.
void GameManager::UpdateHomeScreen(bool isEnable, bool animate, bool disableAtEnd) {
  MainScreen* home = mainMenu.get();
  if (isEnable) {
    SendScreenEvent("home");
    // Three cases: an inactive home is switched on, an active one with hidden content plays its
    // entry, and one already showing is left alone. The event and the music request follow in all
    // three.
    if (home && !home->isActiveAndEnabled()) {
      home->gameObject()->SetActive(true);
      // Its tweens play their intro on activation.
      home->IsShowingContent = true;
    } else if (home && !home->IsShowingContent) {
      home->ShowContent();
    }
    PlayMusic("mainmenu");
    return;
  }
  if (!home || !home->gameObject()->activeInHierarchy()) return;  // already hidden
  if (animate && home->IsShowingContent) {
    home->HideContent(disableAtEnd, false);
  } else if (!animate || disableAtEnd) {
    // Content already hidden: playing the hide again would snap it back first.
    home->gameObject()->SetActive(false);
  }
}

void GameManager::ShowShop(bool fromGameplay, bool fromDailyChallenge, bool showCoins) {
  SendScreenEvent("shop");
  // Home keeps its object active here and only hides its content, so a later return takes the
  // ShowContent path.
  UpdateHomeScreen(false, true, false);
  Shop* s = shop.get();
  if (!s) return;
  // Opened again while it was closing: it stays open.
  if (s->gameObject()->activeSelf() && !s->IsShowingContent) s->ShowContent();
  s->gameObject()->SetActive(true);
  if (fromGameplay) s->SetFromGamePlay();
  if (fromDailyChallenge) s->SetFromDailyChallenge();
  // The wallet is only ever switched off here; with `showCoins` set it is left as the shop has it.
  if (!showCoins) s->ToggleWallet(false);
}

void GameManager::ShowSettings() {
  SendScreenEvent("settings");
  UpdateHomeScreen(false, true, false);
  if (Settings* s = settings.get()) s->gameObject()->SetActive(true);
}

void GameManager::ShowPauseMenu(GameMode _mode, std::int32_t _score) {
  PauseMenu* p = pauseMenu.get();
  if (!p) return;
  p->gameObject()->SetActive(true);
  p->SetVariables(_mode, _score);
}

void GameManager::ShowUpdateProfile(bool OnDemand) {
  SendScreenEvent("profile");
  // On the start-up path CheckUserState has already hidden home, so only a call on demand does it
  // here.
  if (OnDemand) UpdateHomeScreen(false, true, false);
  engine::GameObject* go = engine::Instantiate("Profile/UpdateProfile");
  updateProfileScreen = go ? go->GetComponent<UpdateProfile>() : nullptr;
  if (UpdateProfile* editor = updateProfileScreen.get())
    editor->Initialize(false, OnDemand);
  else
    DebugLog::LogError("No profile editor in \"Profile/UpdateProfile\"");
}

void GameManager::ShowDailyChallenges(bool fromGameplay, bool restart) {
  UpdateHomeScreen(false, true, false);
  if (DailyChallengeMainScreen* screen = dailyChallengeScreen.get()) {
    screen->gameObject()->SetActive(true);
    if (CalenderManager* calendar = screen->calManager.get()) {
      // `restart` takes precedence: when both flags are set, play begins and the calendar is not
      // refreshed by this call.
      if (restart)
        calendar->OnPlayButtonClick();
      else if (fromGameplay)
        calendar->Refresh();
    }
  }
  // The built-in list is ours, but a damaged copy must not take the screen down.
  LevelDataInfo levels;
  std::string error;
  // The list in use is replaced only by one that was read successfully.
  if (dailychallenge::ReadLevelList(dailyChallengeData, levels, error))
    levelData = std::move(levels);
  else
    DebugLog::Log("Exception in Parsing : " + error);
}

void GameManager::ShowDailyLoginBonus() {
  UpdateHomeScreen(false, true, false);
  if (DailyBonus* bonus = dailyBonus.get()) bonus->ShowDailyBonus();
}

// Both arguments are ignored and nothing is shown; the call only reports the event, with a fixed
// location.
void GameManager::ShowNoMoney(int, bool) { LogEvent("no_coins", {{"location", "Duel"}}); }

void GameManager::CheckTutorialState() {
  if (PlayerProfile::Instance()->IsTutorialDone) return;
  // Takes the same path as a press on the home screen's duel button, so the first race has no
  // separate entry. Without a home screen nothing happens.
  if (MainScreen* home = mainMenu.get()) home->OnDuelBtnClicked();
}

// Carries more than ad messages: AbandonStart and ActivateMatchMaking use it to tell the player
// why no game began. Without an alert in the scene the message is dropped.
void GameManager::ShowFailedToLoadAd(const std::string& Message) {
  GameAlert* alert = AlertWindow.get();
  if (!alert) return;
  alert->gameObject()->SetActive(true);
  alert->ShowFailedToLoadAd(Message);
}

void GameManager::ShowNoNetwork(const std::string& Message) {
  NoInternetDialogue* toast = NoInternet.get();
  if (!toast) return;
  toast->gameObject()->SetActive(true);
  toast->ShowFailedToLoadAd(Message);
}

void GameManager::UpdateLoadingDialogue(bool status) {
  LoadingScreen* loader = Loader.get();
  // Switches only on a real change, so repeated calls with the same status do nothing.
  if (loader && loader->gameObject()->activeInHierarchy() != status) loader->gameObject()->SetActive(status);
}

void GameManager::EnableResultScreen(bool isEnable) {
  PlayerResultScreen* screen = _resultScreen.get();
  if (screen && screen->isActiveAndEnabled() != isEnable) screen->gameObject()->SetActive(isEnable);
}

void GameManager::SetResultMsg(GameResult result, const std::vector<LeaderResult>& resultData,
                               std::shared_ptr<Tessil::Tourney::Data::IApiSubmitDuelScore> data,
                               GameFailedReason reason) {
  PlayerResultScreen* screen = _resultScreen.get();
  // The result is passed on only to a screen that is already enabled, so EnableResultScreen(true)
  // has to come first; otherwise the result is dropped and not kept for later.
  if (screen && screen->isActiveAndEnabled()) screen->SetUI(result, resultData, std::move(data), reason);
}
