#pragma once
// UIPanelController: the owner of the SDK's own panels. Of those panels only the dialogue exists:
// a header, a body and one button that takes the player home (out of a race or matchmaking, past
// the loading overlay). The other panel requests only make sure a parent is known.
//
// It also keeps the SDK's editable message table, read from the text asset "ConfigMessage.json"
// ({"Items": [{"MessageKey", "MessageBody"}]}; a key given twice keeps the later text).
//
// What the game does about a server error or the way home it hears through the class's events
// (shell/tourney/tourney_events.h); their subscribers belong to one world.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/action_required.h"
#include "sdk/tourney/connector/panel_records.h"
#include "sdk/tourney/connector/replay_data.h"
#include "sdk/tourney/ui/panels.h"
#include "shell/core/mono_singleton.h"

namespace engine::ui {
class RectTransform;
}

namespace Tessil::Tourney::UI {

class SDKDialogue;

class UIPanelController : public Tessil::Common::Utility::MonoSingleton<UIPanelController> {
 public:
  using PanelData = std::map<std::string, std::string>;

  static constexpr const char* kDialogueTemplate = "Tessil/DialoguePanel";
  static constexpr const char* kMessageFile = "ConfigMessage.json";
  static constexpr const char* kServerErrorHeader = "Server Error";
  static constexpr const char* kHomeButton = "Home";

  // A server error is about to be shown: the game hides its loading overlay.
  static engine::Event<> OnServerErrorShown;
  // GoHome has closed the dialogue and told the SDK: the game leaves a race or matchmaking, the
  // loading overlay and the result screen, for the home screen.
  static engine::Event<> OnGoHome;

  std::map<std::string, std::string> EditableMessageData;
  engine::Ref<engine::GameObject> ParentPanel;
  std::string bgSprite;
  std::optional<ScoreData> tempScore;
  engine::Ref<engine::GameObject> tessilCamera;

  // Reads the message table.
  void Awake() override;

  // The dialogue panel shows the data's "Header", "DialogBody" and "Btn1Name" (a dialogue already
  // open shows the newer texts); any other panel only sets the parent when none is set.
  void ShowPanel(Panels panel, Panels previous, const PanelData& data = {}, bool checkUnclaimed = false,
                 bool friendlyCompleted = false);
  void SetParentPanel(engine::GameObject* parent);
  // Hides the loading overlay and shows the server-error dialogue with the text (the transport's
  // default text when it is empty).
  void ErrorFromServerRcvd(int errorCode, const std::string& errorText);
  void OnWatchVideo(const std::string& tourneyId, Panels previous, Connector::ActionRequiredFromUser actionRequired);
  void SetTourneyNoMoneyDialogue(const std::string& status, const std::string& message, const std::string& buttonText,
                                 bool buyButton, bool closeButton, std::function<void()> clickAction,
                                 std::int64_t money, bool fromTourneyPanel);
  void ShowLeaderBoard(const std::string& tourneyId, Panels current);
  void SubmitScore(const std::string& tourneyId, std::int64_t score, std::int64_t subScore,
                   const std::string& displayScore, Panels previous);
  void SubmitDuelScore(const std::string& tourneyId, std::int64_t score, std::int64_t subScore,
                       const std::string& displayScore, std::shared_ptr<Connector::ReplayData> replay);
  void ShowStore(std::int64_t money, const std::string& currency, const std::string& tourneyId, Panels previous);
  // "TessilKorulUI/" + base with the custom theme, else "Theme/" + base.
  std::string ThemePath(const std::string& base) const;
  // Stretches the rectangle over its parent.
  static void SetPanelUI(engine::ui::RectTransform* rect);
  bool IsLandScape() const;
  void CheckFilesInResource() {}

  // The dialogue on screen; null when none is open.
  SDKDialogue* dialogue() const;
  // How often a dialogue was shown (opened, or given newer texts): a wait that started before
  // sees a failure reported.
  std::uint64_t dialoguesShown() const { return dialoguesShown_; }
  // The last panel data handed to ShowPanel.
  const PanelData& lastPanelData() const { return lastPanelData_; }
  // Closes the dialogue and takes the player home: out of a race or matchmaking, past the loading
  // overlay and the result screen, to the home screen; the SDK hears that the player left.
  void GoHome();

 private:
  void ShowDialogue(const PanelData& data);

  engine::Ref<SDKDialogue> dialogue_;
  PanelData lastPanelData_;
  std::uint64_t dialoguesShown_ = 0;
};

}  // namespace Tessil::Tourney::UI
