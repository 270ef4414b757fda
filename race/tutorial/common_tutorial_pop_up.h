#pragma once
// CommonTutorialPopUp: a paged tutorial pop-up. One button walks the pages forward; pressed on the
// last page it runs the end action (once) and the pop-up hides with its tweens and is destroyed.
// A pop-up without pages closes as soon as it is set up.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/ui/tweenable_screen.h"

namespace engine::ui {
class Text;
}

class CommonTutorialPopUp : public TweenableScreen {
 public:
  std::vector<engine::Ref<engine::GameObject>> screens;
  int currentScreen = -1;
  engine::Ref<engine::ui::Text> buttonText;
  std::string nextText;
  std::string lastText;
  std::function<void()> OnEndAction;

  void SetUI(std::function<void()> endAction = nullptr);
  void ShowScreen(int index);
  void OnButtonClicked() { ShowScreen(currentScreen + 1); }
  void CloseTutorial();
  bool closed() const { return closed_; }

 private:
  bool closed_ = false;
};
