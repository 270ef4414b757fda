/*
 * Keeps the power-up counts in the scene's `powerUps` entries, with a map from key to index for
 * lookup. Start or the first lookup, whichever comes first, loads the counts from storage. Lookups
 * hand out pointers into the vector, so a count changed by UpdateCount is seen by each holder of
 * that entry.
 */
#include "race/powerups/power_ups_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"

void PowerUpsManager::Awake() {}

void PowerUpsManager::Start() { EnsureLoaded(); }

void PowerUpsManager::Update() {
  if (resetTime > 0) resetTime = std::max(0.f, resetTime - engine::Time::deltaTime());
}

void PowerUpsManager::EnsureLoaded() {
  if (!loaded_) UpdateValues();
}

void PowerUpsManager::UpdateValues() {
  loaded_ = true;
  for (std::size_t i = 0; i < powerUps.size(); ++i) {
    PowerUpInfo& entry = powerUps[i];
    const int stored = EncryptedPrefs::GetInt(entry.key, getBaseValueCount(entry.key));
    // emplace leaves an existing key alone, so a reload keeps the same index, and a repeated key
    // would resolve to its first entry.
    auto [it, added] = powerUpsDictionary.emplace(entry.key, i);
    powerUps[it->second].currentCount = stored;
    (void)added;
  }
}

int PowerUpsManager::getBaseValueCount(const std::string& keyName) {
  // A negative free amount is none.
  if (keyName == "bullPower") return std::max(Configurations::Instance()->FreeBullPower, 0);
  if (keyName == "hintPower") return std::max(Configurations::Instance()->FreeHintPower, 0);
  return 5;
}

PowerUpInfo* PowerUpsManager::GetPowerUpInfo(const std::string& key) {
  EnsureLoaded();
  auto it = powerUpsDictionary.find(key);
  return it == powerUpsDictionary.end() ? nullptr : &powerUps[it->second];
}

std::map<std::string, PowerUpInfo*> PowerUpsManager::GetPowerUpsDictionary() {
  EnsureLoaded();
  std::map<std::string, PowerUpInfo*> out;
  for (const auto& [key, index] : powerUpsDictionary) out.emplace(key, &powerUps[index]);
  return out;
}

void PowerUpsManager::UpdateCount(const std::string& key, int count, bool updatePrefs) {
  PowerUpInfo* entry = GetPowerUpInfo(key);
  if (!entry) {
    DebugLog::LogWarning("No power-up is called \"" + key + "\"; its count stays as it is");
    return;
  }
  // Summed in 64 bits so it cannot overflow before the clamp: 2 owned and -5 gives 0.
  const std::int64_t sum = std::int64_t{entry->currentCount} + count;
  entry->currentCount = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
  // Without storing, the change lasts only until the next UpdateValues, which overwrites it from
  // storage.
  if (updatePrefs) EncryptedPrefs::SetInt(key, entry->currentCount);
}
