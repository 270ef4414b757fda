/*
 * Sends the leaderboard operations through one shared request path and keeps each client alive
 * while its requests are out. A public operation packs its arguments into a send function and
 * hands it to Request, which adds the session token, the in-flight count and the failure report.
 * Replies go on to the caller's callback, and failures go through OnErrorFromServer to the SDK
 * hub. The count per client ties Init, Request and Ended together: it decides whether a replaced
 * client is parked or may be destroyed.
 */
#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"

#include <utility>
#include <vector>

#include "sdk/leaderboard/controller/leaderboard_data_contain.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_sdk_event.h"
#include "sdk/tourney/connector/guarded_request.h"
#include "sdk/tourney/platform/common_client.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/debug_log.h"

namespace TSL::Leaderboard::Controller {

using Tessil::Common::TessilController;
using Tessil::Leaderboard::APICommunicator::TSLLeaderboardSDKEvent;
using Tessil::Server::OnFailure;
using Server::TSLLeaderboardClient;

// Can be called again with another platform client. An old client with, say, two requests out
// moves to replaced_ and stays there until both have ended; an idle one is destroyed when _client
// is reset or reassigned below.
void TSLLeaderboardCommunicator::Init(const Tessil::Common::CommonClient* baseClient) {
  DropIdleReplaced();
  // The old client's requests in flight still answer, whatever replaces it.
  if (_client && inFlight_.count(_client.get())) replaced_.push_back(std::move(_client));
  // Checked only after the old client is parked, so even a null platform client does not cut off
  // requests already sent.
  if (!baseClient) {
    DebugLog::LogError("TSLLeaderboardCommunicator : no platform client to send through");
    _client.reset();
    return;
  }
  // The client must exist before the event is raised, because a listener's request is refused
  // while _client is null.
  _client = std::make_unique<TSLLeaderboardClient>(*baseClient);
  // Listeners send first; the catalogue request runs beside theirs.
  OnLeaderBoardInit.Invoke();
  engine::Ref<TSLLeaderboardCommunicator> self(this);
  GetLeaderboardList(TessilController::Instance()->getAuthToken(), [self](std::shared_ptr<Data::ILeaderboardList> list) {
    if (self) self->OnLeaderBoardListRcvd(*list);
  });
}

// Takes one request off the client's count: 2 becomes 1 and the entry stays, 1 becomes 0 and the
// entry goes. Removing it matters, since Init and DropIdleReplaced test whether an entry exists,
// not its value; a leftover zero would keep a replaced client for good. The pointer serves only as
// a key here and is not dereferenced.
void TSLLeaderboardCommunicator::Ended(const TSLLeaderboardClient* client) {
  auto it = inFlight_.find(client);
  if (it != inFlight_.end() && --it->second == 0) inFlight_.erase(it);
}

void TSLLeaderboardCommunicator::DropIdleReplaced() {
  // Never from a reply: a client is not destroyed inside its own transfer's completion.
  std::erase_if(replaced_, [this](const auto& c) { return !inFlight_.count(c.get()); });
}

void TSLLeaderboardCommunicator::ShowNoNetworkDialogue() { DebugLog::Log("ShowNoNetworkDialogue Hit >>>"); }

void TSLLeaderboardCommunicator::OnLeaderBoardListRcvd(Data::ILeaderboardList& list) {
  DebugLog::Log("OnLeaderBoardListRcvd Hit >>>");
  LeaderboardDataContain::Instance()->UpdateLBMasterData(list);
}

// The hub takes a map, so the pair is wrapped as a single entry, with the operation's name as key
// when the call comes from Request.
void TSLLeaderboardCommunicator::OnErrorFromServer(const std::string& ErrorKey, const std::string& ErrorMsg) {
  DebugLog::Log("Error From Server Method Hit >>>" + ErrorKey + "   ErrorMsg : " + ErrorMsg);
  TSLLeaderboardSDKEvent::Instance()->OnErrorFromServer({{ErrorKey, ErrorMsg}});
}

// Fills in a GuardedRequest and runs it: hasClient guards the call, send does the transfer and
// counts it, and onOffline and report handle what goes wrong. Reply is the only type that differs
// between operations. The lambdas hold a Ref and test it before touching the communicator, so an
// answer that arrives after it is gone is dropped.
template <class Reply>
void TSLLeaderboardCommunicator::Request(const std::string& name, Send<Reply> send, OnReceived<Reply> onReceived) {
  if (name != kLeaderboardList) DebugLog::Log(name + " Of Communicator Hit");
  DropIdleReplaced();
  engine::Ref<TSLLeaderboardCommunicator> self(this);
  Tessil::Tourney::Connector::GuardedRequest<Reply> request;
  request.facade = "leaderboard communicator";
  request.hasClient = [self] { return self && self->_client; };
  request.send = [self, name, send](const std::string& token, OnReceived<Reply> done, OnFailure failed) {
    // The client is fixed at sending time. If Init swaps _client before the answer comes, Ended
    // still lowers the count of the client that carried the request, not that of the new one.
    TSLLeaderboardClient* client = self->_client.get();
    // Counted before sending: an answer delivered within the send call would otherwise find no
    // entry to lower, and the later increment would never be undone. A client's first request
    // creates its entry at 0 and raises it to 1.
    ++self->inFlight_[client];
    send(*client, token,
         // The client counts as in flight until the caller has heard the answer, so nothing the
         // caller starts then drops it inside its own transfer's completion.
         [self, client, name, done](std::shared_ptr<Reply> reply) {
           if (!self) return;
           DebugLog::Log(name + " Of Communicator Hit2222 >>>");
           done(std::move(reply));
           // Tested again because the caller's code has just run and may have destroyed the
           // communicator.
           if (self) self->Ended(client);
         },
         [self, client, failed](std::exception_ptr error) {
           if (!self) return;
           failed(error);
           if (self) self->Ended(client);
         });
  };
  request.onReceived = std::move(onReceived);
  request.onOffline = [self] {
    if (self) self->ShowNoNetworkDialogue();
  };
  // Makes an exception thrown by the caller's own callback reach report like any other failure.
  request.reportAnyHandlerFailure = true;
  request.report = [self, name](std::exception_ptr error) {
    if (!self) return;
    // The failure's text stands in for a stack trace; SDK failures never carry bodies or tokens.
    const std::string message = Tessil::Server::MessageOf(error);
    DebugLog::Log("Exception caught Hit >>>> Message : " + message + " Stacktrace : ");
    self->OnErrorFromServer(name, message);
  };
  request.Run(this);
}

// The token parameter is unnamed because it is ignored; the lambda receives the session's token
// from the guarded request instead.
void TSLLeaderboardCommunicator::GetLeaderboardList(const std::string&, OnReceived<Data::ILeaderboardList> onReceived) {
  Request<Data::ILeaderboardList>(
      kLeaderboardList,
      [](TSLLeaderboardClient& c, const std::string& token, auto done, OnFailure failed) {
        c.GetLeaderboardList(token, std::move(done), std::move(failed));
      },
      std::move(onReceived));
}

// The strings are captured by value, as in the other operations, so sending does not depend on the
// caller's arguments still existing.
void TSLLeaderboardCommunicator::GetLeaderboardRecord(const std::string& LBId, const std::string& partitionKey,
                                                      OnReceived<Data::IApiLeaderRecordList> onReceived) {
  Request<Data::IApiLeaderRecordList>(
      kLeaderboardRecord,
      [LBId, partitionKey](TSLLeaderboardClient& c, const std::string& token, auto done, OnFailure failed) {
        c.GetLeaderBoardRecord(token, LBId, partitionKey, std::move(done), std::move(failed));
      },
      std::move(onReceived));
}

// The numeric score and its display text travel side by side; neither is derived from the other or
// checked here.
void TSLLeaderboardCommunicator::SubmitLBRecord(const std::string& LBId, const std::string& PartitionKey,
                                                std::uint64_t score, const std::string& DisplayScore,
                                                OnReceived<Data::ISubmitScore> onReceived) {
  Request<Data::ISubmitScore>(
      kSubmit,
      [LBId, PartitionKey, score, DisplayScore](TSLLeaderboardClient& c, const std::string& token, auto done,
                                                OnFailure failed) {
        DebugLog::Log("SubmitLBRecord Of Communicator Hit1111 : score : " + std::to_string(score));
        c.SubmitLBRecord(token, LBId, PartitionKey, score, DisplayScore, std::move(done), std::move(failed));
      },
      std::move(onReceived));
}

// Takes no partition key, unlike GetLeaderboardRecord: the board id alone selects what is read.
void TSLLeaderboardCommunicator::GetPreviousLeaderBoard(const std::string& LBId,
                                                        OnReceived<Data::IApiLeaderRecordList> onReceived) {
  Request<Data::IApiLeaderRecordList>(
      kPreviousLeaderBoard,
      [LBId](TSLLeaderboardClient& c, const std::string& token, auto done, OnFailure failed) {
        c.GetPreviousLeaderBoard(token, LBId, std::move(done), std::move(failed));
      },
      std::move(onReceived));
}

void TSLLeaderboardCommunicator::GetPendingLBReward(OnReceived<Data::IPendingReward> onReceived) {
  Request<Data::IPendingReward>(
      kPendingReward,
      [](TSLLeaderboardClient& c, const std::string& token, auto done, OnFailure failed) {
        c.GetPendingLBReward(token, std::move(done), std::move(failed));
      },
      std::move(onReceived));
}

// Both arguments are passed on as given, and nothing stored locally changes after a claim; callers
// learn the outcome from the reply.
void TSLLeaderboardCommunicator::ClaimLBReward(const std::string& LBId, bool ClaimAll,
                                               OnReceived<Data::IClaimReward> onReceived) {
  Request<Data::IClaimReward>(
      kClaim,
      [LBId, ClaimAll](TSLLeaderboardClient& c, const std::string& token, auto done, OnFailure failed) {
        c.ClaimLBReward(token, LBId, ClaimAll, std::move(done), std::move(failed));
      },
      std::move(onReceived));
}

}  // namespace TSL::Leaderboard::Controller
