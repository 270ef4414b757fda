#pragma once
// The tournament client against the loopback tournament service, and one table of every operation:
// how the test calls it, the exact request it must send, and how its record reads back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/json.h"
#include "engine/platform/device.h"
#include "sdk/tourney/platform/common_client.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "sdk/tourney/tournament/tournament_client.h"
#include "shell/core/debug_log.h"
#include "tests/support/tournament_service.h"
#include "tests/support/world_fixture.h"

namespace sdktest {

using Tessil::Tourney::Server::TournamentClient;
using nlohmann::json;

// A record as JSON, written back by its own field list.
using Written = std::function<void(json record)>;
using Call = std::function<void(TournamentClient&, Written, Tessil::Server::OnFailure)>;

template <class Interface>
Tessil::Tourney::Server::OnRecord<Interface> WriteBack(Written out) {
  return [out = std::move(out)](std::shared_ptr<Interface> record) {
    out(record ? json(engine::json::ToJson(*record)) : json());
  };
}

struct Operation {
  std::string endpoint;  // its name in testsupport::TournamentEndpoints()
  Call call;
  std::string target;  // path and query as sent
  std::vector<std::pair<std::string, std::string>> header;  // the endpoint's own, if any
  std::string body;                                         // exact bytes
  // Reads a reply text with the endpoint's record and writes it back; the record's defaults.
  std::function<json(std::string_view)> read;
  json defaults;
};

template <class Interface>
Operation Op(std::string endpoint,
             std::function<void(TournamentClient&, Tessil::Tourney::Server::OnRecord<Interface>, Tessil::Server::OnFailure)> call,
             std::string target, std::vector<std::pair<std::string, std::string>> header, std::string body) {
  using Record = std::remove_const_t<Interface>;
  Operation op;
  op.endpoint = std::move(endpoint);
  op.call = [call = std::move(call)](TournamentClient& c, Written out, Tessil::Server::OnFailure failed) {
    call(c, WriteBack<Interface>(std::move(out)), std::move(failed));
  };
  op.target = std::move(target);
  op.header = std::move(header);
  op.body = std::move(body);
  op.read = [](std::string_view text) { return json(engine::json::ToJson(Tessil::Tourney::Data::ReadRecord<Record>(text))); };
  op.defaults = json(engine::json::ToJson(Record{}));
  return op;
}

// The replay the score submissions send: game data, the time flag, an entry and the closing one.
inline const Tessil::Tourney::Connector::ReplayData& SampleReplay() {
  static const Tessil::Tourney::Connector::ReplayData replay = [] {
    Tessil::Tourney::Connector::ReplayData r({{"level", "7"}, {"time_type", "true"}});
    r.intervalData = {{"16", R"({"sa":1})"}, {"2500", std::nullopt}};
    return r;
  }();
  return replay;
}
inline constexpr const char* kSampleReplayJson =
    R"({"game_data":{"level":"7","time_type":"true"},"time_type":true,"interval_data":[{"i":"16","d":"{\"sa\":1}"},{"i":"2500"}]})";

// Every operation once (the score submission also without metadata and replay), each on a client
// that has not asked for the list yet.
std::vector<Operation> Operations(const std::string& token);
// The first operation of the endpoint.
const Operation& OperationFor(const std::vector<Operation>& ops, const std::string& endpoint);

struct Outcome {
  bool answered = false;
  std::optional<json> record;
  std::exception_ptr error;

  // The failure's type, rethrown into `handle` (false when there was none or it is not an E).
  template <class E>
  bool FailedWith(const std::function<void(const E&)>& handle = {}) const {
    if (!error) return false;
    try {
      std::rethrow_exception(error);
    } catch (const E& e) {
      if (handle) handle(e);
      return true;
    } catch (...) {
    }
    return false;
  }
};

class TournamentTest : public testsupport::WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new client over a new platform client (so nothing of an earlier request is kept).
  void NewClient();
  // Sends through the client and waits for the answer.
  Outcome Run(const Call& call);

  engine::DeviceInfo& device() { return engine::ExtensionOf<engine::DeviceInfo>(*world); }
  std::vector<std::pair<std::string, std::string>> Expected(const std::string& token,
                                                            const std::vector<std::pair<std::string, std::string>>& own);

  testsupport::TournamentService service;
  std::unique_ptr<Tessil::Common::CommonClient> platform;
  std::unique_ptr<TournamentClient> client;
};

}  // namespace sdktest
