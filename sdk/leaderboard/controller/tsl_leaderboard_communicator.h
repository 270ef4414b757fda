#pragma once
// TSLLeaderboardCommunicator: the game's door to the leaderboard service. The SDK controller (once
// a session exists) and the SDK hub hand it the platform client; each Init makes a new leaderboard
// client and raises OnLeaderBoardInit, whose listeners may send their requests at once.
//
// A request checks the network (offline: a log line, nothing sent, nothing reported), signs in
// again when there is no session (no session after that: it ends, nothing reported), then sends
// with the session's token. The reply goes to the callback (none: dropped). Any failure after
// that point (no client yet, the transport's, an unreadable reply, or the callback's own) is
// logged and reaches TSLLeaderboardSDKEvent::OnServerError as {operation name: message}, always
// at a later frame.
//
// A client replaced by a later Init is kept until its requests in flight have answered, so no
// reply is lost to a new session.
//
// Placeholder until the leaderboard SDK is built: the unclaimed-reward request is real; the board
// catalogue request (which Init is to send after OnLeaderBoardInit), the members, last-played and
// claim requests do not exist yet, and a score submission is only counted.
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

  static constexpr const char* kPendingReward = "GetPendingLBReward";

  std::unique_ptr<Server::TSLLeaderboardClient> _client;  // none until Init
  engine::Event<> OnLeaderBoardInit;

  // A null platform client (the SDK is not set up) is logged and leaves no client and no event.
  void Init(const Tessil::Common::CommonClient* baseClient);
  void GetPendingLBReward(OnReceived<Data::IPendingReward> onReceived);
  // Placeholder: submits a score to a board's partition; only counted, nothing answers yet.
  void SubmitLBRecord(const std::string& LBId, const std::string& PartitionKey, std::uint64_t score,
                      const std::string& DisplayScore,
                      std::function<void(std::shared_ptr<Data::ISubmitScore>)> OnReceived);
  int submissions() const { return submissions_; }

  void ShowNoNetworkDialogue();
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

  int submissions_ = 0;
  std::map<const Server::TSLLeaderboardClient*, int> inFlight_;  // requests per client
  std::vector<std::unique_ptr<Server::TSLLeaderboardClient>> replaced_;  // with requests in flight
};

}  // namespace TSL::Leaderboard::Controller
