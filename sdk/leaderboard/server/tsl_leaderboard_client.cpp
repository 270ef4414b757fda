#include "sdk/leaderboard/server/tsl_leaderboard_client.h"

#include "sdk/tourney/platform/common_client.h"
#include "sdk/tourney/tournament/record_reader.h"

namespace TSL::Leaderboard::Server {

TSLLeaderboardAPIClient::TSLLeaderboardAPIClient(engine::net::Uri baseUri,
                                                 std::unique_ptr<Tessil::Server::IHttpAdapter> adapter, int timeout)
    : HttpAdapter(std::move(adapter)), Timeout(timeout), _baseUri(std::move(baseUri)) {}

void TSLLeaderboardAPIClient::PendingLBReward(const std::string& authToken, OnRecord<Data::IPendingReward> done,
                                              OnFailure failed) {
  const engine::net::Uri uri = _baseUri.WithPath(kPendingRewardPath);
  HttpAdapter->SendAsync("GET", uri, Tessil::Server::AuthorizedHeaders(authToken), std::nullopt, Timeout, false,
                         Tessil::Tourney::Data::ReplyInto<Data::ApiPendingReward>(std::move(done), failed),
                         failed);
}

TSLLeaderboardClient::TSLLeaderboardClient(const Tessil::Common::CommonClient& baseClient)
    : _apiClient(std::make_unique<TSLLeaderboardAPIClient>(baseClient.BaseUri(),
                                                           Tessil::Server::HttpRequestAdapter::WithGzip(false, false),
                                                           Tessil::Common::CommonClient::DefaultTimeout)) {}

void TSLLeaderboardClient::GetPendingLBReward(const std::string& authToken, OnRecord<Data::IPendingReward> done,
                                              OnFailure failed) {
  _apiClient->PendingLBReward(authToken, std::move(done), std::move(failed));
}

}  // namespace TSL::Leaderboard::Server
