/*
 * Turns each tournament operation into one guarded request. The public methods wrap a single
 * client call in a lambda and hand it to Request, which adds the client test, the no-network
 * dialogue and the error report. GuardedRequest then drives these hooks and supplies the token,
 * while CodeAndMessage reduces a failure to what the caller's OnError takes. The client that Init
 * creates is the one piece of state the requests share, so Init has to come before the first of
 * them.
 */
#include "sdk/tourney/connector/communication_controller.h"

#include <stdexcept>
#include <utility>

#include "sdk/tourney/connector/guarded_request.h"
#include "sdk/tourney/platform/common_client.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/transport/tessil_exception.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/debug_log.h"

namespace Tessil::Tourney::Connector {

using Tessil::Common::TessilController;
using Tessil::Server::OnFailure;
using Tessil::Server::TessilException;

// Rethrows the stored error so that the catch clauses can sort it by type. A service error with
// code 409 comes back as 409 with its own text; NoNetwork gives -1 with the offline text; other
// types are swallowed and reach the last return.
std::pair<int, std::string> CommunicationController::CodeAndMessage(const std::exception_ptr& error) {
  try {
    // Rethrowing a null pointer is undefined, so a missing error skips the throw and also ends in
    // the default message with -1.
    if (error) std::rethrow_exception(error);
  } catch (const TessilException& e) {
    return {e.ErrorCode, e.ErrorMsg};
  } catch (const NoNetwork&) {
    return {-1, kNoNetworkMessage};
  } catch (...) {
  }
  return {-1, TessilException::DefaultMessage};
}

// Read from the session controller on each call; no copy is held here that could differ from the
// session.
std::optional<std::string> CommunicationController::getMyuserId() const {
  return TessilController::Instance()->getMyuserId();
}

std::string CommunicationController::getAuthToken() const { return TessilController::Instance()->getAuthToken(); }

// May be called again: a new platform client replaces the tournament client, and requests still
// waiting to send use the one in place when they do.
void CommunicationController::Init(const Tessil::Common::CommonClient* baseClient) {
  if (!baseClient) {
    DebugLog::LogError("CommunicationController : no platform client to send through");
    // Drops an earlier client too, so that hasClient answers false from now on and nothing goes
    // out through the former platform client.
    _client.reset();
    return;
  }
  _client = std::make_unique<Server::TournamentClient>(*baseClient);
}

// The body is the same text that CodeAndMessage returns for NoNetwork, so the dialogue and the
// caller's OnError tell the player the same thing.
void CommunicationController::ShowNoNetworkDialogue() {
  const UI::UIPanelController::PanelData data{{"Header", UI::UIPanelController::kServerErrorHeader},
                                              {"DialogBody", kNoNetworkMessage},
                                              {"Btn1Name", UI::UIPanelController::kHomeButton}};
  UI::UIPanelController::Instance()->ShowPanel(UI::Panels::DialoguePanel, UI::Panels::None, data, false, false);
}

// Builds the hooks of one request and starts it. The caller's success callback is passed on
// unchanged, while failures go through report, which translates and logs them first. Callers must
// name Reply, since it cannot be deduced from a lambda.
template <class Reply>
void CommunicationController::Request(Send<Reply> send, OnReceived<Reply> onReceived, OnError onError) {
  // The hooks can run in a later frame, when this component may be gone, so they hold a reference
  // they can test instead of a bare this.
  engine::Ref<CommunicationController> self(this);
  GuardedRequest<Reply> request;
  request.facade = "communication controller";
  // The send hook below uses self and _client without testing them, so it relies on a yes from
  // here before it runs.
  request.hasClient = [self] { return self && self->_client; };
  request.send = [self, send](const std::string& token, OnReceived<Reply> done, OnFailure failed) {
    send(*self->_client, token, std::move(done), std::move(failed));
  };
  request.onReceived = std::move(onReceived);
  request.onOffline = [self] {
    if (self) self->ShowNoNetworkDialogue();
  };
  // With the component gone the failure ends here, neither logged nor passed on. Otherwise it is
  // logged before the caller hears of it, so the log line exists even if the callback throws.
  request.report = [self, onError](std::exception_ptr error) {
    if (!self) return;
    auto [code, message] = CodeAndMessage(error);
    // The failure's own text stands in for a stack trace; SDK errors never carry bodies or secrets.
    DebugLog::Log("Exception caught Hit >>>> Message : " + message + " errorCode : " + std::to_string(code) +
                  "  StackTrace : " + Tessil::Server::MessageOf(error));
    // Callers may pass an empty callback; calling one would throw std::bad_function_call.
    if (onError) onError(code, message);
  };
  request.Run(this);
}

// Shows the pattern of the methods below. Arguments are captured by value because a sign-in can
// come before the send, when the caller's variables may no longer exist. The client and the token
// arrive as parameters at send time, so a token obtained by that sign-in is the one used.
void CommunicationController::GetTourneydetail(int startLevel, int endLevel, OnReceived<Data::IApiTourneyList> ok,
                                               OnError err) {
  Request<Data::IApiTourneyList>(
      [startLevel, endLevel](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.GetTourneyList(token, startLevel, endLevel, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

void CommunicationController::JoinTourney(const std::string& tourneyId, OnReceived<Data::IAPIJoinTourney> ok,
                                          OnError err) {
  Request<Data::IAPIJoinTourney>(
      [tourneyId](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.JoinTournament(token, tourneyId, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

// Sends the same kind of id as JoinTourney but through the client's duel call, with a reply type
// of its own.
void CommunicationController::JoinDuel(const std::string& tourneyId, OnReceived<Data::IAPIJoinDuel> ok, OnError err) {
  Request<Data::IAPIJoinDuel>(
      [tourneyId](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.JoinDuel(token, tourneyId, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

// oppCount is handed over as given; a zero or negative count is not stopped here.
void CommunicationController::PlayDuel(const std::string& tourneyId, int oppCount, OnReceived<Data::IAPIPlayDuel> ok,
                                       OnError err) {
  Request<Data::IAPIPlayDuel>(
      [tourneyId, oppCount](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.PlayDuel(token, tourneyId, oppCount, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

// attemptType is free text at this level: no value is checked before it reaches the client.
void CommunicationController::PlayTourney(const std::string& tourneyId, const std::string& attemptType,
                                          OnReceived<Data::IApiPlayTourney> ok, OnError err) {
  Request<Data::IApiPlayTourney>(
      [tourneyId, attemptType](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.PlayTourney(token, tourneyId, attemptType, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

// The lambda shares ownership of the replay, which keeps it alive until the send however long that
// waits. The client gets a plain pointer, null when the caller has no replay.
void CommunicationController::SubmitScore(const std::string& LbID, std::int64_t score, const std::string& displayScore,
                                          OnReceived<Data::IApiSubmitScore> ok, OnError err,
                                          std::shared_ptr<const ReplayData> replayData) {
  Request<Data::IApiSubmitScore>(
      [LbID, score, displayScore, replayData](Server::TournamentClient& c, const std::string& token, auto done,
                                              OnFailure failed) {
        c.SubmitScore(token, LbID, score, displayScore, replayData.get(), std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

void CommunicationController::SubmitDuelScore(const std::string& matchID, std::int64_t score,
                                              const std::string& displayScore,
                                              std::map<std::string, std::string> metadata, bool replayValid,
                                              OnReceived<Data::IApiSubmitDuelScore> ok, OnError err,
                                              std::shared_ptr<const ReplayData> replayData) {
  // The map is moved once into shared storage, so copying the request's std::function copies a
  // pointer and not the entries. The pointer is never null: a caller without metadata sends an
  // empty map, not an absent one.
  auto meta = std::make_shared<const Server::Metadata>(std::move(metadata));
  Request<Data::IApiSubmitDuelScore>(
      [matchID, score, displayScore, meta, replayValid, replayData](Server::TournamentClient& c,
                                                                   const std::string& token, auto done,
                                                                   OnFailure failed) {
        // The client takes the replay before the metadata and the flag.
        c.SubmitDuelScore(token, matchID, score, displayScore, replayData.get(), meta.get(), replayValid,
                          std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

void CommunicationController::GetLeaderBoard(const std::string& LBId, OnReceived<Data::IApiLeaderRecordList> ok,
                                             OnError err) {
  Request<Data::IApiLeaderRecordList>(
      [LBId](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.getLeaderBoard(token, LBId, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

// Cate goes to the client unchecked and its reply is a list type separate from that of
// GetTourneydetail.
void CommunicationController::GetCompletedTourneyData(const std::string& Cate, OnReceived<Data::IAPICompTourneyList> ok,
                                                      OnError err) {
  Request<Data::IAPICompTourneyList>(
      [Cate](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.getCompletedTourneyData(token, Cate, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

void CommunicationController::GetClaim(const std::string& LBId, OnReceived<Data::IAPIClaimData> ok, OnError err) {
  Request<Data::IAPIClaimData>(
      [LBId](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.GetClaimData(token, LBId, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

// attempts and duration are neighbouring ints, so swapping them still compiles; keep their order
// the same here, in the capture's use and in the client call.
void CommunicationController::CreateFriendly(const std::string& tourneyName, int attempts, int duration,
                                             OnReceived<Data::IAPICreateFriendly> ok, OnError err) {
  Request<Data::IAPICreateFriendly>(
      [tourneyName, attempts, duration](Server::TournamentClient& c, const std::string& token, auto done,
                                        OnFailure failed) {
        c.CreateFriendly(token, tourneyName, attempts, duration, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

// This code is the text that identifies the friendly to join, not the int code that OnError
// receives.
void CommunicationController::JoinFriendly(const std::string& code, OnReceived<Data::IAPIJoinFriendly> ok, OnError err) {
  Request<Data::IAPIJoinFriendly>(
      [code](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.JoinFriendly(token, code, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

// Nothing is captured, as the token is the only argument that says who is asking.
void CommunicationController::GetFriendlyDetails(OnReceived<Data::IAPIFriendlyTourneyList> ok, OnError err) {
  Request<Data::IAPIFriendlyTourneyList>(
      [](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.GetFriendlyDetails(token, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

void CommunicationController::PlayFriendlyTourney(const std::string& tourneyId,
                                                  OnReceived<Data::IApiPlayFriendlyTourney> ok, OnError err) {
  Request<Data::IApiPlayFriendlyTourney>(
      [tourneyId](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.PlayFriendlyTourney(token, tourneyId, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

void CommunicationController::GetCurrencyData(OnReceived<Data::IAPICurrencyList> ok, OnError err) {
  Request<Data::IAPICurrencyList>(
      [](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.GetCurrencyData(token, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

// Takes no board id, unlike GetClaim, so the reply is not narrowed to one board by the caller.
void CommunicationController::UnclaimedRewards(OnReceived<Data::IAPIUnclaimedRewards> ok, OnError err) {
  Request<Data::IAPIUnclaimedRewards>(
      [](Server::TournamentClient& c, const std::string& token, auto done, OnFailure failed) {
        c.UnclaimedRewards(token, std::move(done), std::move(failed));
      },
      std::move(ok), std::move(err));
}

}  // namespace Tessil::Tourney::Connector
