#pragma once
// TSLLeaderboardCommunicator: the game's door to the leaderboard service, six operations. The SDK
// controller (once a session exists) and the SDK hub hand it the platform client; each Init makes
// a new leaderboard client, raises OnLeaderBoardInit (whose listeners may send their requests at
// once) and then asks for the board catalogue, which goes to LeaderboardDataContain.
//
// Every operation follows the SDK's request policy (guarded_request.h, the tournament requests'
// too) and always sends the current session's token. The reply goes to the callback (none: it is
// dropped). Every failure (offline, a call before Init, a failed sign-in, still no session after
// it, the transport's, an unreadable reply, or the callback's own) is logged and reaches
// TSLLeaderboardSDKEvent::OnServerError as {operation name: message}, once, at a later frame.
//
// A client replaced by a later Init is kept until its requests in flight have answered, so no
// reply is lost to a new session.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/leaderboard/server/leaderboard_records.h"
#include "sdk/leaderboard/server/tsl_leaderboard_client.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Common {
class CommonClient;
}

namespace TSL::Leaderboard::Controller {

class TSLLeaderboardCommunicator : public Tessil::Common::Utility::MonoSingleton<TSLLeaderboardCommunicator> {
 public:
  template <class Reply>
  using OnReceived = std::function<void(std::shared_ptr<Reply>)>;

  // The operations' names, the keys of OnServerError.
  static constexpr const char* kLeaderboardList = "GetLeaderboardList";
  static constexpr const char* kLeaderboardRecord = "GetLeaderboardRecord";
  static constexpr const char* kSubmit = "SubmitLBRecord";
  static constexpr const char* kPreviousLeaderBoard = "GetPreviousLeaderBoard";
  static constexpr const char* kPendingReward = "GetPendingLBReward";
  static constexpr const char* kClaim = "ClaimLBReward";

  std::unique_ptr<Server::TSLLeaderboardClient> _client;  // none until Init
  engine::Event<> OnLeaderBoardInit;

  // A null platform client (the SDK is not set up) is logged and leaves no client, no event and
  // no request.
  void Init(const Tessil::Common::CommonClient* baseClient);

  // `authToken` is not used: the current session's token is sent.
  void GetLeaderboardList(const std::string& authToken, OnReceived<Data::ILeaderboardList> OnReceived);
  void GetLeaderboardRecord(const std::string& LBId, const std::string& partitionKey,
                            OnReceived<Data::IApiLeaderRecordList> OnReceived);
  void SubmitLBRecord(const std::string& LBId, const std::string& PartitionKey, std::uint64_t score,
                      const std::string& DisplayScore, OnReceived<Data::ISubmitScore> OnReceived);
  void GetPreviousLeaderBoard(const std::string& LBId, OnReceived<Data::IApiLeaderRecordList> OnReceived);
  void GetPendingLBReward(OnReceived<Data::IPendingReward> OnReceived);
  void ClaimLBReward(const std::string& LBId, bool ClaimAll, OnReceived<Data::IClaimReward> OnReceived);

  void ShowNoNetworkDialogue();
  // The catalogue Init asks for: into LeaderboardDataContain.
  void OnLeaderBoardListRcvd(Data::ILeaderboardList& list);
  // Logs the failure and raises the SDK hub's OnServerError with {ErrorKey: ErrorMsg}.
  void OnErrorFromServer(const std::string& ErrorKey, const std::string& ErrorMsg);

 private:
  template <class Reply>
  using Send = std::function<void(Server::TSLLeaderboardClient&, const std::string& token, Server::OnRecord<Reply>,
                                  Tessil::Server::OnFailure)>;
  template <class Reply>
  void Request(const std::string& name, Send<Reply> send, OnReceived<Reply> onReceived);

  // A request on `client` has ended; replaced clients with none left in flight go at the next
  // Init or request.
  void Ended(const Server::TSLLeaderboardClient* client);
  void DropIdleReplaced();

  std::map<const Server::TSLLeaderboardClient*, int> inFlight_;  // requests per client
  std::vector<std::unique_ptr<Server::TSLLeaderboardClient>> replaced_;  // with requests in flight
};

}  // namespace TSL::Leaderboard::Controller
