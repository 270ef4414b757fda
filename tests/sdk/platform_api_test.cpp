#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/console.h"
#include "engine/json/json.h"
#include "sdk/tourney/platform/common_client.h"
#include "sdk_fixture.h"
#include "shell/core/debug_log.h"

using namespace Tessil::Common;
using testsupport::Reply;

namespace {

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
  }
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }

 private:
  std::optional<std::string> old_;
};

class PlatformApiTest : public sdktest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    client = std::make_unique<CommonClient>("http", "127.0.0.1", server.port(), "app-SECRET", true);
  }
  void TearDown() override {
    client.reset();
    ServiceTest::TearDown();
  }
  std::shared_ptr<IApiSession> SignIn(const AuthenticateData& data) {
    std::shared_ptr<IApiSession> session;
    bool failed = false;
    client->AuthenticateUser(data, [&](std::shared_ptr<IApiSession> s) { session = std::move(s); },
                             [&](std::exception_ptr) { failed = true; });
    EXPECT_TRUE(StepUntilAnswered([&] { return session || failed; }));
    return session;
  }
  std::shared_ptr<IDailyBonusDetail> Bonus(bool* failedOut = nullptr) {
    std::shared_ptr<IDailyBonusDetail> bonus;
    bool done = false, failed = false;
    client->GetDailyBonus("tok-1", [&](std::shared_ptr<IDailyBonusDetail> b) {
      bonus = std::move(b);
      done = true;
    }, [&](std::exception_ptr) { failed = true; });
    EXPECT_TRUE(StepUntilAnswered([&] { return done || failed; }));
    if (failedOut) *failedOut = failed;
    return bonus;
  }
  engine::net::Headers Authorized(const std::string& token) {
    return {{"Accept", "application/json"}, {"Authorization", "Bearer " + token}, {"userid", token},
            {"version", device().version()}, {"platform", "LinuxPlayer"}};
  }
  std::unique_ptr<CommonClient> client;
};

TEST_F(PlatformApiTest, SignInSendsTheExactRequest) {
  struct Case {
    const char* tz;
    bool debug;
    const char* offset;
    const char* standard;
  } cases[] = {{"IST-5:30", true, "05:30:00", "IST"}, {"EST5EDT", false, "-05:00:00", "EST"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tz);
    ScopedTimeZone zone(c.tz);
    auto session = SignIn(AuthenticateData("game-1", "user-7", "Ann", "app-SECRET", "ad-9", c.debug, 3, "human"));
    ASSERT_TRUE(session);
    auto seen = server.last();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/v1/authenticate");
    EXPECT_EQ(seen.OwnHeaders(), (engine::net::Headers{{"Accept", "application/json"},
                                                       {"Authorization", "Bearer user-7"},
                                                       {"version", device().version()},
                                                       {"platform", "LinuxPlayer"}}));
    auto body = Body(seen);
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"gameid", "gameuserid", "username", "appsecret", "avatar_index_id",
                                                    "avatar_group_id", "logindata", "test_user"}));
    EXPECT_EQ(body["gameid"], "game-1");
    EXPECT_EQ(body["gameuserid"], "user-7");
    EXPECT_EQ(body["username"], "Ann");
    EXPECT_EQ(body["appsecret"], "app-SECRET");
    EXPECT_EQ(body["avatar_index_id"], "3");  // text here, a number in the update
    EXPECT_EQ(body["avatar_group_id"], "human");
    EXPECT_EQ(body["test_user"], c.debug ? "true" : "false");
    ASSERT_TRUE(body["logindata"].is_string());
    auto login = nlohmann::ordered_json::parse(body["logindata"].get<std::string>());
    EXPECT_EQ(Keys(login), (std::vector<std::string>{"platform", "version", "country", "android_id", "advd_id",
                                                     "timezone", "device_name", "device_manufacturer", "SDK_Version"}));
    EXPECT_EQ(login["platform"], "LinuxPlayer");
    EXPECT_EQ(login["version"], device().version());
    EXPECT_EQ(login["country"], c.standard);
    EXPECT_EQ(login["android_id"], device().deviceUniqueIdentifier());
    EXPECT_EQ(login["advd_id"], "ad-9");
    EXPECT_EQ(login["timezone"], c.offset);
    EXPECT_EQ(login["device_name"], device().deviceName());
    EXPECT_EQ(login["device_manufacturer"], "PC");
    EXPECT_EQ(login["SDK_Version"], "2.2.5");
  }
}

TEST_F(PlatformApiTest, SessionReplyIsReadMemberByMember) {
  auto session = SignIn(AuthenticateData("g", "u", "n", "s", "a", false, 1, "human"));
  ASSERT_TRUE(session);
  EXPECT_TRUE(session->Created());
  EXPECT_EQ(session->RefreshToken(), "refresh-SECRET");
  EXPECT_EQ(session->MyID(), "p-1");
  EXPECT_EQ(session->MyAvatar(), "https://pics.example/a.png");
  EXPECT_EQ(session->AvatarType(), "human");
  EXPECT_EQ(session->AvatarIndex(), 4);
  EXPECT_EQ(session->Token(), "tok-SECRET");
  EXPECT_EQ(session->Name(), "Ann");

  // A reply of the wrong shape fails the sign-in with the reader's error.
  server.Once("POST", "/v1/authenticate", Reply::Json(200, R"({"token":5})"));
  std::exception_ptr error;
  client->AuthenticateUser(AuthenticateData(), [](std::shared_ptr<IApiSession>) {}, [&](std::exception_ptr e) { error = e; });
  ASSERT_TRUE(StepUntilAnswered([&] { return error != nullptr; }));
  EXPECT_THROW(std::rethrow_exception(error), engine::json::JsonError);
}

TEST_F(PlatformApiTest, UserInfoUpdatesSendTheExactRequest) {
  struct Case {
    std::function<void(OnUserData, OnFailure)> send;
    const char* body;
  } cases[] = {
      {[&](OnUserData d, OnFailure f) { client->UpdateUserDetails("tok-1", "Zed", 3, "human", d, f); },
       R"({"username":"Zed","avatar_group_id":"human","avatar_index_id":3})"},
      {[&](OnUserData d, OnFailure f) { client->UpdateUserDetails("tok-1", "Zed", "https://pics.example/z.png", d, f); },
       R"({"username":"Zed","avatar_url":"https://pics.example/z.png"})"},
  };
  for (const auto& c : cases) {
    std::shared_ptr<IAPIUpdateUserData> reply;
    c.send([&](std::shared_ptr<IAPIUpdateUserData> r) { reply = std::move(r); }, [](std::exception_ptr) {});
    ASSERT_TRUE(StepUntilAnswered([&] { return reply != nullptr; }));
    EXPECT_EQ(reply->Name(), "Zed");
    EXPECT_EQ(reply->Status(), "updated");
    auto seen = server.last();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/v1/updateuserinfo");
    EXPECT_EQ(seen.OwnHeaders(), Authorized("tok-1"));
    EXPECT_EQ(seen.body, c.body);
  }
}

TEST_F(PlatformApiTest, DailyBonusRequestAndReply) {
  auto bonus = Bonus();
  ASSERT_TRUE(bonus);
  auto seen = server.last();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.target, "/v1/dailybonus");
  EXPECT_EQ(seen.OwnHeaders(), Authorized("tok-1"));
  EXPECT_TRUE(seen.body.empty());
  EXPECT_FALSE(seen.HasHeader("Content-Length"));

  const auto& info = bonus->DailyBonusData();
  EXPECT_EQ(info.GameID(), 7);
  ASSERT_EQ(info.FullRewardData().BonusDistribution().size(), 1u);
  const auto& day = info.FullRewardData().BonusDistribution()[0];
  EXPECT_EQ(day.StartDay(), 1);
  EXPECT_EQ(day.EndDay(), 3);
  EXPECT_EQ(day.InGameRewards().Key(), "coins");
  EXPECT_EQ(day.InGameRewards().Value(), 50);
  EXPECT_EQ(day.VirtualRewards().Key(), "");  // absent: an empty reward, never none
  EXPECT_EQ(day.VirtualRewards().Value(), 0);
  ASSERT_TRUE(info.HasBonusClaim());
  EXPECT_EQ(info.BonusClaim().VirtualRewards().Key(), "gems");

  // Only the game id: an empty reward table and no bonus earned.
  server.Once("GET", "/v1/dailybonus", Reply::Json(200, R"({"info":{"game_id":7}})"));
  bonus = Bonus();
  ASSERT_TRUE(bonus);
  EXPECT_EQ(bonus->DailyBonusData().GameID(), 7);
  EXPECT_TRUE(bonus->DailyBonusData().FullRewardData().BonusDistribution().empty());
  EXPECT_FALSE(bonus->DailyBonusData().HasBonusClaim());
  EXPECT_EQ(bonus->DailyBonusData().BonusClaim().VirtualRewards().Value(), 0);
}

TEST_F(PlatformApiTest, UnreadableDailyBonusGivesNoneAndOneLogLine) {
  DebugLog::LogLevel = LogLevel::Debug;
  // (A reply that is not a JSON object at all fails already in the transport.)
  for (const char* reply : {R"({"info":{"game_id":"seven"}})", R"({"info":[]})", R"({"info":{"reward_info":{"distribution":{}}}})"}) {
    SCOPED_TRACE(reply);
    engine::ConsoleCapture log;
    server.Once("GET", "/v1/dailybonus", Reply::Json(200, reply));
    bool failed = true;
    EXPECT_FALSE(Bonus(&failed));
    EXPECT_FALSE(failed);
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.text.rfind("Exception caught Hit >>>> Message : ", 0) == 0;
    EXPECT_EQ(lines, 1);
  }
}

TEST_F(PlatformApiTest, SecretsAndTheDeviceIdStayOutOfTheLog) {
  const std::string deviceId = device().deviceUniqueIdentifier();
  for (LogLevel level : {LogLevel::All, LogLevel::Info, LogLevel::Error}) {
    DebugLog::LogLevel = level;
    engine::ConsoleCapture log;
    ASSERT_TRUE(SignIn(AuthenticateData("game-1", "user-7", "Ann", "app-SECRET", deviceId, false, 1, "human")));
    // A malformed reply: the reader's error must not quote it.
    server.Once("POST", "/v1/authenticate", Reply::Json(200, R"({"token":"tok-SECRET" oops})"));
    std::exception_ptr error;
    client->AuthenticateUser(AuthenticateData(), [](std::shared_ptr<IApiSession>) {}, [&](std::exception_ptr e) { error = e; });
    ASSERT_TRUE(StepUntilAnswered([&] { return error != nullptr; }));
    EXPECT_EQ(Tessil::Server::MessageOf(error).find("SECRET"), std::string::npos);
    Bonus();
    for (const auto& line : log.lines()) {
      EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
      if (level != LogLevel::All) {
        EXPECT_EQ(line.text.find(deviceId), std::string::npos) << line.text;
      }
    }
  }
  EXPECT_EQ(client->ToString().find("SECRET"), std::string::npos);
}

TEST_F(PlatformApiTest, TheBaseUriKeepsThePort) {
  CommonClient remote("https", "api.example", 8100, "key", true);
  EXPECT_EQ(remote.BaseUri().ToString(), "https://api.example:8100/");
  EXPECT_EQ(remote.Timeout(), 15);
  EXPECT_EQ(CommonClient("https", "api.example", 0, "key", true).BaseUri().ToString(), "https://api.example/");
}

}  // namespace
