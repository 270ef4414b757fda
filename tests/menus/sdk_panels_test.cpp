// The SDK's profile panel, player widget and invitation, on the real main scene and the loopback
// service.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/console.h"
#include "engine/net/picture_download.h"
#include "engine/platform/share_sheet.h"
#include "menus/profile/avatar_prefab.h"
#include "menus/profile/update_player_details.h"
#include "sdk/tourney/platform/common_user_data.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/ui/player_details_container.h"
#include "sdk/tourney/ui/sharing.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/debug_log.h"
#include "tests/menus/menus_fixture.h"
#include "tests/support/tiny_png.h"
#include "tests/support/tournament_service.h"

using Tessil::Tourney::UI::PlayerDetailsContainer;
using Tessil::Tourney::UI::UpdatePlayerDetails;
using testsupport::Reply;

namespace {

// Every test starts with a session check already made against its own loopback server and the
// start-up requests waited for, so requests counted later come from the test's own actions.
class SdkPanelsTest : public menustest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    // The port and the authenticate reply are set before Boot, so that the first requests already
    // find this server and an answer.
    engine::ExtensionOf<engine::AppConfig>(*world).Set("service_port", server.port());
    server.On("POST", "/v1/authenticate", Reply::Json(200, testsupport::kSessionReply));
    Boot();
    ASSERT_TRUE(StepUntilAnswered([] { return Tessil::Common::TessilController::Instance()->ChechkForSession(); }));
    AwaitStartRequests(server);
  }
  // Gives null when the prefab cannot be made or has no such component. The third argument and the
  // avatar path are the same for every caller; only the name varies.
  UpdatePlayerDetails* OpenPanel(const std::string& name) {
    engine::GameObject* go = engine::Instantiate("Tessil/UpdatePlayerDetails");
    auto* panel = go ? go->GetComponent<UpdatePlayerDetails>() : nullptr;
    if (panel) panel->SetMetaData(name, "Avatars/human_04", false);
    return panel;
  }
  // Counts the cells that are switched on. childCount alone would also include hidden ones, which
  // stay under the scroll content.
  int ActiveCells(UpdatePlayerDetails* panel) {
    int n = 0;
    for (int i = 0; i < panel->scrollContent->childCount(); ++i)
      n += panel->scrollContent->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  // Searches by type instead of testing a kept pointer, since the pointer a test holds is no
  // longer valid once the panel has been destroyed.
  bool PanelGone() { return engine::FindObjectOfType<UpdatePlayerDetails>(true) == nullptr; }

  // Built with the fixture object, so the port is known by the time SetUp runs, and destroyed only
  // after TearDown has finished.
  testsupport::LoopbackServer server;
};

TEST_F(SdkPanelsTest, ABlankNameCannotBeSent) {
  UpdatePlayerDetails* panel = OpenPanel("   ");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->updateButton->interactable);
  // The count is taken before OnUpdateClick, which is called directly and so gets past the
  // disabled button. This tests the handler's own refusal, not just the button state.
  const std::size_t before = server.requests().size();
  panel->OnUpdateClick();
  // The three spaces are reduced to an empty text, which lets the placeholder with the error
  // message show.
  EXPECT_EQ(panel->nameInput->text(), "");
  EXPECT_EQ(std::string(panel->namePlaceholder->text), UpdatePlayerDetails::kEnterValidName);
  // A few frames give a wrongly started request time to reach the server before the counts are
  // compared.
  Step(3);
  EXPECT_EQ(server.requests().size(), before);
}

TEST_F(SdkPanelsTest, ASmallerGroupHidesTheCellsItDoesNotUse) {
  engine::GameObject* go = engine::Instantiate("Tessil/UpdatePlayerDetails");
  auto* panel = go->GetComponent<UpdatePlayerDetails>();
  // Fixing the group sizes at 10 and 6 keeps the expected counts independent of the avatars the
  // prefab comes with.
  panel->avatarDetails[0].avatars.resize(10);
  panel->avatarDetails[1].avatars.resize(6);
  panel->ChangeTab(0);
  EXPECT_EQ(ActiveCells(panel), 10);
  panel->ChangeTab(1);
  // Cells are reused between groups: going from 10 avatars to 6 leaves ten children, of which four
  // are inactive.
  EXPECT_EQ(panel->scrollContent->childCount(), 10);
  EXPECT_EQ(ActiveCells(panel), 6);
  EXPECT_FALSE(panel->avatarDetails[1].tabButton->interactable);
  EXPECT_TRUE(panel->avatarDetails[0].tabButton->interactable);
  // Choosing a robot stores its group and number with the upload.
  panel->ChangeTab(0);
  // The id runs one ahead of the child index, so the cell at index 2 gives avatar 3.
  panel->scrollContent->GetChild(2)->gameObject()->GetComponent<AvatarPrefab>()->Selected();
  EXPECT_EQ(panel->currentAvatarGroup, AvatarType::robot);
  EXPECT_EQ(panel->selectedAvatarId, 3);
}

TEST_F(SdkPanelsTest, AFailedUploadHidesTheLoadingPanelSaysSoAndKeepsThePanelUsable) {
  // The one-time 500 is used up by the first upload, and the second then gets the standing 200
  // reply.
  server.Once("POST", "/v1/updateuserinfo", Reply::Json(500, R"({"error":"down","errorcode":500})"));
  server.On("POST", "/v1/updateuserinfo", Reply::Json(200, R"({"name":"Zed","status":"updated"})"));
  UpdatePlayerDetails* panel = OpenPanel("Zed");
  panel->OnUpdateClick();
  // Checked before any frame is stepped, so the loading panel must come up within the click
  // itself.
  EXPECT_TRUE(panel->loadingPanel->activeSelf());
  ASSERT_TRUE(StepUntilAnswered([&] { return !panel->loadingPanel->activeSelf(); }));
  EXPECT_EQ(Toast(), UpdatePlayerDetails::kUpdateFailed);
  EXPECT_FALSE(PanelGone());
  EXPECT_TRUE(panel->updateButton->interactable);
  // A second try goes through and closes the panel.
  panel->OnUpdateClick();
  EXPECT_TRUE(StepUntilAnswered([&] { return PanelGone(); }));
}

TEST_F(SdkPanelsTest, OfflineTheUploadIsNotWaitedFor) {
  UpdatePlayerDetails* panel = OpenPanel("Zed");
  // The connection is dropped only after the panel is open. A single frame must then be enough for
  // the failure to show, with no request timeout to sit through.
  Offline();
  panel->OnUpdateClick();
  Step();
  EXPECT_FALSE(panel->loadingPanel->activeSelf());
  EXPECT_EQ(Toast(), UpdatePlayerDetails::kUpdateFailed);
}

TEST_F(SdkPanelsTest, ThePlayerWidgetKeepsItsPictureUnlessADownloadSucceeds) {
  // Reply::Json serves here just to carry the PNG bytes; the content type is overwritten so that
  // the reply is served as an image.
  Reply png = Reply::Json(200, testsupport::TinyPng());
  png.contentType = "image/png";
  server.On("GET", "/a.png", png);
  server.On("GET", "/gone.png", Reply::Json(404, "{}"));
  engine::GameObject* go = engine::Instantiate("Tessil/PlayerDetails");
  auto* widget = go->GetComponent<PlayerDetailsContainer>();
  widget->SetPicture("Bo", "Avatars/human_02");
  EXPECT_EQ(std::string(widget->playerNameText->text), "Bo");

  engine::ConsoleCapture log;
  // The log level is static and outlasts this test, which is why the last line sets it back to
  // None.
  DebugLog::LogLevel = LogLevel::All;
  widget->SetPlayerDetails("Bo", "");
  EXPECT_TRUE(log.Contains("url String is Empty In GetTextureRequest >>>>>>>>"));
  widget->SetPlayerDetails("Bo", server.Url("/gone.png"));
  // The server having seen the request does not mean the widget has handled the 404. The five
  // extra frames let the failure arrive before the old picture is checked.
  StepUntilAnswered([&] { return server.requests().back().target == "/gone.png"; });
  Step(5);
  EXPECT_EQ(std::string(widget->GetProfileImage()->sprite), "Avatars/human_02");
  widget->SetPlayerDetails("Bo", server.Url("/a.png"));
  ASSERT_TRUE(StepUntilAnswered([&] { return std::string(widget->GetProfileImage()->sprite) != "Avatars/human_02"; }));
  // After a successful download the sprite name is a key that PictureDownload can look up, unlike
  // the "Avatars/" path it replaces.
  EXPECT_NE(engine::ExtensionOf<engine::net::PictureDownload>(*world).Find(widget->GetProfileImage()->sprite), nullptr);
  widget->SetScore("4.1s");
  EXPECT_EQ(std::string(widget->PlayerDisplayScore->text), "4.1s");
  DebugLog::LogLevel = LogLevel::None;
}

// A widget shown for another player keeps that player's picture when the earlier player's slower
// download arrives last.
TEST_F(SdkPanelsTest, ThePlayerWidgetShowsOnlyItsLatestPlayersPicture) {
  Reply png = Reply::Json(200, testsupport::TinyPng());
  png.contentType = "image/png";
  // The 300 ms delay makes Ann's picture arrive after Bo's although it is asked for first.
  server.On("GET", "/slow.png", Reply::Late(std::chrono::milliseconds(300), png));
  server.On("GET", "/fast.png", png);
  auto& pictures = engine::ExtensionOf<engine::net::PictureDownload>(*world);
  // The sprite of a URL, once its download (and the widget's, asked for before) is in.
  auto spriteOf = [&](const std::string& path) {
    std::string sprite;
    // An empty sprite stands for no answer yet, and the five-second limit leaves ample room for
    // the 300 ms reply.
    pictures.Fetch(server.Url(path), std::chrono::seconds(5), [&](const std::string& s) { sprite = s; });
    EXPECT_TRUE(StepUntilAnswered([&] { return !sprite.empty(); }));
    Step(2);
    return sprite;
  };
  auto* widget = engine::Instantiate("Tessil/PlayerDetails")->GetComponent<PlayerDetailsContainer>();
  widget->SetPlayerDetails("Ann", server.Url("/slow.png"));
  widget->SetPlayerDetails("Bo", server.Url("/fast.png"));
  // Bo's picture is awaited first and Ann's second, so the widget is checked only once the late
  // picture has had its chance to replace the right one.
  const std::string bo = spriteOf("/fast.png");
  const std::string ann = spriteOf("/slow.png");
  EXPECT_NE(ann, bo);
  EXPECT_EQ(std::string(widget->GetProfileImage()->sprite), bo);
  // A picture given directly wins over a download still under way, and the widget lets go of the
  // downloaded one it showed.
  widget->SetPlayerDetails("Cy", server.Url("/slow.png?cy"));
  widget->SetPicture("Cy", "Avatars/human_03");
  EXPECT_EQ(pictures.Find(bo), nullptr);
  spriteOf("/slow.png?cy");
  EXPECT_EQ(std::string(widget->GetProfileImage()->sprite), "Avatars/human_03");
  // The widget holds the picture it shows until it goes.
  widget->SetPlayerDetails("Di", server.Url("/fast.png?di"));
  ASSERT_TRUE(StepUntilAnswered([&] { return std::string(widget->GetProfileImage()->sprite) != "Avatars/human_03"; }));
  // Copied into a string of its own because the name is looked up again after the widget is gone.
  const std::string di = widget->GetProfileImage()->sprite;
  EXPECT_NE(pictures.Find(di), nullptr);
  engine::Destroy(widget->gameObject());
  // The picture is looked for only after a frame has passed, giving the destruction time to take
  // effect.
  Step();
  EXPECT_EQ(pictures.Find(di), nullptr);
}

TEST_F(SdkPanelsTest, TheInvitationSendsTheMessageTablesTextOrTheBuiltInOneWithTheCode) {
  auto& sheet = engine::ExtensionOf<engine::ShareSheet>(*world);
  Sharing* sharing = Sharing::Instance();
  auto& table = Tessil::Tourney::UI::UIPanelController::Instance()->EditableMessageData;
  const std::string fromTable = table.at("InviteMessageAndroid");
  sharing->ShareCode("123");
  ASSERT_EQ(sheet.journal().size(), 1u);
  EXPECT_EQ(sheet.journal()[0].subject, "Tessil Friendly Invite");
  EXPECT_EQ(sheet.journal()[0].text, fromTable + "123");

  // With the table empty and the first Sharing destroyed, the next Instance() call has to work
  // without the table's text and falls back to the built-in message. The old pointer must not be
  // used from here on.
  table.clear();
  engine::Destroy(sharing->gameObject());
  Step();
  Sharing::Instance()->ShareCode("123");
  ASSERT_EQ(sheet.journal().size(), 2u);
  const std::string& text = sheet.journal()[1].text;
  // rfind with position 0 matches only at the very start, so this is a prefix test. What stands
  // between the prefix and the code part is left unchecked.
  EXPECT_EQ(text.rfind("Your friend has invited you to a Friendly Tournament in ", 0), 0u);
  EXPECT_NE(text.find(". \n Use Code: 123"), std::string::npos);
}

}  // namespace
