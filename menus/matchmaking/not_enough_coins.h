#pragma once
// NotEnoughCoins: a small pop-up with the price of a duel. Both its buttons put it away.
#include "engine/core/engine.h"
#include "shell/ui/tweenable_screen.h"

namespace engine::ui {
class Text;
}

class NotEnoughCoins : public TweenableScreen {
 public:
  engine::Ref<engine::ui::Text> descText;
  bool InGameplay = false;  // a scene setting; nothing reads it

  void SetDuelCoins(int coins);
  // Both hide the pop-up with its reverse tweens and destroy it.
  void OpenShop();
  void OnCloseBtnClicked();
};
