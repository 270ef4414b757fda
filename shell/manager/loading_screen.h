#pragma once
// LoadingScreen: marks the loading overlay's object; the game manager shows and hides it.
#include "engine/core/engine.h"

class LoadingScreen : public engine::Component {
 public:
  void OnEnable() override;
};
