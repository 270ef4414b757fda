/*
 * Builds the shop's object trees in code: the shop screen, the power-up buying panel, the cooldown
 * pop-up, the purchase dialogues and the item templates. Each builder lays out boxes, pictures and
 * labels, stores pointers to them in a component from the menus, and sends button clicks to that
 * component, which fills in names, prices and counts later. The shop and the dialogues know their
 * item templates only by string key, so RegisterShopTemplates must run before any of those items
 * is instantiated. BuildShop also creates its own copy of the buying panel, and the same builder
 * makes the in-game variant. The screens and pop-ups placed under a given parent start inactive
 * and have to be shown by their owner.
 */
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "menus/coins/coins_text.h"
#include "menus/shop/purchase_dialogue.h"
#include "menus/shop/purchase_rewards_manager.h"
#include "menus/shop/shop.h"
#include "menus/shop/shop_buy_options.h"
#include "menus/shop/shop_items.h"
#include "menus/shop/skip_cool_down_pop_up.h"
#include "shell/ui/layout_components.h"
#include "shell/ui/screen_tweens.h"

namespace app {

using builders::Box;
using builders::FullRect;
using builders::ImageButton;
using builders::Label;
using builders::Picture;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::World;
namespace ui = engine::ui;

namespace {

// Black at 60 percent. Shared by PopUpPanel, the purchase dialogue and the cooldown pop-up, so
// they all dim what lies behind them equally.
constexpr engine::Color kBackdrop{0, 0, 0, 0.6f};
constexpr int kDialogueSortingOrder = 10;  // above the screens, below the toasts and the coin effect

// An unchecked cast: pass only objects that were created with a RectTransform.
ui::RectTransform* Rect(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }

// A button of a fixed size with a caption of its own (a picture button when `sprite` is set).
template <class Owner, class Fn>
ui::Button* CaptionButton(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                          const std::string& caption, Owner* owner, Fn onClick, float fontSize = 44) {
  ui::Button* b = ImageButton(w, name, parent, pos, size);
  // The handler is moved into the button's listener list. The owner goes with it, and the handlers
  // passed in this code capture that same owner as a plain pointer.
  b->onClick.Add(owner, std::move(onClick));
  // Leaves a margin of 10 on each side: a 400 x 120 button gets a 380 x 100 caption.
  Label(w, "Text", b->transform(), caption, {}, {size.x - 20, size.y - 20}, fontSize);
  return b;
}

// A backdrop that takes the taps, with a panel that scales in and out.
GameObject* PopUpPanel(World& w, GameObject* root, Vector2 size) {
  // The full-size image on the root is what takes the taps outside the panel. The panel becomes a
  // child, so it draws on top.
  root->AddComponent<ui::Image>()->color = kBackdrop;
  GameObject* panel = Box(w, "Panel", root->transform(), {}, size);
  panel->AddComponent<ui::Image>();
  auto* scale = panel->AddComponent<TweenScale>();
  // BuildPurchaseDialogue sets the same duration and offset by hand on its two panels; change them
  // there too to keep the pop-ups alike.
  scale->animationDuration = 0.25f;
  scale->offset = -0.3f;
  return panel;
}

// A root canvas over the screens, as the purchase dialogues stand on.
GameObject* DialogueRoot(World& w, const std::string& name) {
  // The dialogue stands on a canvas with no parent, so it needs its own scaler and the same 1080 x
  // 1920 units as the screens. Without the raycaster its buttons would get no taps.
  GameObject* go = w.CreateObject<ui::RectTransform>(name);
  auto* canvas = go->AddComponent<ui::Canvas>();
  canvas->sortingOrder = kDialogueSortingOrder;
  auto* scaler = go->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->screenMatchMode = ui::ScreenMatchMode::Expand;  // the whole laid-out portrait shows on any screen
  go->AddComponent<ui::GraphicRaycaster>();
  return go;
}

// A coin picture and an amount beside it.
ui::Text* CoinAmount(World& w, Transform* parent, Vector2 pos, float width, ui::Image** icon = nullptr) {
  // Coin at the left edge, amount in the rest of the width. For x -110 and width 260, the coin's
  // centre is at -110 - 130 + 30 = -210 and the label, 200 wide, is centred at -80. The amount is
  // added after the coin, so it is the parent's last child on return; BuildChestItem relies on
  // that.
  ui::Image* coin = Picture(w, "Coin", parent, {pos.x - width / 2 + 30, pos.y}, {56, 56}, kCoinSprite);
  // The picture is handed out only on request; callers that need just the amount leave the
  // argument out.
  if (icon) *icon = coin;
  return Label(w, "Amount", parent, "0", {pos.x + 30, pos.y}, {width - 60, 64}, 40);
}

// ---- the shop's items

GameObject* BuildCoinItem(World& w) {
  // The whole card is the button. No click handler is added here: the item gets both the button
  // and a StorePurchaseButton on the same object.
  ui::Button* b = ImageButton(w, "CoinItem", nullptr, {}, {470, 250}, "card_panel");
  GameObject* go = b->gameObject();
  go->AddComponent<ui::CanvasGroup>();
  auto* item = go->AddComponent<ShopCoinItem>();
  Transform* t = go->transform();
  item->button = b;
  // The cast is unchecked and holds only as long as ImageButton uses an Image as its target
  // graphic.
  item->BG = static_cast<ui::Image*>(b->targetGraphic.get());
  item->purchaseButton = go->AddComponent<StorePurchaseButton>();
  item->NameText = Label(w, "Name", t, "", {-65, 85}, {300, 56}, 34);
  item->CoinImage = Picture(w, "Picture", t, {-130, -5}, {110, 110}, kCoinSprite);
  item->CoinText = Label(w, "Coins", t, "", {70, -5}, {250, 70}, 48);
  item->PriceText = Label(w, "Price", t, "", {0, -88}, {420, 56}, 36);
  // Lies exactly over the price, so only one of the two may show at a time. The price is the
  // default.
  item->FreeText = Label(w, "Free", t, "Free", {0, -88}, {420, 56}, 36);
  item->FreeText->gameObject()->SetActive(false);
  GameObject* best = Box(w, "BestBuy", t, {160, 95}, {130, 44});
  best->AddComponent<ui::Image>()->color = {0.95f, 0.55f, 0.2f, 1};
  Label(w, "Text", best->transform(), "Best buy", {}, {124, 40}, 22);
  // Hidden until the item is marked as the best buy; the badge's caption goes with it.
  best->SetActive(false);
  item->BestBuy = best;
  return go;
}

GameObject* BuildChestItem(World& w) {
  GameObject* go = Box(w, "ChestItem", nullptr, {}, {960, 230});
  // Unlike the coin card, the chest card is not a button itself; only its Buy button starts a
  // purchase.
  go->AddComponent<ui::Image>();
  go->AddComponent<ui::CanvasGroup>();
  auto* item = go->AddComponent<ShopChestItem>();
  Transform* t = go->transform();
  item->IconImage = Picture(w, "Picture", t, {-380, 0}, {160, 160}, "Shop/chest_starter");
  item->ItemName = Label(w, "Name", t, "", {-60, 70}, {440, 60}, 40);
  CoinAmount(w, t, {-110, 0}, 260);
  // Fetches the amount label that CoinAmount has just added as the last child. Adding another
  // child between these two lines would make this pick up the wrong object.
  item->coinsText = t->GetChild(t->childCount() - 1)->gameObject()->GetComponent<ui::Text>();
  GameObject* cells = Box(w, "Powers", t, {-60, -70}, {440, 80});
  auto* row = cells->AddComponent<ui::HorizontalLayoutGroup>();
  row->spacing = 10;
  row->childAlignment = ui::TextAnchor::MiddleCenter;
  // Icons keep their own size instead of stretching. With 120-wide cells and gaps of 10, three
  // take 380 of the 440 units; a fourth would need 510 and stick out.
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  item->itemsContainer = cells->transform();
  // Must match the key under which RegisterShopTemplates registers BuildBundlePower.
  item->itemPrefab = "Shop/BundlePower";
  ui::Button* buy = ImageButton(w, "Buy", t, {330, 0}, {250, 120});
  GameObject* store = buy->gameObject();
  auto* purchase = store->AddComponent<StorePurchaseButton>();
  item->purchaseButton = purchase;
  // The item keeps the whole button object, so hiding it also hides the price, which is its child.
  item->button = store;
  item->priceText = Label(w, "Price", store->transform(), "", {}, {230, 100}, 40);
  return go;
}

// One power-up of a bundle: its icon (first child) and count (second).
GameObject* BuildBundlePower(World& w) {
  GameObject* go = Box(w, "BundlePower", nullptr, {}, {120, 80});
  // No component here holds pointers to the icon and count, so their child order is the only
  // contract with the code that fills them. Put any new child after these two.
  Picture(w, "Icon", go->transform(), {-28, 0}, {60, 60}, kHintIcon);
  Label(w, "Count", go->transform(), "", {32, 0}, {60, 56}, 32);
  return go;
}

GameObject* BuildPowerItem(World& w) {
  ui::Button* b = ImageButton(w, "PowerItem", nullptr, {}, {220, 240}, "card_panel");
  GameObject* go = b->gameObject();
  go->AddComponent<ui::CanvasGroup>();
  auto* item = go->AddComponent<ShopPowerUpItem>();
  // Power-ups are paid for with coins, so the click goes straight to the item; there is no
  // StorePurchaseButton here.
  b->onClick.Add(item, [item] { item->OnBuy(); });
  Transform* t = go->transform();
  item->IconImage = Picture(w, "Icon", t, {0, 40}, {120, 120}, kHintIcon);
  ui::Image* coin = nullptr;
  // Returns the price label and, through the last argument, the coin picture, so the item can
  // change both.
  item->ItemPrice = CoinAmount(w, t, {0, -75}, 200, &coin);
  item->CoinImage = coin;
  return go;
}

GameObject* BuildPurchasedItem(World& w) {
  GameObject* go = Box(w, "PurchasedItem", nullptr, {}, {190, 120});
  go->AddComponent<ui::CanvasGroup>();
  // The component holds the icon and count directly, so unlike a bundle cell the child order does
  // not matter here.
  auto* item = go->AddComponent<PurchasedItem>();
  item->iconImage = Picture(w, "Icon", go->transform(), {-40, 0}, {100, 100}, kHintIcon);
  item->countText = Label(w, "Count", go->transform(), "", {55, 0}, {80, 56}, 40);
  return go;
}

// ---- the purchase dialogues

GameObject* BuildPurchaseDialogue(World& w) {
  GameObject* root = DialogueRoot(w, "PurchaseDialogue");
  auto* dialogue = root->AddComponent<PurchaseDialogue>();
  // The backdrop goes on the root by hand instead of through PopUpPanel, because two panels share
  // it: success and failure.
  root->AddComponent<ui::Image>()->color = kBackdrop;

  GameObject* success = Box(w, "SuccessPanel", root->transform(), {}, {860, 1100});
  success->AddComponent<ui::Image>();
  auto* scale = success->AddComponent<TweenScale>();
  scale->animationDuration = 0.25f;
  scale->offset = -0.3f;
  Transform* s = success->transform();
  Label(w, "Title", s, "Purchase complete", {0, 460}, {800, 80}, 52);
  dialogue->mainIcon = Picture(w, "Picture", s, {0, 250}, {240, 240}, kCoinSprite);
  dialogue->packageNameText = Label(w, "Name", s, "", {0, 90}, {800, 70}, 48);
  GameObject* coins = Box(w, "Coins", s, {0, 0}, {420, 80});
  ui::Image* coin = nullptr;
  dialogue->coinsText = CoinAmount(w, coins->transform(), {}, 420, &coin);
  // Holds both coin and amount, so a package without coins can hide the pair in one step.
  dialogue->coinsContainer = coins;
  // The coin picture's own transform is kept, so moving the coins row moves this point with it.
  dialogue->coinsSrcTarget = coin->transform();
  GameObject* powers = Box(w, "Powers", s, {0, -150}, {800, 150});
  // The row fills the Powers box and centres whatever is put in it; the purchased items are added
  // here at run time from the template named below.
  GameObject* powerRow = FullRect(w, "Items", powers->transform());
  auto* row = powerRow->AddComponent<ui::HorizontalLayoutGroup>();
  row->spacing = 20;
  row->childAlignment = ui::TextAnchor::MiddleCenter;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  dialogue->powerItemsContent = powerRow->transform();
  dialogue->purchasedItemPrefab = "Shop/PurchasedItem";
  // Escape is the OK button too.
  dialogue->successOkButton = CaptionButton(w, "Close", s, {0, -430}, {400, 120}, "OK", dialogue,
                                            [dialogue] { dialogue->OnPurchaseSuccesClosed(); });
  // This panel stays active while the failure panel is hidden at the end, so a new dialogue shows
  // success unless it is told otherwise.
  dialogue->purchaseSuccessDialogue = success;
  dialogue->noAdsSprite = "Shop/no_ads";
  auto* fit = root->AddComponent<FitInsideParent>();
  // The root canvas is the space to fit into, and the success panel is both the content and the
  // height to fit. The failure panel, 700 high against 1100, is not handed to the fitter.
  fit->parent = Rect(root);
  fit->content = Rect(success);
  fit->requiredHeigRect = Rect(success);
  dialogue->fitter = fit;

  GameObject* failed = Box(w, "FailedPanel", root->transform(), {}, {860, 700});
  failed->AddComponent<ui::Image>();
  // Reuses the variable for the second panel's tween; the success panel's tween is already set up
  // by now.
  scale = failed->AddComponent<TweenScale>();
  scale->animationDuration = 0.25f;
  scale->offset = -0.3f;
  Transform* f = failed->transform();
  Label(w, "Title", f, "Purchase failed", {0, 250}, {800, 80}, 52);
  dialogue->purchaseFailedText = Label(w, "Message", f, "", {0, 40}, {800, 240}, 32);
  // Calls a different handler from the OK button of the success panel, so closing after a failure
  // can be treated separately.
  CaptionButton(w, "Close", f, {0, -230}, {400, 120}, "Close", dialogue, [dialogue] { dialogue->OnCloseBtnClicked(); });
  dialogue->purchaseFailedDialogue = failed;
  failed->SetActive(false);
  return root;
}

GameObject* BuildPowerPurchaseDialogue(World& w) {
  GameObject* root = DialogueRoot(w, "PowerPurchaseDialogue");
  auto* dialogue = root->AddComponent<PowerPurchaseDialogue>();
  // There is only one outcome to show, so the common backdrop and panel helper is enough here.
  GameObject* panel = PopUpPanel(w, root, {760, 700});
  Transform* p = panel->transform();
  Label(w, "Title", p, "Purchase complete", {0, 250}, {700, 80}, 52);
  dialogue->icon = Picture(w, "Icon", p, {0, 60}, {200, 200}, kHintIcon);
  dialogue->titleText = Label(w, "Name", p, "", {0, -100}, {700, 80}, 44);
  // The object is named Close although its caption is OK, as in the dialogue above, where that
  // button also serves Escape. Change the caption freely but keep the name.
  CaptionButton(w, "Close", p, {0, -240}, {360, 120}, "OK", dialogue, [dialogue] { dialogue->OnCloseBtnClicked(); });
  return root;
}

// ---- the shop screen

// Premiere: the no-ads offer, a store item of the scene (hidden until the catalogue has one).
ShopCoinItem* BuildPremiereItem(World& w, Transform* parent) {
  // Uses the coin packs' component but is built straight into the shop, not from a template.
  // FreeText and BestBuy are not set here, while PremierData, the bonus badge, is.
  ui::Button* b = ImageButton(w, "NoAds", parent, {}, {960, 170}, "card_panel");
  GameObject* go = b->gameObject();
  // The shop's column controls its children's heights, so the height comes from this element and
  // not from the 170 in the button's size.
  go->AddComponent<ui::LayoutElement>()->preferredHeight = 170;
  go->AddComponent<ui::CanvasGroup>();
  auto* item = go->AddComponent<ShopCoinItem>();
  Transform* t = go->transform();
  item->button = b;
  item->BG = static_cast<ui::Image*>(b->targetGraphic.get());
  item->purchaseButton = go->AddComponent<StorePurchaseButton>();
  item->CoinImage = Picture(w, "Picture", t, {-380, 0}, {130, 130}, "Shop/no_ads");
  item->NameText = Label(w, "Name", t, "No Ads", {-150, 30}, {300, 60}, 44);
  Label(w, "Caption", t, "No ads between races", {-120, -35}, {380, 50}, 28);
  GameObject* badge = Box(w, "Bonus", t, {200, 0}, {220, 80});
  item->CoinText = CoinAmount(w, badge->transform(), {}, 220);
  // The bonus coins start hidden as a group; an offer that includes coins has to show the badge.
  badge->SetActive(false);
  item->PremierData = badge;
  item->PriceText = Label(w, "Price", t, "", {390, 0}, {160, 60}, 36);
  // An inactive child takes no room in the column, so without this offer the next section moves up
  // to the top.
  go->SetActive(false);
  return item;
}

// A section of the scrolled content sized by its layout.
template <class Group>
GameObject* Section(World& w, const std::string& name, Transform* content) {
  // The height of 0 is only a start: the section's group reports how much its items need, and the
  // content column gives it that height.
  GameObject* go = Box(w, name, content, {}, {960, 0});
  auto* group = go->AddComponent<Group>();
  // The branch must be decided at compile time, because a grid's spacing is a Vector2 and would
  // not compile with the assignments inside. BuildShop sets the grid's spacing itself.
  if constexpr (std::is_base_of_v<ui::HorizontalOrVerticalLayoutGroup, Group>) {
    group->spacing = 16;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
  }
  group->childAlignment = ui::TextAnchor::UpperCenter;
  // Starts hidden, so an empty section leaves no gap; it has to be shown once it has items.
  go->SetActive(false);
  return go;
}

}  // namespace

Shop* BuildShop(World& w, Transform* canvas) {
  GameObject* root = FullRect(w, "Shop", canvas);
  auto* shop = root->AddComponent<Shop>();
  GameObject* panel = PopUpPanel(w, root, {1040, 1840});
  Transform* p = panel->transform();
  Label(w, "Title", p, "Shop", {-260, 840}, {400, 100}, 64);
  GameObject* wallet = Box(w, "Wallet", p, {260, 840}, {320, 100});
  ui::Image* walletCoin = nullptr;
  wallet->AddComponent<CoinsText>()->coinsText = CoinAmount(w, wallet->transform(), {}, 320, &walletCoin);
  shop->wallet = wallet;
  // Coins can start from or land on the wallet's coin picture, so the transform is taken from it
  // and not from the wallet box.
  shop->coinsSrcTarget = walletCoin->transform();
  // Where bought coins land when the shop stands over a game: the game screen's corner.
  shop->coinsTarget_SinglePlayerGame = Box(w, "EndlessCoinsTarget", p, {400, 880}, {0, 0})->transform();
  // Both targets are boxes of zero size that draw nothing and only mark a position. They are
  // separate, so either can be moved without the other.
  shop->coinsTarget_MultiplayerPlayerGame = Box(w, "RaceCoinsTarget", p, {400, 880}, {0, 0})->transform();

  GameObject* view = Box(w, "Scroll", p, {0, 0}, {1000, 1560});
  auto* viewImage = view->AddComponent<ui::Image>();
  viewImage->color = {0, 0, 0, 0};  // takes the drags between the items
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  shop->scrolRect = scroll;
  GameObject* contentGo = Box(w, "Content", view->transform(), {}, {1000, 0});
  ui::RectTransform* content = Rect(contentGo);
  // Anchored and pivoted at the top centre, the content grows downwards as items are added, and
  // position 0 shows the top of the list.
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  auto* column = contentGo->AddComponent<ui::VerticalLayoutGroup>();
  column->spacing = 16;
  // Heights travel upwards: each section reports its preferred height, this column adds them with
  // gaps of 16, and the fitter below writes the sum into the content, which sets how far the view
  // scrolls. The offer and the power-up title alone give 170 + 16 + 70 = 256. Without height
  // control the sections would keep their starting height of 0.
  column->childControlHeight = true;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  column->childAlignment = ui::TextAnchor::UpperCenter;
  auto* fitter = contentGo->AddComponent<ui::ContentSizeFitter>();
  fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content;
  shop->content = content;
  shop->contentFitter = fitter;
  Transform* c = contentGo->transform();

  // The column follows child order, so the order of the calls from here on is the order on screen:
  // offer, power-ups, chests, coin packs.
  shop->PremiereItem = BuildPremiereItem(w, c);
  ui::Text* powerTitle = Label(w, "PowerUpsTitle", c, "Power-ups", {}, {960, 70}, 48);
  powerTitle->gameObject()->AddComponent<ui::LayoutElement>()->preferredHeight = 70;
  // The title is a child of the column, not of the power-up section, so the two must be shown and
  // hidden together.
  powerTitle->gameObject()->SetActive(false);
  shop->powerUpTitle = powerTitle->gameObject();
  shop->powerContainer = Section<ui::HorizontalLayoutGroup>(w, "PowerUps", c);
  shop->chestContainer = Section<ui::VerticalLayoutGroup>(w, "Chests", c);
  GameObject* coins = Section<ui::GridLayoutGroup>(w, "CoinPacks", c);
  auto* grid = coins->GetComponent<ui::GridLayoutGroup>();
  // Two cards and one gap fill the section's width exactly: 2 * 470 + 20 = 960. Change the card
  // size in BuildCoinItem together with this.
  grid->cellSize = Vector2{470, 250};
  grid->spacing = Vector2{20, 16};
  grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  shop->coinContainer = coins;
  // These three keys must match the ones in RegisterShopTemplates; a rename has to be made in both
  // places.
  shop->ChestItem = "Shop/ChestItem";
  shop->CoinItem = "Shop/CoinItem";
  shop->powerItem = "Shop/PowerItem";

  // A child of the panel and not of the scrolled content, so the message stays in view wherever
  // the list stands.
  ui::Text* alert = Label(w, "Alert", p, "", {0, -760}, {900, 60}, 36);
  alert->gameObject()->SetActive(false);
  shop->alert = alert;
  CaptionButton(w, "CoinsButton", p, {-260, -850}, {460, 110}, "Coins", shop, [shop] { shop->ScrollToCoins(); });
  CaptionButton(w, "Close", p, {260, -850}, {460, 110}, "Close", shop, [shop] { shop->OnCloseBtnClicked(); });

  // Added to the root after the shop's panel, so it opens on top of it. The false selects the
  // variant with a quantity.
  shop->buyOptions = BuildBuyPowerUpPanel(w, root->transform(), false);
  root->SetActive(false);
  return shop;
}

ShopBuyOptions* BuildBuyPowerUpPanel(World& w, Transform* parent, bool inGame) {
  GameObject* root = FullRect(w, "BuyPowerUps", parent);
  auto* buy = root->AddComponent<ShopBuyOptions>();
  // The two variants differ in height because the quantity rows take more room than the ad button.
  GameObject* panel = PopUpPanel(w, root, {900, inGame ? 1000.f : 1200.f});
  Transform* p = panel->transform();
  // Top down; the game's panel sells one and offers one for an ad, the shop's a quantity.
  const float top = inGame ? 400 : 500;
  Label(w, "Title", p, inGame ? "Out of this power-up" : "Buy power-ups", {0, top}, {800, 80}, 52);
  buy->icon = Picture(w, "Icon", p, {0, top - 170}, {180, 180}, kHintIcon);
  // A running height, moved down after each row. In the shop: owned 170, quantity 40, price -90,
  // buy -230, close -370. In the game: price 70, buy -70, ad -210, close -350. A new row must
  // lower it too, or the rows below will overlap.
  float y = top - 330;
  if (!inGame) {
    // These four fields are set only in the shop's variant, and the ad fields below only in the
    // game's. ShopBuyOptions must not use the ones its variant lacks.
    buy->inventoryCount = Label(w, "Owned", p, "You have: ", {0, y}, {600, 60}, 36);
    y -= 130;
    buy->decreaseBtn = CaptionButton(w, "Decrease", p, {-220, y}, {130, 120}, "-", buy, [buy] { buy->Decrease(); }, 64);
    buy->addCountText = Label(w, "Quantity", p, "1", {0, y}, {240, 100}, 56);
    buy->IncreaseBtn = CaptionButton(w, "Increase", p, {220, y}, {130, 120}, "+", buy, [buy] { buy->Increase(); }, 64);
    y -= 130;
  }
  GameObject* price = Box(w, "Price", p, {0, y}, {380, 80});
  buy->priceText = CoinAmount(w, price->transform(), {}, 380);
  y -= 140;
  buy->buyBtn = CaptionButton(w, "Buy", p, {0, y}, {500, 120}, "Buy", buy, [buy] { buy->OnBuyBtnClicked(); });
  buy->buyBtnSrcTransform = buy->buyBtn->transform();
  // Placed on the root, not on the panel, so the panel's scaling in and out does not move the
  // target.
  buy->coinsTargetTransform = Box(w, "CoinsTarget", root->transform(), {400, 880}, {0, 0})->transform();
  if (inGame) {
    y -= 140;
    // Set before the button is made, because the button takes its first sprite from the normal
    // one.
    buy->RVadBtnNormalSprite = "button_green";
    buy->RVadBtnNotAvailableSprite = "tab_normal";
    ui::Button* ad = ImageButton(w, "GetOne", p, {0, y}, {500, 120}, buy->RVadBtnNormalSprite);
    ad->onClick.Add(buy, [buy] { buy->OnGetOneWithRVAdClicked(); });
    // Built by hand and not with CaptionButton, because the caption sits 30 to the right to
    // balance the ad badge on the left.
    buy->RVadBtnText = Label(w, "Text", ad->transform(), "Get 1", {30, 0}, {360, 100}, 40);
    builders::AdBadge(w, ad->transform(), {-150, 0}, 64);
    buy->getWithRVAdBtn = ad;
  }
  y -= 140;
  buy->closeBtn = CaptionButton(w, "Close", p, {0, y}, {500, 120}, "Close", buy, [buy] { buy->OnCloseBtnClicked(); });
  root->SetActive(false);
  return buy;
}

SkipCoolDownPopUp* BuildSkipCooldownPopUp(World& w, Transform* parent) {
  GameObject* root = FullRect(w, "SkipCooldown", parent);
  // Built without PopUpPanel, so this panel appears at once, with no scale tween.
  root->AddComponent<ui::Image>()->color = kBackdrop;
  // Its own layer: above the tutorial's overlay while the tutorial runs (outside it, it gives it up).
  auto* layer = root->AddComponent<ui::Canvas>();
  // Without this the nested canvas would ignore its own sorting order and draw at its parent's. A
  // nested canvas also needs a raycaster of its own, added below, for its buttons to get taps.
  layer->overrideSorting = true;
  layer->sortingOrder = 3;
  root->AddComponent<ui::GraphicRaycaster>();
  auto* popup = root->AddComponent<SkipCoolDownPopUp>();
  GameObject* panel = Box(w, "Panel", root->transform(), {}, {900, 1000});
  panel->AddComponent<ui::Image>();
  Transform* p = panel->transform();
  Label(w, "Title", p, "Skip the cooldown?", {0, 400}, {800, 80}, 52);
  popup->mainIcon = Picture(w, "Icon", p, {0, 230}, {180, 180}, kHintIcon);
  // The texts here are placeholders; the pop-up component has to write the countdown, race time
  // and cost when it opens.
  popup->timerText = Label(w, "Countdown", p, "0s", {0, 70}, {300, 100}, 72);
  popup->GameTimer = Label(w, "RaceTime", p, "", {0, -40}, {400, 60}, 36);
  GameObject* price = Box(w, "Cost", p, {0, -150}, {380, 80});
  popup->costText = CoinAmount(w, price->transform(), {}, 380);
  popup->skipButton =
      CaptionButton(w, "Skip", p, {0, -290}, {500, 120}, "Skip", popup, [popup] { popup->OnSkipBtnClicked(); });
  CaptionButton(w, "Close", p, {0, -420}, {500, 120}, "Close", popup, [popup] { popup->OnCloseBtnClicked(); });
  // Hidden last, once the component has all its references; the caller shows it when needed.
  root->SetActive(false);
  return popup;
}

PurchaseRewardsManager* BuildPurchaseRewardsManager(World& w) {
  // A plain object without a RectTransform, given no parent here: it has no visuals and only
  // carries the component.
  return w.CreateObject("PurchaseRewardsManager")->AddComponent<PurchaseRewardsManager>();
}

void RegisterShopTemplates(World& world) {
  // Five keys are literals repeated elsewhere: the coin, chest and power items in BuildShop, the
  // bundle cell in BuildChestItem and the purchased item in BuildPurchaseDialogue. The two
  // dialogue keys are constants of Shop.
  world.RegisterTemplate("Shop/CoinItem", [](World& w) { return BuildCoinItem(w); });
  world.RegisterTemplate("Shop/ChestItem", [](World& w) { return BuildChestItem(w); });
  world.RegisterTemplate("Shop/BundlePower", [](World& w) { return BuildBundlePower(w); });
  world.RegisterTemplate("Shop/PowerItem", [](World& w) { return BuildPowerItem(w); });
  world.RegisterTemplate("Shop/PurchasedItem", [](World& w) { return BuildPurchasedItem(w); });
  world.RegisterTemplate(Shop::kPurchaseDialogue, [](World& w) { return BuildPurchaseDialogue(w); });
  world.RegisterTemplate(Shop::kPowerPurchaseDialogue, [](World& w) { return BuildPowerPurchaseDialogue(w); });
}

}  // namespace app
