#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "sdk/leaderboard/controller/tsl_leaderboard_sdk_event.h"
#include "sdk/tourney/platform/common_client.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/debug_log.h"

namespace TSL::Leaderboard::Controller {

using Tessil::Common::TessilController;
using Tessil::Leaderboard::APICommunicator::TSLLeaderboardSDKEvent;
using Tessil::Server::OnFailure;

void TSLLeaderboardCommunicator::Init(const Tessil::Common::CommonClient* baseClient) {
  if (!baseClient) {
    DebugLog::LogError("TSLLeaderboardCommunicator : no platform client to send through");
    _client.reset();
    return;
  }
  DropIdleReplaced();
  if (_client && inFlight_.count(_client.get())) replaced_.push_back(std::move(_client));
  _client = std::make_unique<Server::TSLLeaderboardClient>(*baseClient);
  OnLeaderBoardInit.Invoke();
}

void TSLLeaderboardCommunicator::Ended(const Server::TSLLeaderboardClient* client) {
  auto it = inFlight_.find(client);
  if (it != inFlight_.end() && --it->second == 0) inFlight_.erase(it);
}

void TSLLeaderboardCommunicator::DropIdleReplaced() {
  // Never from a reply: a client is not destroyed inside its own transfer's completion.
  std::erase_if(replaced_, [this](const auto& c) { return !inFlight_.count(c.get()); });
}

void TSLLeaderboardCommunicator::ShowNoNetworkDialogue() { DebugLog::Log("ShowNoNetworkDialogue Hit >>>"); }

void TSLLeaderboardCommunicator::OnErrorFromServer(const std::string& ErrorKey, const std::string& ErrorMsg) {
  DebugLog::Log("Error From Server Method Hit >>>" + ErrorKey + "   ErrorMsg : " + ErrorMsg);
  TSLLeaderboardSDKEvent::Instance()->OnErrorFromServer({{ErrorKey, ErrorMsg}});
}

template <class Reply>
void TSLLeaderboardCommunicator::Request(const std::string& name, Send<Reply> send, OnReceived<Reply> onReceived) {
  DebugLog::Log(name + " Of Communicator Hit");
  DropIdleReplaced();
  TessilController* controller = TessilController::Instance();
  if (!controller->CheckForNetwork()) {
    ShowNoNetworkDialogue();
    return;
  }
  engine::Ref<TSLLeaderboardCommunicator> self(this);
  OnFailure report = [self, name](std::exception_ptr error) {
    if (!self) return;
    // The failure's text stands in for a stack trace; SDK failures never carry bodies or tokens.
    const std::string message = Tessil::Server::MessageOf(error);
    DebugLog::Log("Exception caught Hit >>>> Message : " + message + " Stacktrace : ");
    self->OnErrorFromServer(name, message);
  };
  auto go = [self, name, send, onReceived, report] {
    if (!self) return;
    TessilController* c = TessilController::Instance();
    if (!c->ChechkForSession()) {
      DebugLog::Log(name + " : still no session, nothing sent");
      return;
    }
    if (!self->_client) {
      Tessil::Server::FailLater(report, std::make_exception_ptr(std::runtime_error(
                                            "The leaderboard communicator is not set up (Init was not called)")));
      return;
    }
    Server::TSLLeaderboardClient* client = self->_client.get();
    ++self->inFlight_[client];
    send(*client, c->getAuthToken(),
         [self, client, name, onReceived, report](std::shared_ptr<Reply> reply) {
           if (!self) return;
           self->Ended(client);
           DebugLog::Log(name + " Of Communicator Hit2222 >>>");
           try {
             if (onReceived) onReceived(std::move(reply));
           } catch (...) {
             report(std::current_exception());
           }
         },
         [self, client, report](std::exception_ptr error) {
           if (!self) return;
           self->Ended(client);
           report(error);
         });
  };
  if (controller->ChechkForSession()) {
    go();
    return;
  }
  controller->RefreshSession(go, [name](std::exception_ptr error) {
    DebugLog::Log(name + " : signing in again failed, nothing sent : " + Tessil::Server::MessageOf(error));
  });
}

void TSLLeaderboardCommunicator::GetPendingLBReward(OnReceived<Data::IPendingReward> onReceived) {
  Request<Data::IPendingReward>(
      kPendingReward,
      [](Server::TSLLeaderboardClient& c, const std::string& token, auto done, OnFailure failed) {
        c.GetPendingLBReward(token, std::move(done), std::move(failed));
      },
      std::move(onReceived));
}

void TSLLeaderboardCommunicator::SubmitLBRecord(const std::string&, const std::string&, std::uint64_t,
                                                const std::string&,
                                                std::function<void(std::shared_ptr<Data::ISubmitScore>)>) {
  ++submissions_;
}

}  // namespace TSL::Leaderboard::Controller
