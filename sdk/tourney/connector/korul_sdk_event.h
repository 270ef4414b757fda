#pragma once
// KorulSDKEvent: the face the tournament SDK shows to the game. It starts the SDK, raises the
// game-facing events (a play, back to the lobby, money changes, server errors, store and ad
// requests), records the player's replay through a ReplayRecorder and starts the opponents'
// playback. It holds no network logic of its own.
//
// Listeners subscribe with their owner (Add(owner, handler)), so a destroyed owner is never called.
// The opponents' playback of a race is the game's: it hears OnTimeDuelReplay
// (shell/tourney/tourney_events.h), whose subscribers belong to one world.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/action_required.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/connector/replay_recorder.h"
#include "sdk/tourney/ui/panels.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Tourney::Connector {

class KorulSDKEvent : public Tessil::Common::Utility::MonoSingleton<KorulSDKEvent> {
 public:
  using ErrorMap = std::map<std::string, std::string>;

  bool isTourney = false;  // from a play until the player goes back to the lobby
  UI::Panels PrevPanel = UI::Panels::None;
  std::string tourneyID;
  ActionRequiredFromUser actionRequired = ActionRequiredFromUser::AD_JOIN_TOURNEY;
  engine::Event<const Tessil::Match&> OnPlay;
  engine::Event<> OnBackToLobby;
  engine::Event<int, const std::string&> OnPurchaseRequired;
  engine::Event<> OnWatchAdRequired;
  engine::Event<int, const std::string&, bool> UserMoneyUpdate;
  engine::Event<const ErrorMap&> OnServerError;
  // The opponents' replays are set: the game plays them (match, use a widget, gradual score
  // increase, the widget's offset from the top).
  static engine::Event<const Tessil::Match&, bool, bool, float> OnTimeDuelReplay;
  std::shared_ptr<ReplayRecorder> replayRecorder;  // the current recording; none before the first
  std::vector<std::shared_ptr<Data::IAPIReplayData>> replayTestData;
  bool replayTestMode = false;
  bool useConsecutiveReplayData = false;

  // Sets up the communication controller, starts the session (without waiting for it) and gives
  // the panel controller its parent. Needs the game id and app secret.
  void InitializeKorulSdk(const std::string& userName, const std::string& userID, bool isDebug);
  void InitializeLeaderBoard();

  // The game data's members go to the service in this order.
  void StartRecording(const ReplayData::GameData& gameData);
  bool AddNewData(const std::optional<std::string>& data, float delay, const std::optional<std::string>& key);
  bool StopRecording(const std::optional<std::string>& data, const std::optional<std::string>& key);
  // The current recording's replay; none (logged) before the first recording.
  std::shared_ptr<ReplayData> GetCurrentReplay();

  // Hands the opponents' replays to the playback and raises OnTimeDuelReplay when the first
  // opponent has a replay.
  void InitializeTimeDuelReplay(const Tessil::Match& match, bool useWidget, bool gradualScoreIncrease,
                                float widgetOffsetFromTop);

  // Raises OnPlay. From the duel panel in test mode the opponents race the test replays, one each
  // in order (an opponent beyond the test replays keeps its own).
  void FireOnPlayClick(UI::Panels prevPanel, const Tessil::Match& match);
  void FireOnBackToLobby();
  // The amount is cut to its low 32 bits.
  void FireOnUpdateUserMoney(std::int64_t amount, const std::string& currency, bool isIncrease);
  void OnErrorFromServer(const ErrorMap& error);

  // A guard for SDK calls: true when signed in, or set up (logged); false when not set up.
  bool CheckRequiredDetail(const std::string& methodName);
  void EnableDuelReplayTestMode(const std::vector<std::string>& replays, bool useConsecutive);
  void UpdatePlayerScoreOnRealtimeLB(std::int64_t score);
};

}  // namespace Tessil::Tourney::Connector
