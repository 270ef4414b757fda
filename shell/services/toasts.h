#pragma once
// The main scene's small overlays: two toasts that fade in, hold and fade out (a general one and
// one for a missing internet connection), and a dialog with a header, a message and a retry button.
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

// The toast for failed ads and short notices ("Opponent not found", "Not enough coins").
class GameAlert : public engine::Component {
 public:
  engine::RoutineHandle failedToLoadAdRoutine;
  engine::Ref<engine::GameObject> failedToLoadAdText;  // the panel; carries the faded canvas group
  engine::Ref<engine::ui::Text> alertMessage;

  void OnEnable() override;
  // An empty message keeps the label's current text.
  void ShowFailedToLoadAd(const std::string& Message);
  engine::Routine ShowFailedToLoadAdRoutine();

 protected:
  virtual float HoldSeconds() const { return 2.f; }

 private:
  // The panel's canvas group; nullptr (logged) when the panel has none.
  engine::ui::CanvasGroup* Group() const;
  engine::tween::Tween fade_;  // the running fade of this showing
};

// The same toast for a missing internet connection, held one second longer.
class NoInternetDialogue : public GameAlert {
 protected:
  float HoldSeconds() const override { return 3.f; }
};

class NoNetworkDialogue : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> Header;
  engine::Ref<engine::ui::Text> Message;
  engine::Ref<engine::ui::Text> ButtonText;
  std::function<void()> OnBtnClick;

  void SetDialogue(bool status, const std::string& HeaderText, const std::string& MsgText, const std::string& BtnText,
                   std::function<void()> OnBtnClickEvent);
  void OnRetryButtonClick();
  void OnCloseButtonClick();
};
