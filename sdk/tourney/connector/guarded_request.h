#pragma once
// The one request policy of the SDK's service facades (the tournament requests of
// CommunicationController and the leaderboard requests of TSLLeaderboardCommunicator): check the
// network, make sure the facade has a client, sign in again when there is no session, send with
// the session's token and hand the reply to the caller's handler.
//
// Every failure reaches `report` exactly once, always at a later frame, and nothing follows it:
// offline (after the facade's offline hook; nothing is sent) as NoNetwork; a call before Init; a
// failed sign-in; still no session after it; the transport's or the reader's failure; an absent
// reply; and what the reply handler throws (every failure, or only the service's own errors).
// A facade destroyed meanwhile hears nothing more.
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/transport/http_adapter.h"
#include "sdk/tourney/transport/tessil_exception.h"

namespace Tessil::Tourney::Connector {

inline constexpr const char* kNoNetworkMessage =
    "You don't have active internet connection. Please check your internet connection and try again.";

// The failure of a request made offline; its text is the no-network message.
struct NoNetwork : std::runtime_error {
  NoNetwork() : std::runtime_error(kNoNetworkMessage) {}
};

template <class Reply>
struct GuardedRequest {
  using OnReceived = std::function<void(std::shared_ptr<Reply>)>;

  std::string facade;                // names the facade in the failure of a call before Init
  std::function<bool()> hasClient;   // the facade has a client to send with
  // Sends with the token through the facade's client; answers through exactly one of the two.
  std::function<void(const std::string& token, OnReceived done, Tessil::Server::OnFailure failed)> send;
  OnReceived onReceived;             // may be empty: the reply is dropped
  std::function<void()> onOffline;   // the facade's no-network hook
  bool reportAnyHandlerFailure = false;  // else only a TessilException thrown by onReceived
  Tessil::Server::OnFailure report;

  // Runs the request on behalf of `owner`, whose death silences every later step.
  template <class Owner>
  void Run(Owner* owner) const {
    engine::Ref<Owner> self(owner);
    Common::TessilController* controller = Common::TessilController::Instance();
    if (!controller->CheckForNetwork()) {
      if (onOffline) onOffline();
      Tessil::Server::FailLater(report, std::make_exception_ptr(NoNetwork()));
      return;
    }
    if (!hasClient()) {
      Tessil::Server::FailLater(report, Failure("The " + facade + " is not set up (Init was not called)"));
      return;
    }
    auto go = [self, request = *this] {
      if (!self) return;
      if (!request.hasClient()) {
        Tessil::Server::FailLater(request.report, Failure("The " + request.facade + " lost its client"));
        return;
      }
      Common::TessilController* c = Common::TessilController::Instance();
      if (!c->ChechkForSession()) {
        Tessil::Server::FailLater(request.report, Failure("No session after signing in again"));
        return;
      }
      request.send(
          c->getAuthToken(),
          [self, onReceived = request.onReceived, report = request.report,
           any = request.reportAnyHandlerFailure](std::shared_ptr<Reply> reply) {
            if (!self) return;
            if (!reply) {
              report(Failure("The service's reply is absent"));
              return;
            }
            if (!onReceived) return;
            if (any) {
              try {
                onReceived(std::move(reply));
              } catch (...) {
                report(std::current_exception());
              }
              return;
            }
            try {
              onReceived(std::move(reply));
            } catch (const Tessil::Server::TessilException&) {
              report(std::current_exception());
            }
          },
          [self, report = request.report](std::exception_ptr error) {
            if (self) report(error);
          });
    };
    if (controller->ChechkForSession()) {
      go();
      return;
    }
    // A failed sign-in is not the request's own error: it is reported like any other failure.
    controller->RefreshSession(go, [self, report = report](std::exception_ptr error) {
      if (!self) return;
      Tessil::Server::FailLater(report, Failure("Signing in again failed: " + Tessil::Server::MessageOf(error)));
    });
  }

  static std::exception_ptr Failure(const std::string& what) {
    return std::make_exception_ptr(std::runtime_error(what));
  }
};

}  // namespace Tessil::Tourney::Connector
