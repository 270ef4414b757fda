/*
 * One showing of a toast is one routine: the panel's alpha rises from 0 to 1, holds, falls back to
 * 0, and then the component's own object is switched off. `failedToLoadAdRoutine` marks a showing
 * in progress and `fade_` holds its tween; a new showing cancels both before it starts. The dialog
 * has no timing of its own: one call fills it and shows or hides it, and either button closes it.
 */
#include "shell/services/toasts.h"

#include <memory>
#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
}  // namespace

void GameAlert::OnEnable() {
  if (failedToLoadAdText) failedToLoadAdText->SetActive(true);
  // Clears a handle left by a showing that did not reach its own reset.
  failedToLoadAdRoutine.reset();
}

void GameAlert::ShowFailedToLoadAd(const std::string& Message) {
  if (failedToLoadAdRoutine) {
    StopAllRoutines();
    failedToLoadAdRoutine.reset();
  }
  // The old fade would otherwise keep writing the alpha and end the new showing early.
  fade_.Kill(false);
  if (!Message.empty() && alertMessage) alertMessage->text = Message;
  failedToLoadAdRoutine = StartRoutine(ShowFailedToLoadAdRoutine());
}

engine::ui::CanvasGroup* GameAlert::Group() const {
  auto* group = failedToLoadAdText ? failedToLoadAdText->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  if (!group) engine::Console::Warning("Toast: the panel has no canvas group; shown without fading", this);
  return group;
}

engine::Routine GameAlert::ShowFailedToLoadAdRoutine() {
  if (failedToLoadAdText) failedToLoadAdText->SetActive(true);
  engine::ui::CanvasGroup* group = Group();
  if (group) {
    group->SetAlpha(0);
    fade_ = engine::tween::Fade(group, 1, kFadeSeconds);
  }
  // The hold includes the fade-in: of 2 s, 0.5 s is fading and 1.5 s is at full alpha, and the
  // whole showing takes 2.5 s.
  co_await engine::Seconds{HoldSeconds()};

  // Shared with the tween, which may outlive this routine's frame.
  auto done = std::make_shared<bool>(false);
  // Looked up again, since the panel or its group may have gone during the hold.
  group = Group();
  if (group) {
    fade_ = engine::tween::Fade(group, 0, kFadeSeconds).OnComplete([done] { *done = true; });
  } else {
    // Without a group the panel just stays for the length of the fade, so the showing lasts
    // equally long.
    co_await engine::Seconds{kFadeSeconds};
    *done = true;
  }
  while (!*done) co_await engine::NextFrame{};
  failedToLoadAdRoutine.reset();
  gameObject()->SetActive(false);
}

void NoNetworkDialogue::SetDialogue(bool status, const std::string& HeaderText, const std::string& MsgText,
                                    const std::string& BtnText, std::function<void()> OnBtnClickEvent) {
  auto setText = [](const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (!text.empty() && label) label->text = text;
  };
  setText(Header, HeaderText);
  setText(Message, MsgText);
  setText(ButtonText, BtnText);
  gameObject()->SetActive(status);
  // Replaced on each call, even when `status` is false; with an empty function the retry button
  // only closes the dialog.
  OnBtnClick = std::move(OnBtnClickEvent);
}

void NoNetworkDialogue::OnRetryButtonClick() {
  // A copy: the action may set up the dialog again.
  if (auto action = OnBtnClick) action();
  gameObject()->SetActive(false);
}

void NoNetworkDialogue::OnCloseButtonClick() { gameObject()->SetActive(false); }
