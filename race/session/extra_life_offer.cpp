#include "race/session/extra_life_offer.h"

#include <algorithm>
#include <climits>

#include "menus/shop/shop.h"
#include "race/session/session_log.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"

namespace {

void LifePurchased(const engine::services::AnalyticsParameter& cost) {
  session_log::Analytics("life_purchased", {{"mode", "torvelin"}, cost, {"gameID", session_log::CurrentGameId()}});
}

}  // namespace

int ExtraLifeOffer::CostAfter(std::int64_t used) {
  const Configurations* config = Configurations::Instance();
  const std::int64_t cost = static_cast<std::int64_t>(config->ExtraLifeCost) + used * config->ExtraLifeDeltaCost;
  // A price is never negative (that would pay the player) and fits the wallet.
  return static_cast<int>(std::clamp<std::int64_t>(cost, 0, INT_MAX));
}

void ExtraLifeOffer::OnExtraLifeBuyClicked() {
  if (!offerOpen_) return;
  const int price = GetExtraLifeCost();
  CurrencyManager* wallet = CurrencyManager::Instance();
  if (wallet->coins < price) {
    // The dialog and its countdown go on behind the shop.
    if (GameManager* gm = GameManager::Existing()) gm->ShowShop(true, false, false);
    return;
  }
  wallet->ReduceCoins(price, true);
  LifePurchased({"cost", price});
  ExtraLifeBought();
}

void ExtraLifeOffer::OnExtraLifeRWClicked() {
  // One ad per offer: a second request would turn the first one's answer into a decline.
  if (!offerOpen_ || adPending_) return;
  adPending_ = true;
  engine::Ref<ExtraLifeOffer> self = this;
  AdMediationHelper::Instance()->CheckRewarded(kRewardedLocation, [self](bool status) {
    if (ExtraLifeOffer* offer = self.get()) offer->RewardedComplete(status);
  });
}

void ExtraLifeOffer::RewardedComplete(bool Status) {
  adPending_ = false;
  if (!offerOpen_) return;  // the offer was answered or ended meanwhile
  if (!Status) {
    ExtraLifeSkipped();
    return;
  }
  LifePurchased({"cost", "RewardedVideo"});
  ExtraLifeBought();
}

void ExtraLifeOffer::OnExtraLifeSkipClicked() { ExtraLifeSkipped(); }

void ExtraLifeOffer::ExtraLifeBought() {
  if (!offerOpen_) return;
  offerOpen_ = false;
  extraLifeBought = true;
  ++extraLifeUsed;
  if (keepsCount_) StoreCount(extraLifeUsed);
}

void ExtraLifeOffer::ExtraLifeSkipped() {
  if (!offerOpen_) return;
  offerOpen_ = false;
  extraLifeSkipped = true;
  if (keepsCount_) StoreCount(0);
  if (GameManager* gm = GameManager::Existing())
    if (Shop* s = gm->shop.get(); s && s->gameObject()->activeInHierarchy()) s->OnCloseBtnClicked();
}

void ExtraLifeOffer::KeepCountForTheRun(bool newRun) {
  keepsCount_ = true;
  extraLifeUsed = EncryptedPrefs::GetInt(kExtraLivesKey, 0);
  // A run left while its offer was open never declined it: its price stays with that run.
  if (newRun && extraLifeUsed != 0) {
    extraLifeUsed = 0;
    StoreCount(0);
  }
}

void ExtraLifeOffer::Open() {
  extraLifeBought = false;
  extraLifeSkipped = false;
  offerOpen_ = true;
  adPending_ = false;
  if (engine::GameObject* popup = extraLivesPopup.get()) popup->SetActive(true);
}

void ExtraLifeOffer::Hide() {
  if (engine::GameObject* popup = extraLivesPopup.get()) popup->SetActive(false);
}

void ExtraLifeOffer::Close() {
  offerOpen_ = false;
  if (engine::GameObject* popup = extraLivesPopup.get(); popup && popup->activeSelf()) popup->SetActive(false);
}

void ExtraLifeOffer::StoreCount(int count) {
  EncryptedPrefs::SetInt(kExtraLivesKey, count);
  EncryptedPrefs::Save();
}
