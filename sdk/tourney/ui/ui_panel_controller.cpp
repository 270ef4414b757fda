/*
 * Routes panel requests to the SDK's dialogue and announces server errors and the way home through
 * two static events. Requests such as ErrorFromServerRcvd and ShowLeaderBoard end in ShowPanel,
 * which records their data and, for DialoguePanel, has ShowDialogue create or refill the dialogue.
 * The dialogue's button leads back to GoHome, which destroys it. Awake loads the message table
 * that the sharing code reads its invitation from.
 */
#include "sdk/tourney/ui/ui_panel_controller.h"

#include <vector>

#include "engine/json/json.h"
#include "engine/platform/assets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/platform/tessil_sdk_params.h"
#include "sdk/tourney/transport/tessil_exception.h"
#include "sdk/tourney/ui/sdk_dialogue.h"
#include "shell/core/debug_log.h"

namespace Tessil::Tourney::UI {

using Tessil::Common::Utility::TessilSDKParams;
using Tessil::Common::Utility::ThemeType;

engine::Event<> UIPanelController::OnServerErrorShown;
engine::Event<> UIPanelController::OnGoHome;

namespace {

// Initialising this constant registers the hooks that empty both static events at teardown;
// without them, handlers from one world would still be called in the next.
const bool g_resetRegistered = [] {
  engine::AddTeardownHook(&UIPanelController::OnServerErrorShown, [] { UIPanelController::OnServerErrorShown.Clear(); });
  engine::AddTeardownHook(&UIPanelController::OnGoHome, [] { UIPanelController::OnGoHome.Clear(); });
  return true;
}();

struct MessageTable {
  std::vector<MsgData> Items;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("Items", self.Items);
  }
};

// A missing key reads as empty text, so a caller may leave out any of the dialogue's three
// entries.
std::string Value(const UIPanelController::PanelData& data, const char* key) {
  auto it = data.find(key);
  return it == data.end() ? std::string() : it->second;
}

}  // namespace

void UIPanelController::Awake() {
  // A missing or unreadable file leaves the table empty, so readers need a fallback of their own
  // for a key they do not find.
  EditableMessageData.clear();
  const std::optional<std::string> text = engine::Assets::ReadText(kMessageFile);
  if (!text) {
    DebugLog::LogWarning("The Data File Does not exist.");
  } else {
    MessageTable table;
    std::string error;
    if (engine::json::TryParse(*text, table, error)) {
      for (const MsgData& item : table.Items) EditableMessageData[item.MessageKey] = item.MessageBody;
    } else {
      DebugLog::LogError("Exception in Parsing : " + error);
    }
  }
  // Without parameters, or with an empty sprite name in them, bgSprite keeps its value.
  if (const TessilSDKParams* params = TessilSDKParams::Instance(); params && !params->KorulParameters.bgSprite.empty())
    bgSprite = params->KorulParameters.bgSprite;
}

void UIPanelController::SetParentPanel(engine::GameObject* parent) { ParentPanel = parent; }

void UIPanelController::ShowPanel(Panels panel, Panels, const PanelData& data, bool, bool) {
  // A parent set earlier through SetParentPanel wins; the parameters' object is a fallback.
  if (!ParentPanel)
    if (TessilSDKParams* params = TessilSDKParams::Instance()) ParentPanel = params->gameObject();
  // Recorded for every panel, including those that open nothing, so a call without data empties
  // the previous record.
  lastPanelData_ = data;
  if (panel == Panels::DialoguePanel) ShowDialogue(data);
}

void UIPanelController::ShowDialogue(const PanelData& data) {
  SDKDialogue* shown = dialogue_.get();
  // An open dialogue is reused, so a second error replaces the first one's texts instead of
  // stacking another panel.
  if (!shown) {
    engine::GameObject* go = engine::Instantiate(kDialogueTemplate);
    shown = go ? go->GetComponent<SDKDialogue>() : nullptr;
    if (!shown) {
      DebugLog::LogError(std::string("No dialogue panel in \"") + kDialogueTemplate + "\"");
      // An instance without the SDKDialogue component is destroyed, or each failed attempt would
      // leave a stray object behind.
      if (go) engine::Destroy(go);
      return;
    }
    dialogue_ = shown;
  }
  shown->gameObject()->SetActive(true);
  shown->SetUI(Value(data, "Header"), Value(data, "DialogBody"), Value(data, "Btn1Name"));
  // Reached only after the texts are set; a failed creation returns earlier and is not counted.
  ++dialoguesShown_;
}

SDKDialogue* UIPanelController::dialogue() const {
  return dialogue_.get();
}

void UIPanelController::ErrorFromServerRcvd(int, const std::string& errorText) {
  // Raised before the dialogue opens, so subscribers can clear the screen for it first.
  OnServerErrorShown.Invoke();
  const PanelData data{{"Header", kServerErrorHeader},
                       {"DialogBody", errorText.empty() ? Tessil::Server::TessilException::DefaultMessage : errorText},
                       {"Btn1Name", kHomeButton}};
  ShowPanel(Panels::DialoguePanel, Panels::None, data, false, false);
}

void UIPanelController::GoHome() {
  // The dialogue goes and its reference is cleared before either event runs. A handler that
  // reports a new error then gets a fresh dialogue rather than one being destroyed.
  if (SDKDialogue* shown = dialogue()) engine::Destroy(shown->gameObject());
  dialogue_ = nullptr;
  Connector::KorulSDKEvent::Instance()->FireOnBackToLobby();
  OnGoHome.Invoke();
}

void UIPanelController::OnWatchVideo(const std::string&, Panels previous, Connector::ActionRequiredFromUser) {
  ShowPanel(Panels::None, previous);
}

void UIPanelController::SetTourneyNoMoneyDialogue(const std::string&, const std::string&, const std::string&, bool,
                                                  bool, std::function<void()>, std::int64_t, bool fromTourneyPanel) {
  if (!fromTourneyPanel) ShowPanel(Panels::None, Panels::None);
}

void UIPanelController::ShowLeaderBoard(const std::string& tourneyId, Panels current) {
  // No leaderboard opens from this call; the id can be read back through lastPanelData().
  ShowPanel(Panels::LeaderBoardPanel, current, {{"lbid", tourneyId}});
}

void UIPanelController::SubmitScore(const std::string& tourneyId, std::int64_t score, std::int64_t,
                                    const std::string& displayScore, Panels previous) {
  // Replaces a score kept earlier, with 0 as the sub-score and no replay.
  tempScore.emplace(tourneyId, score, displayScore, 0, nullptr);
  ShowPanel(Panels::ResultPanel, previous);
}

void UIPanelController::SubmitDuelScore(const std::string& tourneyId, std::int64_t score, std::int64_t subScore,
                                        const std::string& displayScore,
                                        std::shared_ptr<Connector::ReplayData> replay) {
  // Unlike SubmitScore, this keeps the caller's sub-score and takes over its share of the replay.
  tempScore.emplace(tourneyId, score, displayScore, subScore, std::move(replay));
  ShowPanel(Panels::DuelResultPanel, Panels::None, {{"tourneyid", tourneyId}});
}

void UIPanelController::ShowStore(std::int64_t, const std::string& currency, const std::string&, Panels previous) {
  ShowPanel(Panels::None, previous);
  DebugLog::Log("ShowStore : " + Connector::UserDataContainer::Instance()->GetCurrencyName(currency));
}

std::string UIPanelController::ThemePath(const std::string& base) const {
  const TessilSDKParams* params = TessilSDKParams::Instance();
  // Without parameters the standard theme applies, so "Icon" becomes "Theme/Icon".
  const bool custom = params && params->ActiveTheme == ThemeType::CustomTheme;
  return (custom ? "TessilKorulUI/" : "Theme/") + base;
}

void UIPanelController::SetPanelUI(engine::ui::RectTransform* rect) {
  if (!rect) return;
  // With the anchors on the parent's opposite corners, a size delta of zero makes the rectangle
  // exactly as large as the parent.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({0, 0});
  rect->SetLocalScale({1, 1, 1});
}

bool UIPanelController::IsLandScape() const {
  return engine::ui::Screen::orientation() == engine::ui::ScreenOrientation::LandscapeLeft;
}

}  // namespace Tessil::Tourney::UI
