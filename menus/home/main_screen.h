#pragma once
// MainScreen: the home screen. Only what the remote configuration calls exists so far.
#include "engine/core/engine.h"

class MainScreen : public engine::Component {
 public:
  // Placeholder: orders, labels and shows the home mode buttons from the configuration.
  virtual void UpdateButtonsConfig();
};
