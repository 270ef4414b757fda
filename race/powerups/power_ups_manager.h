#pragma once
// PowerUpsManager: the stored power-up counts. Only what the remote configuration calls exists so far.
#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class PowerUpsManager : public Singleton<PowerUpsManager> {
 public:
  // Its own creation step: the base's duplicate check does not run for it.
  void Awake() override;
  // Placeholder: (re)loads every power-up count from storage.
  virtual void UpdateValues();
};
