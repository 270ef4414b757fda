// A reply of the tournament service, whatever it holds: the transport's check of it under a success
// and a failure status, then the reply read as each record the clients ask for, and what reads
// handed to the part of the game that keeps it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "fuzz/support/fuzz_world.h"
#include "sdk/leaderboard/server/leaderboard_records.h"
#include "shell/tourney/tourney_manager.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/platform/api_records.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "sdk/tourney/tournament/tournament_records.h"
#include "sdk/tourney/transport/http_adapter.h"
#include "sdk/tourney/transport/reply_json.h"
#include "sdk/tourney/transport/tessil_exception.h"

namespace Data = Tessil::Tourney::Data;
using Tessil::Tourney::Connector::UserDataContainer;

namespace {

// A reply the reader refuses is the client's error; any other exception escapes and stops the run.
template <class Record, class Use>
void Read(std::string_view body, Use use) {
  Record record;
  try {
    record = Data::ReadRecord<Record>(body);
  } catch (const engine::json::JsonError&) {
    return;
  }
  use(record);
}

template <class Record>
void ReadCommon(std::string_view body) {
  try {
    Tessil::Server::ReadReply<Record>(body);
  } catch (const engine::json::JsonError&) {
  }
}

void Check(long status, const std::string& body) {
  try {
    Tessil::Server::HttpRequestAdapter::CheckReply(status, body);
  } catch (const Tessil::Server::TessilException&) {
  } catch (const engine::json::JsonError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::TheWorld();
  const std::string body(fuzzsupport::Text(data, size));
  Check(200, body);
  Check(503, body);

  UserDataContainer* user = UserDataContainer::Instance();
  Read<Data::ApiTourneyList>(body, [&](const auto& r) { user->UpdateTourneyData(r); });
  Read<Data::APIJoinTourney>(body, [&](const auto& r) { user->UpdateTourneyDataOnJoin("t-1", r); });
  Read<Data::ApiPlayTourney>(body, [&](const auto& r) { user->UpdateTourneyDataOnPlay("t-1", r); });
  Read<Data::ApiSubmitScore>(body, [&](const auto& r) { user->UpdateTourneyDataOnScore("t-1", r); });
  Read<Data::APICompTourneyList>(body, [&](const auto& r) { user->UpdateCompTourneyData(r); });
  Read<Data::APICurrencyList>(body, [&](const auto& r) { user->UpdateCurrencyList(r); });
  Read<TSL::Leaderboard::Data::ApiPendingReward>(body, [](const auto& r) { TourneyManager::ExtractRewardData(r); });
  const auto keep = [](const auto&) {};
  Read<Data::APIJoinDuel>(body, keep);
  Read<Data::APIPlayDuel>(body, keep);
  Read<Data::ApiSubmitDuelScore>(body, keep);
  Read<Data::ApiLeaderRecordList>(body, keep);
  Read<Data::APIClaimData>(body, keep);
  Read<Data::APIUnclaimedRewards>(body, keep);
  Read<Data::APICreateFriendly>(body, keep);
  Read<Data::APIFriendlyTourneyList>(body, keep);
  Read<Data::APIJoinFriendly>(body, keep);
  Read<Data::ApiPlayFriendlyTourney>(body, keep);
  ReadCommon<Tessil::Common::ApiSession>(body);
  ReadCommon<Tessil::Common::APIUpdateUserData>(body);
  ReadCommon<Tessil::Common::DailyBonusDet>(body);
  fuzzsupport::Step();
  return 0;
}
