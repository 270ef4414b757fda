#pragma once
// The power-ups a player owns. The names of `PowerUpType`'s members are also the stored keys of
// their counts.
#include <string>

enum class PowerUpType { hintPower = 0, bullPower = 1, freezePower = 2, none = 3 };

// The member's name, which is the stored key of its count.
inline const char* PowerUpKey(PowerUpType type) {
  switch (type) {
    case PowerUpType::hintPower: return "hintPower";
    case PowerUpType::bullPower: return "bullPower";
    case PowerUpType::freezePower: return "freezePower";
    case PowerUpType::none: break;
  }
  return "none";
}

// One power-up entry, as the scene lists it.
struct PowerUpInfo {
  std::string key;         // stored key of the count and the key it is looked up by ("hintPower")
  std::string itemName;    // display name
  PowerUpType powerUpType = PowerUpType::none;
  std::string iconSprite;  // shown by the shop, the purchase dialogues and the daily bonus
  int currentCount = 0;    // never negative
  bool singlePlayerUse = false;
  bool pvpUse = false;
};
