#pragma once
// CommonTutorialPopUp: a pop-up of tutorial pages. Placeholder until the pages are built: it keeps
// the action to run when its last page is closed.
#include <functional>

#include "engine/core/engine.h"

class CommonTutorialPopUp : public engine::Component {
 public:
  std::function<void()> onLastPageClosed;

  void SetUI(std::function<void()> endAction) { onLastPageClosed = std::move(endAction); }
};
