#pragma once
// ShopBuyOptions: the panel that sells one power-up for coins. In the shop the player picks a
// quantity (1 or more) and the power-up is stored; in a race or the daily challenge it sells one,
// also offers one for a rewarded ad (unless the power-up manager's ad cooldown runs, which it
// counts down on the ad button), and the bought power-up is used at once. Too few coins: in a
// game the shop opens over the panel; in the shop the failure dialogue says so. A power-up the
// catalogue does not price is not for sale.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "race/data/game_mode.h"
#include "race/powerups/power_up_info.h"
#include "shell/ui/tweenable_screen.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// Where a power-up is bought; the names are sent as analytics texts.
enum class ShopLocation { MainMenuStore = 0, InGameStore = 1, InGameplay = 2, None = 3 };
const char* ShopLocationName(ShopLocation location);

class ShopBuyOptions : public TweenableScreen {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Text> inventoryCount;
  engine::Ref<engine::ui::Text> addCountText;
  engine::Ref<engine::ui::Button> decreaseBtn;
  engine::Ref<engine::ui::Button> IncreaseBtn;
  engine::Ref<engine::GameObject> notEnoughCoinsPopup;  // may be absent
  engine::Ref<engine::ui::Button> buyBtn;
  engine::Ref<engine::ui::Button> closeBtn;
  engine::Ref<engine::Transform> buyBtnSrcTransform;
  engine::Ref<engine::Transform> coinsTargetTransform;
  engine::Ref<engine::ui::Text> RVadBtnText;
  engine::Ref<engine::ui::Button> getWithRVAdBtn;
  std::string RVadBtnNormalSprite;
  std::string RVadBtnNotAvailableSprite;

  std::int32_t count = 1;
  std::string originalText;  // the inventory label's text as built
  ShopLocation fromLocation = ShopLocation::None;
  PowerUpInfo itemInfo;
  bool timerRunning = false;
  float timer = 0;
  GameMode gameMode = GameMode::None;

  static constexpr const char* kRewardedLocation = "gameplay_powerup";
  static constexpr const char* kNotEnoughCoins = "Not enough coins";
  static constexpr const char* kNoMoneyMessage = "You don't have sufficient money to buy this power";
  static constexpr const char* kNotForSale = "Not for sale";
  static constexpr const char* kPurchaseToken = "w3xkrv";
  static constexpr float kUseDelay = 2.f;
  static constexpr float kCloseToUse = 0.25f;

  // Takes the inventory label's text as it was built.
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void UpdateUI(const PowerUpInfo& info, ShopLocation _fromLocation, GameMode _gamemode, bool IsRewardedVideoEnabled,
                PowerUpType _purchasingPower);
  void Increase();
  void Decrease();
  void OnBuyBtnClicked();
  void OnGetOneWithRVAdClicked();
  void OnCloseBtnClicked();

  // The catalogue's coin price of one.
  int UnitPrice() const;

 private:
  void ShowQuantity();
  void SetAdButton(bool available);
  engine::Routine InGamePurchase(std::int64_t total);
  bool adPending_ = false;
};
