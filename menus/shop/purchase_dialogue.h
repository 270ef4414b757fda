#pragma once
// The purchase dialogues, each on its own canvas above the screens, made by the shop for one
// result and destroyed when closed. PurchaseDialogue shows a granted store purchase (its name,
// coins and power-up icons, which come in one by one), coins earned with a rewarded ad, or a
// failure with its message; closing the success view flies the coins to the shop's coin target
// first. PowerPurchaseDialogue confirms power-ups bought with coins. The goods are stored before
// a dialogue opens, so closing or losing one loses nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/store.h"
#include "menus/shop/shop_data.h"
#include "race/powerups/power_up_info.h"
#include "shell/ui/tweenable_screen.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class FitInsideParent;

// One granted power-up: its icon and count.
class PurchasedItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> iconImage;
  engine::Ref<engine::ui::Text> countText;

  // The count is hidden when it is 0.
  void SetData(const std::string& picture, std::int32_t count);
};

class PurchaseDialogue : public TweenableScreen {
 public:
  engine::Ref<engine::GameObject> purchaseSuccessDialogue;
  engine::Ref<engine::GameObject> purchaseFailedDialogue;
  std::string purchasedItemPrefab;
  engine::Ref<engine::Transform> powerItemsContent;  // its parent is the block shown or hidden
  engine::Ref<engine::ui::Text> packageNameText;
  engine::Ref<engine::GameObject> coinsContainer;
  engine::Ref<engine::ui::Text> coinsText;
  std::string noAdsSprite;
  engine::Ref<engine::ui::Image> mainIcon;
  engine::Ref<engine::ui::Button> successOkButton;
  engine::Ref<engine::ui::Text> purchaseFailedText;
  engine::Ref<engine::Transform> coinsSrcTarget;
  engine::Ref<FitInsideParent> fitter;
  bool IsNoAd = false;
  std::vector<engine::Ref<engine::ui::RectTransform>> purchasedItemRects;

  static constexpr const char* kNoAdsTitle = "Removed Ads";
  static constexpr const char* kPurchaseToken = "t5qhzn";
  static constexpr float kIconStep = 0.15f;
  static constexpr float kIconSeconds = 0.25f;
  static constexpr float kIconStartScale = 2.5f;
  static constexpr float kCoinFlySeconds = 0.55f;

  void SetPurchaseSuccess(const engine::services::StorePurchase& product);
  void SetPurchaseSuccess(const CoinDetails& coinDet);
  void SetPurchase(const PowerUpDetails& entry);
  void SetPurchaseFailed(const std::string& message);
  void AddPurchasedItem(const std::string& picture, std::int32_t count);
  // The success view's OK button (also Escape).
  void OnPurchaseSuccesClosed();
  void OnCloseBtnClicked();

 private:
  void ShowSuccess();
  void ShowPowers(const std::vector<GamePower>& powers);
  void ReportPurchase(const std::string& type, const std::string& item);
  engine::Routine IconAnimation();
  engine::Routine SuccessClosed();
  bool closing_ = false;
};

class PowerPurchaseDialogue : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Image> icon;

  void UpdateUI(const PowerUpInfo& info, std::int32_t count);
  void OnCloseBtnClicked();
};
