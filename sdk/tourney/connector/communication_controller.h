#pragma once
// CommunicationController: the game's door to the tournament service, one request per tournament
// operation. Each request checks the network, signs in again when there is no session, sends
// through the tournament client with the session's token and answers through the caller's two
// callbacks, always at a later frame. It keeps no data: callers decide what to cache.
//
// The request policy is the SDK's one (guarded_request.h). Every failure reaches OnError, once: a
// service error with its code and message; offline (after the no-network dialogue is asked for)
// -1 and the no-network text; anything else (time-out, connection failure, a reply that cannot be
// read or is absent, a failed sign-in, a call before Init) -1 and the transport's default text.
// Each is logged as "Exception caught Hit >>>> ...". A service error raised by OnReceived itself
// is reported the same way.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/guarded_request.h"
#include "sdk/tourney/connector/replay_data.h"
#include "sdk/tourney/tournament/tournament_client.h"
#include "sdk/tourney/tournament/tournament_records.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Common {
class CommonClient;
}

namespace Tessil::Tourney::Connector {

class CommunicationController : public Tessil::Common::Utility::MonoSingleton<CommunicationController> {
 public:
  template <class Reply>
  using OnReceived = std::function<void(std::shared_ptr<Reply>)>;
  using OnError = std::function<void(int code, const std::string& message)>;
  using OnPlayDuel = OnReceived<Data::IAPIPlayDuel>;

  static constexpr const char* kNoNetworkMessage = Connector::kNoNetworkMessage;

  std::unique_ptr<Server::TournamentClient> _client;  // none until Init

  std::optional<std::string> getMyuserId() const;
  std::string getAuthToken() const;
  // The tournament client over the platform client (none for a null one).
  void Init(const Tessil::Common::CommonClient* baseClient);
  void ShowNoNetworkDialogue();

  void GetTourneydetail(int startLevel, int endLevel, OnReceived<Data::IApiTourneyList> OnReceived, OnError OnError);
  void JoinTourney(const std::string& tourneyId, OnReceived<Data::IAPIJoinTourney> OnReceived, OnError OnError);
  void JoinDuel(const std::string& tourneyId, OnReceived<Data::IAPIJoinDuel> OnReceived, OnError OnError);
  void PlayDuel(const std::string& tourneyId, int oppCount, OnReceived<Data::IAPIPlayDuel> OnReceived,
                OnError OnError);
  void PlayTourney(const std::string& tourneyId, const std::string& attemptType,
                   OnReceived<Data::IApiPlayTourney> OnReceived, OnError OnError);
  void SubmitScore(const std::string& LbID, std::int64_t score, const std::string& displayScore,
                   OnReceived<Data::IApiSubmitScore> OnReceived, OnError OnError,
                   std::shared_ptr<const ReplayData> replayData);
  void SubmitDuelScore(const std::string& matchID, std::int64_t score, const std::string& displayScore,
                       std::map<std::string, std::string> metadata, bool replayValid,
                       OnReceived<Data::IApiSubmitDuelScore> OnReceived, OnError OnError,
                       std::shared_ptr<const ReplayData> replayData);
  void GetLeaderBoard(const std::string& LBId, OnReceived<Data::IApiLeaderRecordList> OnReceived, OnError OnError);
  void GetCompletedTourneyData(const std::string& Cate, OnReceived<Data::IAPICompTourneyList> OnReceived,
                               OnError OnError);
  void GetClaim(const std::string& LBId, OnReceived<Data::IAPIClaimData> OnReceived, OnError OnError);
  void CreateFriendly(const std::string& tourneyName, int attempts, int duration,
                      OnReceived<Data::IAPICreateFriendly> OnReceived, OnError OnError);
  void JoinFriendly(const std::string& code, OnReceived<Data::IAPIJoinFriendly> OnReceived, OnError OnError);
  void GetFriendlyDetails(OnReceived<Data::IAPIFriendlyTourneyList> OnReceived, OnError OnError);
  void PlayFriendlyTourney(const std::string& tourneyId, OnReceived<Data::IApiPlayFriendlyTourney> OnReceived,
                           OnError OnError);
  void GetCurrencyData(OnReceived<Data::IAPICurrencyList> OnReceived, OnError OnError);
  void UnclaimedRewards(OnReceived<Data::IAPIUnclaimedRewards> OnReceived, OnError OnError);

  // The code and message a failure reaches OnError with.
  static std::pair<int, std::string> CodeAndMessage(const std::exception_ptr& error);

 private:
  template <class Reply>
  using Send = std::function<void(Server::TournamentClient&, const std::string& token, Server::OnRecord<Reply>,
                                  Tessil::Server::OnFailure)>;
  template <class Reply>
  void Request(Send<Reply> send, OnReceived<Reply> onReceived, OnError onError);
};

}  // namespace Tessil::Tourney::Connector
