/*
 * Stands between the game and the tournament and leaderboard SDKs. Start opens the SDK under the
 * stored player name and subscribes to its events, whose handlers load a duel, show the home
 * screen or note a needed purchase. Duel lists are requested asynchronously and land in
 * `UserDataContainer`. A chosen duel leaves its ids, metadata and opponents in this manager, where
 * InitReplay later finds the opponents. The tournament subscriptions last until OnDestroy, while
 * the leaderboard ones follow OnEnable and OnDisable.
 */
#include "shell/tourney/tourney_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "race/names/username_generator.h"
#include "race/world/tracks_manager.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_sdk_event.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"

using Tessil::Match;
using Tessil::Tourney::Connector::CommunicationController;
using Tessil::Tourney::Connector::KorulSDKEvent;
using Tessil::Tourney::Connector::UserDataContainer;
using Tessil::Tourney::UI::UIPanelController;
using Tessil::Leaderboard::APICommunicator::TSLLeaderboardSDKEvent;
using TSL::Leaderboard::Controller::TSLLeaderboardCommunicator;

bool TourneyManager::IsKorulInitialized() { return Tessil::Common::TessilController::Instance()->ChechkForSession(); }

void TourneyManager::Start() {
  InitializeKorul();
  RegisterEvents();
  interstitialAdShowThreshold = 30;
}

void TourneyManager::Update() {
  // Counts seconds only inside the tournament screens and stops with the first frame past the
  // threshold, so with 30 it ends slightly above 30 and grows no further.
  if (InsideTourneyUI && timer <= interstitialAdShowThreshold) timer += engine::Time::deltaTime();
}

void TourneyManager::OnEnable() {
  // Dropping the old subscriptions first keeps a repeated OnEnable from handling each event twice.
  RemoveLeaderboardEvents();
  TSLLeaderboardCommunicator* boards = TSLLeaderboardCommunicator::Instance();
  // The communicator may be destroyed before this manager; the removal below then finds the
  // reference empty and is skipped.
  engine::Ref<TSLLeaderboardCommunicator> boardsRef(boards);
  const engine::EventToken ready = boards->OnLeaderBoardInit.Add(this, [this] { CheckForUnclaimedReward(); });
  leaderboardUnsubscribe_.push_back([boardsRef, ready] {
    if (boardsRef) boardsRef->OnLeaderBoardInit.Remove(ready);
  });
  TSLLeaderboardSDKEvent* hub = TSLLeaderboardSDKEvent::Instance();
  engine::Ref<TSLLeaderboardSDKEvent> hubRef(hub);
  const engine::EventToken error = hub->OnServerError.Add(
      this, [this](const TSLLeaderboardSDKEvent::ErrorMap& errors) { OnServerError(errors); });
  leaderboardUnsubscribe_.push_back([hubRef, error] {
    if (hubRef) hubRef->OnServerError.Remove(error);
  });
}

void TourneyManager::OnDisable() { RemoveLeaderboardEvents(); }

// Emptying the list after running it lets OnEnable, OnDisable and OnDestroy each call this, in
// whatever order, without removing a token twice.
void TourneyManager::RemoveLeaderboardEvents() {
  for (auto& remove : leaderboardUnsubscribe_) remove();
  leaderboardUnsubscribe_.clear();
}

void TourneyManager::OnDestroy() {
  RemoveLeaderboardEvents();
  for (auto& remove : unsubscribe_) remove();
  unsubscribe_.clear();
  Singleton<TourneyManager>::OnDestroy();
}

void TourneyManager::InitializeKorul() {
  std::string name = EncryptedPrefs::GetString(kUsernameKey, "");
  // A name is made up only when none is stored, and is stored at once, so the player keeps it on
  // later starts.
  if (name.empty()) {
    name = UsernameGenerator::createRandomName();
    EncryptedPrefs::SetString(kUsernameKey, name);
  }
  KorulSDKEvent* hub = KorulSDKEvent::Instance();
  hub->InitializeKorulSdk(name, "", false);
  hub->InitializeLeaderBoard();
}

void TourneyManager::RegisterEvents() {
  KorulSDKEvent* hub = KorulSDKEvent::Instance();
  engine::Ref<KorulSDKEvent> hubRef(hub);
  // Pairs each subscription with its removal for OnDestroy. `e` points to an event of the hub, so
  // it may be used only while `hubRef` still finds the hub.
  auto keep = [this, hubRef](auto& event, engine::EventToken token) {
    auto* e = &event;
    unsubscribe_.push_back([hubRef, e, token] {
      if (hubRef) e->Remove(token);
    });
  };
  keep(hub->OnPlay, hub->OnPlay.Add(this, [this](const Match& m) { OnPlayHit(m); }));
  keep(hub->OnBackToLobby, hub->OnBackToLobby.Add(this, [this] { OnBackToLobbyHit(); }));
  keep(hub->OnPurchaseRequired,
       hub->OnPurchaseRequired.Add(this, [this](int coins, const std::string& currency) { OnStoreClick(coins, currency); }));
  keep(hub->UserMoneyUpdate, hub->UserMoneyUpdate.Add(this, [this](int amount, const std::string& currency, bool increase) {
         OnUpdateMoney(amount, currency, increase);
       }));
  keep(hub->OnWatchAdRequired, hub->OnWatchAdRequired.Add(this, [this] { StartRoutine(WatchVideoClicked()); }));
  keep(hub->OnServerError,
       hub->OnServerError.Add(this, [this](const KorulSDKEvent::ErrorMap& errors) { ServerErrorLog(errors); }));
}

void TourneyManager::getTourneys() { RequestTourneys(false); }

// Asks for the duels between the player's start and end level. With `quiet` set, failures only
// reach the log; otherwise they go to the SDK's error panel. `tourneyRequests` counts repeats as
// well.
void TourneyManager::RequestTourneys(bool quiet) {
  ++tourneyRequests;
  UserDataContainer* udc = UserDataContainer::Instance();
  const int start = udc->getStartLevel();
  const int end = udc->getEndLevel();
  DebugLog::Log("Inside getTourneys : startLevel : " + std::to_string(start) + " endLevel : " + std::to_string(end));
  // The answer may arrive after this manager is gone, so the callback tests this reference before
  // it asks again.
  engine::Ref<TourneyManager> self(this);
  auto fail = [quiet](int code, const std::string& message) {
    if (quiet) {
      DebugLog::LogWarning("getTourneys : the list asked for in passing failed (" + std::to_string(code) + ") : " + message);
      return;
    }
    UIPanelController::Instance()->ErrorFromServerRcvd(code, message);
  };
  CommunicationController::Instance()->GetTourneydetail(
      start, end,
      [self, quiet, fail](std::shared_ptr<Tessil::Tourney::Data::IApiTourneyList> list) {
        UserDataContainer* data = UserDataContainer::Instance();
        // The container has to take in the list first, since the test of `MyDuels` below judges
        // the result of this update.
        data->UpdateTourneyData(*list);
        if (!data->MyDuels.empty()) return;
        // The service has no duel in this window: start the sequence again, but only so often.
        if (data->ListBroughtNoDuel()) {
          // The repeat reads the start and end level afresh and passes `quiet` on, so a silent
          // request stays silent through all its repeats.
          if (self) self->RequestTourneys(quiet);
          return;
        }
        // The request itself succeeded, so there is no server code to pass on; -1 takes the same
        // path as a real failure, and `quiet` applies here too.
        fail(-1, kNoDuelMessage);
      },
      fail);
}

void TourneyManager::OnPlayHit(const Match& match) {
  DebugLog::Log("OnPlayHit : " + match.GetMatchTypeString());
  inTourney = true;
  matchType = match.matchType;
  TourneyID = match.tournamentID;
  if (!match.metadata.empty()) DebugLog::Log("metadata is not null : " + std::to_string(match.metadata.size()));
  // For other match types only the fields above change; `matchID`, `gameID` and the stored
  // opponents keep the values of the last duel.
  if (match.matchType != Tessil::EMatchType::EMatchTypeDuel) return;
  // A duel without a metadata map gets one of its own, so it still carries a game id.
  matchMetadata = match.metadata;
  auto it = matchMetadata.find("gameID");
  if (it == matchMetadata.end()) {
    // The drawn id goes into the field and into this manager's own copy of the metadata, so the
    // two agree; `match` itself is not changed.
    gameID = engine::RandomOf(world()).Range(kGameIdMin, kGameIdEnd);
    matchMetadata["gameID"] = std::to_string(gameID);
  } else {
    // The whole text must be a number that fits: "42" gives 42, while "42a", an empty text or an
    // overflowing number gives 0.
    std::int64_t value = 0;
    const std::string& text = it->second;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    gameID = ec == std::errc() && end == text.data() + text.size() ? value : 0;
  }
  matchID = match.matchID;
  // A duel without opponents must not race the previous duel's opponents and replays.
  if (match.OpponentsDetail.empty())
    tempMatchData.reset();
  else
    tempMatchData.emplace(match);
  // Called last, so that the ids, the metadata and the opponents of this duel are in place before
  // the game starts loading.
  GameManager::Instance()->LoadGame(match.originalMetaData, match.matchID, false);
}

void TourneyManager::InitReplay() {
  // Empty when no duel has been started yet or the last one came without opponents; there is then
  // nothing to replay.
  if (!tempMatchData) {
    DebugLog::Log("InitReplay : no match with opponents");
    return;
  }
  // A copy: the playback may start a new match on the bridge while it reads this one.
  const Match match = *tempMatchData;
  KorulSDKEvent::Instance()->InitializeTimeDuelReplay(match, UseDuelWidget, DuelWidgetGradualScoreIncrease,
                                                       WidgetOffsetFromTop);
  TracksManager::Instance()->InitReplaytrack(match.OpponentsDetail);
}

void TourneyManager::OpenMainPanel() {
  if (GameManager* gm = GameManager::Existing()) gm->UpdateHomeScreen(true, true, true);
}

void TourneyManager::PlayOnPlaceID(const std::string& placeId) {
  DebugLog::Log("PlayOnPlaceID hit : PlaceID : " + placeId);
  std::string lower;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char c : placeId) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Case does not matter: "KEY_9" becomes "key_9" and matches. These two places also set
  // `InsideTourneyUI`, which starts the timer in Update; any other id, an empty one included,
  // leads to the home screen.
  if (lower == "key_9" || lower == "key_10") {
    if (GameManager* gm = GameManager::Existing()) gm->UpdateHomeScreen(false, true, true);
    InsideTourneyUI = true;
    return;
  }
  OpenMainPanel();
}

void TourneyManager::OnBackToLobbyHit() {
  inTourney = false;
  TourneyID.clear();
  DebugLog::Log("timer : " + std::to_string(timer) + " interstitialAdShowThreshold : " +
                std::to_string(interstitialAdShowThreshold));
  // Reset after the log line, which still shows the time reached; with the flag below cleared,
  // Update leaves the timer at 0.
  timer = 0;
  InsideTourneyUI = false;
}

// Shows the home screen and raises the flag; the amount and the currency are only logged here.
void TourneyManager::OnStoreClick(int coinsRequired, const std::string& currency) {
  DebugLog::Log("Requied : " + std::to_string(coinsRequired) + " in : " + currency);
  OpenMainPanel();
  tourneyPurchaseRequired = true;
}

engine::Routine TourneyManager::WatchVideoClicked() {
  co_await engine::Seconds{0.5f};
  OnFinishedRewardedAd(true);
}

void TourneyManager::ServerErrorLog(const std::map<std::string, std::string>& errors) {
  DebugLog::Log("ServerErrorLog >>>>>");
  for (const auto& [key, message] : errors)
    DebugLog::Log("ServerErrorLog : Error Key : " + key + "Error Msg : " + message);
}

void TourneyManager::CheckForUnclaimedReward() {
  // Nobody waits for this list: its failure must not raise the server dialogue over whatever the
  // player is doing (the race button asks again, and reports, when it finds no duel).
  RequestTourneys(true);
  engine::Ref<TourneyManager> self(this);
  TSLLeaderboardCommunicator::Instance()->GetPendingLBReward(
      [self](std::shared_ptr<TSL::Leaderboard::Data::IPendingReward> pending) {
        // Either the manager is gone or the answer carries no data; the stored reward is then left
        // as it was.
        if (!self || !pending) return;
        const std::size_t boards = pending->PendingRewardList().size();
        DebugLog::Log("OnPendingRewardRcvd : Data : " + std::to_string(boards));
        // An empty list does not clear `rewardData`, so a reward saved earlier stays.
        if (boards > 0) self->rewardData = ExtractRewardData(*pending);
      });
}

::RewardDataSaver TourneyManager::ExtractRewardData(const TSL::Leaderboard::Data::IPendingReward& pending) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  // Stays -1 when no entry has a rank of 1 or more.
  std::int64_t rank = -1;
  std::int64_t amount = 0;  // held at kMost: many rewards must not wrap round to a loss
  std::string boardId;
  for (const auto& record : pending.PendingRewardList()) {
    DebugLog::Log(record.ToString());
    DebugLog::Log("LeaderBoardID : " + record.LeaderboardID);
    // With several records the id of the last one remains, while the rank is the best of them all
    // and the amount is their sum.
    boardId = record.LeaderboardID;
    for (const auto& entry : record.FullRewardData()) {
      // The smallest rank from 1 up wins. For 5, 0, 2, 3: 5 is taken, 0 matches neither branch, 2
      // replaces 5, and 3 is passed over, so the result is 2.
      if (rank >= 1 && entry.Rank > rank)
        DebugLog::Log("No need to update Rank >>");
      else if (entry.Rank >= 1)
        rank = entry.Rank;
      const auto& won = entry.RewardData();
      // Both kinds of reward go into one sum, and values below 1 are skipped. The sum is formed in
      // 64 bits before it is capped: 2147483640 + 100 is held at 2147483647.
      for (const auto* reward : {&won.VirtualRewards(), &won.InGameRewards()})
        if (reward->Value >= 1) amount = std::min(amount + reward->Value, kMost);
    }
  }
  // The rank is capped here, before the narrowing cast, while the amount was already capped in the
  // loop. The fourth argument is true only when something was won.
  return ::RewardDataSaver(static_cast<std::int32_t>(std::min(rank, kMost)), static_cast<std::int32_t>(amount),
                           kRewardButton, amount >= 1, boardId);
}

// Takes the loading overlay down, so that a failed leaderboard call does not leave the player
// behind it; the errors themselves are not used.
void TourneyManager::OnServerError(const std::map<std::string, std::string>&) {
  if (GameManager* gm = GameManager::Existing()) gm->UpdateLoadingDialogue(false);
}
