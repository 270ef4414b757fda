#pragma once
// Shop: the shop screen. Each opening builds one item per entry of the game manager's catalogue:
// the no-ads offer fills the premiere item, then the power-ups sold for coins (only when
// power-ups count instead of cooling down), the bundles, and the coin packs and free-coins offer,
// each in catalogue order. Closing refreshes what it was opened from (the race's power-up bar,
// the daily challenge, or the home screen); a closed shop destroys its items and forgets where
// it was opened from. It opens the purchase dialogues, which stand on their own canvas.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/store.h"
#include "menus/shop/shop_data.h"
#include "race/powerups/power_up_info.h"
#include "shell/ui/tweenable_screen.h"

namespace engine::ui {
class ContentSizeFitter;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui
class ShopBuyOptions;
class ShopCoinItem;

class Shop : public TweenableScreen {
 public:
  engine::Ref<engine::GameObject> wallet;  // the coin display block
  engine::Ref<engine::GameObject> chestContainer;
  engine::Ref<engine::GameObject> coinContainer;
  engine::Ref<engine::GameObject> powerContainer;
  engine::Ref<engine::GameObject> powerUpTitle;
  engine::Ref<ShopCoinItem> PremiereItem;
  std::string ChestItem;   // templates of the items
  std::string CoinItem;
  std::string powerItem;
  engine::Ref<engine::ui::RectTransform> content;
  engine::Ref<engine::ui::ContentSizeFitter> contentFitter;  // on `content`
  engine::Ref<engine::ui::ScrollRect> scrolRect;
  engine::Ref<ShopBuyOptions> buyOptions;
  engine::Ref<engine::ui::Text> alert;
  engine::Ref<engine::Transform> coinsSrcTarget;
  engine::Ref<engine::Transform> coinsTarget_SinglePlayerGame;
  engine::Ref<engine::Transform> coinsTarget_MultiplayerPlayerGame;
  bool fromGameplay = false;
  bool fromDailyChallenge = false;

  static constexpr const char* kPurchaseDialogue = "PopUps/PurchaseDialogue";
  static constexpr const char* kPowerPurchaseDialogue = "PopUps/PowerPurchaseDialogue";
  static constexpr float kAlertSeconds = 1.5f;

  // Shows the wallet and builds the items from the catalogue in use.
  void OnEnable() override;
  // Destroys the items, closes the buy panel and forgets where the shop was opened from.
  void OnDisable() override;

  // Each marks one origin and clears the other.
  void SetFromGamePlay();
  void SetFromDailyChallenge();
  void ToggleWallet(bool on);
  void PurchaseItem(const PowerUpInfo& info);
  void OnCloseBtnClicked();
  engine::Transform* GetCoinsTarget() const;
  void ShowAlert(bool noCoins, const std::string& txt);
  void ScrollToCoins();
  void ShowPurchaseSuccessDialogue(const engine::services::StorePurchase& product);
  void ShowPurchaseSuccessDialogue(const CoinDetails& entry);
  void ShowPurchaseFailedDialogue(const std::string& message);
  void ShowPowerUpPurchaseDialogue(const PowerUpInfo& info, std::int32_t count);

 private:
  engine::Routine Build(ShopData catalogue);
  engine::Routine Alert(float seconds);
  template <class Dialogue>
  Dialogue* MakeDialogue(const char* name);
  engine::RoutineHandle alertRoutine_;
};
