/*
 * Gives SDK tests a world whose app configuration points at a local HTTP server, so that requests
 * travel over a real connection and can be inspected afterwards. Set-up registers default answers
 * for three endpoints; a test then takes the controller, makes its calls and reads the recorded
 * requests with the JSON helpers.
 */
#pragma once
// A world with a loopback service for the SDK's tests, and the service's well-formed answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/app_config.h"
#include "engine/platform/device.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "tests/support/loopback_server.h"
#include "tests/support/world_fixture.h"

namespace sdktest {

inline constexpr const char* kSessionReply =
    R"({"created":true,"refresh_token":"refresh-SECRET","player_id":"p-1","avatar_url":"https://pics.example/a.png",)"
    R"("avatar_group_id":"human","avatar_index_id":4,"token":"tok-SECRET","userName":"Ann"})";
inline constexpr const char* kUpdateReply = R"({"name":"Zed","status":"updated"})";
inline constexpr const char* kBonusReply =
    R"({"info":{"game_id":7,"reward_info":{"distribution":[{"start":1,"end":3,"ingame":{"key":"coins","value":50}}]},)"
    R"("bonus_earned":{"start":1,"end":1,"virtual":{"key":"gems","value":2}}}})";

// Base fixture for tests that talk to the service.
class ServiceTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines below dereference the world.
    WorldTest::SetUp();
    auto& config = engine::ExtensionOf<engine::AppConfig>(*world);
    config.Set("service_scheme", "http");
    config.Set("service_host", "127.0.0.1");
    // The port is asked from the running server, so nothing may rely on a fixed number.
    config.Set("service_port", server.port());
    server.On("POST", "/v1/authenticate", testsupport::Reply::Json(200, kSessionReply));
    server.On("POST", "/v1/updateuserinfo", testsupport::Reply::Json(200, kUpdateReply));
    server.On("GET", "/v1/dailybonus", testsupport::Reply::Json(200, kBonusReply));
  }

  // The controller, set up with a game id and app secret unless told otherwise.
  Tessil::Common::TessilController* Controller(bool setUp = true) {
    auto* c = Tessil::Common::TessilController::Instance();
    if (setUp) c->SetupSDKVariable("game-1", "app-SECRET", "ad-1");
    return c;
  }

  engine::DeviceInfo& device() { return engine::ExtensionOf<engine::DeviceInfo>(*world); }

  // The ordered JSON type keeps members as they were sent, so Keys can check their order; the
  // plain type would sort them by name. A body that is not JSON throws.
  static nlohmann::ordered_json Body(const testsupport::RecordedRequest& r) {
    return nlohmann::ordered_json::parse(r.body);
  }
  static std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
  }

  // As a member it exists before SetUp reads its port, and each test gets its own.
  testsupport::LoopbackServer server;
};

}  // namespace sdktest
