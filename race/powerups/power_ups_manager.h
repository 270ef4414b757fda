#pragma once
// PowerUpsManager: the one owner of the power-up counts. The scene lists the entries; their counts
// come from the tamper-guarded stored values (the remote free amount while nothing is stored) and
// every change with storing goes back there.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "race/powerups/power_up_info.h"
#include "shell/core/singleton.h"

class PowerUpsManager : public Singleton<PowerUpsManager> {
 public:
  std::vector<PowerUpInfo> powerUps;  // set by the scene, one entry per key; not resized once loaded
  // Seconds left before the buy panel offers a power-up for a rewarded ad again; counts down to 0.
  float resetTime = 0;

  // Its own creation step: the base's duplicate check does not run for it.
  void Awake() override;
  // Loads the counts (unless something asked for them already).
  void Start() override;
  void Update() override;
  // (Re)loads every count from storage; entries keep their identity, only counts change.
  virtual void UpdateValues();
  // The free amount of a key while nothing is stored: "bullPower" and "hintPower" from the remote
  // configuration, 5 for any other key.
  static int getBaseValueCount(const std::string& keyName);
  // Adds `count` (negative to spend), held at 0 and within an int; stored when `updatePrefs`.
  // A key no entry has changes nothing (logged).
  void UpdateCount(const std::string& key, int count, bool updatePrefs = true);
  // The entry of a key; null for a key no entry has.
  PowerUpInfo* GetPowerUpInfo(const std::string& key);
  // Every entry by its key; the entries are those of `powerUps`.
  std::map<std::string, PowerUpInfo*> GetPowerUpsDictionary();

 private:
  void EnsureLoaded();
  std::map<std::string, std::size_t> powerUpsDictionary;  // key -> index into powerUps
  bool loaded_ = false;
};
