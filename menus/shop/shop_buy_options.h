#pragma once
// ShopBuyOptions: the panel that sells one power-up. Placeholder until the shop's panel is built:
// it keeps what it was opened with and closes by its close button (also Escape).
#include "engine/core/engine.h"
#include "race/data/game_mode.h"
#include "race/powerups/power_up_info.h"

enum class ShopLocation { MainMenuStore = 0, InGameStore = 1, InGameplay = 2, None = 3 };

class ShopBuyOptions : public engine::Component {
 public:
  PowerUpInfo itemInfo;
  ShopLocation fromLocation = ShopLocation::None;
  GameMode gameMode = GameMode::None;

  void UpdateUI(const PowerUpInfo& info, ShopLocation _fromLocation, GameMode _gamemode, bool /*IsRewardedVideoEnabled*/,
                PowerUpType /*_purchasingPower*/) {
    itemInfo = info;
    fromLocation = _fromLocation;
    gameMode = _gamemode;
  }
  void OnCloseBtnClicked() { gameObject()->SetActive(false); }
};
