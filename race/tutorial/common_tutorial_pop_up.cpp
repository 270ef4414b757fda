/*
 * Shows a list of pages one at a time and runs an end action when they are used up. SetUI rewinds
 * to before the first page, and the button's steps all pass through ShowScreen, which closes the
 * pop-up once no page follows the current one.
 */
#include "race/tutorial/common_tutorial_pop_up.h"

#include "engine/ui/graphic.h"

void CommonTutorialPopUp::SetUI(std::function<void()> endAction) {
  OnEndAction = std::move(endAction);
  for (auto& page : screens)
    if (engine::GameObject* go = page.get()) go->SetActive(false);
  currentScreen = -1;
  ShowScreen(0);
}

void CommonTutorialPopUp::ShowScreen(int index) {
  if (closed_) return;
  const int count = static_cast<int>(screens.size());
  // Tests the page being left, not index, so callers must pass currentScreen + 1. With 3 pages, a
  // press on page 2 closes; with none, SetUI's first call does.
  if (currentScreen + 1 >= count) {
    CloseTutorial();
    return;
  }
  currentScreen = index;
  if (index > 0)
    if (engine::GameObject* before = screens[static_cast<std::size_t>(index - 1)].get()) before->SetActive(false);
  if (engine::GameObject* page = screens[static_cast<std::size_t>(index)].get()) page->SetActive(true);
  if (engine::ui::Text* label = buttonText.get()) label->text = index == count - 1 ? lastText : nextText;
}

void CommonTutorialPopUp::CloseTutorial() {
  // A second press while the pop-up hides would run the end action again.
  if (closed_) return;
  // Set before the action runs, so an action that calls back into the pop-up finds it closed.
  closed_ = true;
  if (auto action = std::move(OnEndAction)) action();
  OnEndAction = nullptr;
  HideContent(false, true);
}
