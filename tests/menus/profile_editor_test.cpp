/*
 * Drives the profile editor through the main scene as a player would: typing a name, choosing a
 * picture, saving or closing. The editor holds name and avatar as a draft; saving writes them to
 * the stored profile, and with a session it also uploads them, signs in again and closes. The
 * first group of tests runs without a session, while the upload tests add a loopback server and
 * have to sign in before they save. Editor() has to be asked again after each opening, as a closed
 * editor no longer exists.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/text.h"
#include "engine/ui/text_input.h"
#include "menus/home/main_screen.h"
#include "menus/profile/avatar_prefab.h"
#include "menus/profile/update_profile.h"
#include "sdk/tourney/platform/common_user_data.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "tests/menus/menus_fixture.h"
#include "tests/support/loopback_server.h"

using namespace engine;
using Tessil::Common::TessilController;
using testsupport::Reply;

namespace {

constexpr const char* kSessionReply =
    R"({"created":true,"player_id":"p-1","avatar_url":"https://pics.example/a.png","avatar_group_id":"human",)"
    R"("avatar_index_id":4,"token":"tok-1","userName":"Ann"})";

class ProfileEditorTest : public menustest::MainSceneTest {
 protected:
  UpdateProfile* Editor() { return gm->currentProfileEditor(); }
  ui::InputField* Field() { return Editor()->nameInput.get(); }
  bool SaveAllowed() { return Editor()->updateButton->IsInteractable(); }
  // Clears the name field and types `text` as the keyboard would.
  void TypeName(const std::string& text) {
    // The click gives the field the keyboard focus. If it fails, the helper returns here; the loop
    // below ends only once the keystrokes have emptied the field.
    ASSERT_TRUE(Field()->Click());
    while (!Field()->text().empty()) ui::TextInput::Backspace();
    ui::TextInput::Type(text);
  }
  std::vector<AvatarPrefab_Game*> Cells() {
    // Hidden children of the grid are skipped, so index n of the list is avatar number n + 1 of
    // the open tab. Fetch the list again after ChangeTab(), which changes what the grid shows.
    std::vector<AvatarPrefab_Game*> out;
    Transform* grid = Editor()->scrollContent.get();
    for (int i = 0; i < grid->childCount(); ++i)
      if (grid->GetChild(i)->gameObject()->activeSelf())
        out.push_back(grid->GetChild(i)->gameObject()->GetComponent<AvatarPrefab_Game>());
    return out;
  }
  // Runs until the editor has put itself away.
  bool Closed() {
    // The search includes inactive objects, so an editor that is merely hidden does not count as
    // closed.
    return RunUntil([&] { return engine::FindObjectOfType<UpdateProfile>(true) == nullptr; }, 2);
  }
};

TEST_F(ProfileEditorTest, AFirstRunProposesANameAndAPersonAndCannotBeClosedWithoutSaving) {
  Boot("");
  ASSERT_NE(Editor(), nullptr);
  Step();
  EXPECT_TRUE(Editor()->mainContent->activeSelf());
  EXPECT_TRUE(Editor()->BackGround->activeSelf());  // no home screen behind it
  EXPECT_FALSE(Editor()->closeButton->gameObject()->activeSelf());
  const std::string name = Field()->text();
  EXPECT_FALSE(name.empty());
  // The limit counts characters, so the length is taken in UTF-8 characters and not in bytes.
  EXPECT_LE(text::Utf8Length(name), static_cast<std::size_t>(Field()->characterLimit));
  EXPECT_NE(name.find(' '), std::string::npos);  // adjective, blank, noun
  EXPECT_GE(Editor()->selectedAvatarId, 1);
  EXPECT_LE(Editor()->selectedAvatarId, UpdateProfile::kRandomAvatars);
  EXPECT_EQ(Editor()->currentAvatarGroup, AvatarType::human);
  EXPECT_EQ(Editor()->selectedAvatar->sprite, Avatars::SpriteName(AvatarType::human, Editor()->selectedAvatarId));
  EXPECT_EQ(Cells().size(), static_cast<std::size_t>(Avatars::kHumanCount));
  EXPECT_TRUE(SaveAllowed());
  // The profile keeps avatar 1 until the first save.
  EXPECT_EQ(PlayerProfile::Instance()->GetPlayerAvatar(), "Avatars/human_01");
}

TEST_F(ProfileEditorTest, ATypedNameAndEnterSaveLocallyWithoutASessionAndGoHome) {
  Boot("");
  Step();
  TypeName("Mira Lake");
  EXPECT_EQ(Field()->text(), "Mira Lake");
  Cells()[6]->Selected();
  EXPECT_EQ(Editor()->selectedAvatarId, 7);
  ASSERT_TRUE(ui::TextInput::Submit());
  EXPECT_EQ(EncryptedPrefs::GetString("username"), "Mira Lake");
  // The id is stored under two keys that differ only in case, avatarid and avatarID; both have to
  // hold the new number.
  EXPECT_EQ(EncryptedPrefs::GetInt("avatarid"), 7);
  EXPECT_EQ(EncryptedPrefs::GetInt("avatarID"), 7);
  EXPECT_EQ(EncryptedPrefs::GetString("avatarGroup"), "human");
  auto added = analytics().EventsNamed("profile_added");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(std::get<std::string>(added[0].parameters.at(0).value), "true");
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(Home()->activeSelf());
  EXPECT_EQ(gm->mainMenu->nameText->text, "Mira Lake");
  EXPECT_EQ(gm->mainMenu->playerImage->sprite, "Avatars/human_07");
  RestartWorld();
  EXPECT_EQ(PlayerProfile::Instance()->username, "Mira Lake");
}

TEST_F(ProfileEditorTest, ABlankNameCannotBeSavedNotEvenWithEnter) {
  Boot("");
  Step();
  TypeName("   ");
  EXPECT_FALSE(SaveAllowed());
  // Enter does not go through the button, so a disabled button alone would not stop it; half a
  // second is then left for an unwanted save or close to show.
  ui::TextInput::Submit();
  RunFor(0.5f);
  EXPECT_NE(Editor(), nullptr);
  EXPECT_EQ(EncryptedPrefs::GetString("username"), "");
  TypeName(" x ");
  EXPECT_TRUE(SaveAllowed());
}

TEST_F(ProfileEditorTest, TheChosenGroupIsStoredAndTheEditorOpensOnItAgain) {
  Boot();
  gm->ShowUpdateProfile(true);
  Step();
  EXPECT_TRUE(Editor()->closeButton->gameObject()->activeSelf());
  Editor()->ChangeTab(static_cast<int>(AvatarType::robot));
  ASSERT_EQ(Cells().size(), static_cast<std::size_t>(Avatars::kRobotCount));
  // Index 2 is robot 3. The mark belongs to number and group together, so person 3 stays unmarked
  // although it sits in the same place of the grid.
  Cells()[2]->Selected();
  EXPECT_TRUE(Cells()[2]->HighlightedImage->activeSelf());
  // Looking at the people again shows no chosen cell; back on the robots it shows again.
  Editor()->ChangeTab(static_cast<int>(AvatarType::human));
  EXPECT_EQ(Cells().size(), static_cast<std::size_t>(Avatars::kHumanCount));
  EXPECT_FALSE(Cells()[2]->HighlightedImage->activeSelf());
  Editor()->ChangeTab(static_cast<int>(AvatarType::robot));
  EXPECT_TRUE(Cells()[2]->HighlightedImage->activeSelf());
  Editor()->OnUpdateClick();
  EXPECT_EQ(EncryptedPrefs::GetString("avatarGroup"), "robot");
  EXPECT_TRUE(analytics().EventsNamed("profile_added").empty());  // not the first profile
  ASSERT_TRUE(Closed());
  EXPECT_EQ(gm->mainMenu->playerImage->sprite, "Avatars/robot_03");

  gm->ShowUpdateProfile(true);
  Step();
  EXPECT_EQ(Editor()->currenTab, AvatarType::robot);
  EXPECT_EQ(Editor()->selectedAvatarId, 3);
  EXPECT_EQ(Editor()->selectedAvatar->sprite, "Avatars/robot_03");
  EXPECT_EQ(Field()->text(), "Ann");
}

TEST_F(ProfileEditorTest, ClosingWithoutSavingKeepsTheProfile) {
  Boot();
  gm->ShowUpdateProfile(true);
  Step();
  TypeName("Other");
  ASSERT_TRUE(Editor()->closeButton->Click());
  EXPECT_TRUE(Closed());
  EXPECT_EQ(PlayerProfile::Instance()->username, "Ann");
  EXPECT_TRUE(gm->mainMenu->IsShowingContent);
}

// ---------------------------------------------------------------- with a session

class ProfileUploadTest : public ProfileEditorTest {
 protected:
  void SetUp() override {
    ProfileEditorTest::SetUp();
    auto& config = engine::ExtensionOf<AppConfig>(*world);
    config.Set("service_scheme", "http");
    config.Set("service_host", "127.0.0.1");
    config.Set("service_port", server.port());
    // The replies have to be registered before Boot(), because the sign-in is sent as the home
    // screen comes up.
    server.On("POST", "/v1/authenticate", Reply::Json(200, kSessionReply));
    server.On("POST", "/v1/updateuserinfo", Reply::Json(200, R"({"name":"Zed","status":"updated"})"));
  }
  // The bridge signs in as the home screen comes up; what it sends at start is left out below.
  void SignIn() {
    ASSERT_TRUE(StepUntilAnswered([] { return TessilController::Instance()->ChechkForSession(); }));
    // Taken once the start-up requests have arrived, so that the tests can count just what saving
    // sends. The sprite below gets a value so that a later empty one proves it was cleared.
    atStart = AwaitStartRequests(server);
    Tessil::Common::CommonUserData::Instance()->avatarSprite = "downloaded";
  }
  std::vector<testsupport::RecordedRequest> RequestsAfterStart() {
    std::vector<testsupport::RecordedRequest> all = server.requests();
    // min keeps the start within the list: with 5 requests at start and 3 recorded, the range is 3
    // to 3 and so empty, instead of beginning past the end.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(atStart, all.size())), all.end()};
  }
  std::size_t atStart = 0;
  void SaveAsZedRobot() {
    gm->ShowUpdateProfile(true);
    Step();
    TypeName("Zed");
    Editor()->ChangeTab(static_cast<int>(AvatarType::robot));
    // Index 4 is robot 5, the number the upload test expects in both request bodies.
    Cells()[4]->Selected();
    Editor()->OnUpdateClick();
  }
  bool ClosedAfterAnswers() {
    return StepUntilAnswered([&] { return engine::FindObjectOfType<UpdateProfile>(true) == nullptr; });
  }
  testsupport::LoopbackServer server;
};

TEST_F(ProfileUploadTest, TheUploadSendsTheChosenGroupThenSignsInAgainAndCloses) {
  Boot();
  SignIn();
  SaveAsZedRobot();
  EXPECT_TRUE(Editor()->updatingPanel->activeSelf());
  // Enter in the still-focused name field while the upload runs sends nothing more.
  ui::TextInput::Submit();
  // Enter and the button are two ways to save; with the upload still running neither may add a
  // third request to the two expected.
  Editor()->OnUpdateClick();
  ASSERT_TRUE(ClosedAfterAnswers());
  std::vector<testsupport::RecordedRequest> requests = RequestsAfterStart();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/v1/updateuserinfo");
  auto body = nlohmann::json::parse(requests[0].body);
  EXPECT_EQ(body["username"], "Zed");
  EXPECT_EQ(body["avatar_group_id"], "robot");
  // The upload carries the number as a JSON integer, the sign-in below as the string "5"; the two
  // checks must not be made alike.
  EXPECT_EQ(body["avatar_index_id"], 5);
  // The sign-in right after sends the stored profile, robot included.
  EXPECT_EQ(requests[1].path, "/v1/authenticate");
  auto again = nlohmann::json::parse(requests[1].body);
  EXPECT_EQ(again["username"], "Zed");
  EXPECT_EQ(again["avatar_group_id"], "robot");
  EXPECT_EQ(again["avatar_index_id"], "5");
  EXPECT_EQ(Tessil::Common::CommonUserData::Instance()->avatarSprite, "");
  EXPECT_TRUE(gm->mainMenu->gameObject()->activeSelf());
}

TEST_F(ProfileUploadTest, ARefusedUploadKeepsTheLocalSaveAndStillCloses) {
  Boot();
  SignIn();
  // Replaces the 200 reply from SetUp() after the sign-in, so just the upload is refused.
  server.On("POST", "/v1/updateuserinfo", Reply::Json(403, R"({"error":"name taken","errorcode":21})"));
  SaveAsZedRobot();
  ASSERT_TRUE(ClosedAfterAnswers());
  EXPECT_EQ(PlayerProfile::Instance()->username, "Zed");
  EXPECT_EQ(RequestsAfterStart().size(), 1u);  // no sign-in after a refusal
  EXPECT_TRUE(gm->mainMenu->gameObject()->activeSelf());
}

TEST_F(ProfileUploadTest, OfflineTheProfileIsSavedAndNothingIsSent) {
  Boot();
  SignIn();
  // A session exists at this point, so it is the lost connection that keeps the upload from being
  // sent.
  Offline();
  SaveAsZedRobot();
  EXPECT_FALSE(Editor()->updatingPanel->activeSelf());
  EXPECT_TRUE(Closed());
  EXPECT_EQ(RequestsAfterStart().size(), 0u);
  EXPECT_EQ(PlayerProfile::Instance()->username, "Zed");
}

}  // namespace
