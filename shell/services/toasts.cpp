#include "shell/services/toasts.h"

// Placeholder bodies: the toasts' behaviour is filled in with their own work.
void GameAlert::OnEnable() {}
void GameAlert::ShowFailedToLoadAd(const std::string& Message) {
  if (!Message.empty() && alertMessage) alertMessage->text = Message;
}
engine::Routine GameAlert::ShowFailedToLoadAdRoutine() { co_return; }

void NoNetworkDialogue::SetDialogue(bool status, const std::string&, const std::string&, const std::string&,
                                    std::function<void()> OnBtnClickEvent) {
  OnBtnClick = std::move(OnBtnClickEvent);
  gameObject()->SetActive(status);
}
void NoNetworkDialogue::OnRetryButtonClick() {}
void NoNetworkDialogue::OnCloseButtonClick() {}
