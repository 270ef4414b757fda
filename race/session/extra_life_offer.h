#pragma once
// ExtraLifeOffer: the extra-life offer of a game, beside its GamePlay on the game-play object.
// When the last life is lost the game opens it: the dialog shows and waits for one answer, a
// purchase for coins (too few coins open the shop behind the dialog, and the countdown goes on), a
// rewarded ad that succeeds, or a decline (an ad that fails, the dialog's countdown, "No thanks").
// It is answered once: a purchase, an ad's answer or a decline that arrives after it was answered,
// or after the game ended and closed it, changes nothing.
//
// Each life taken raises the price of the next. An endless run keeps its count in the stored
// value "SPextralives" until a decline ends the run, so a run left during its offer goes on at its
// price; a new run starts at the base price.
#include <cstdint>

#include "engine/core/engine.h"

class ExtraLifeOffer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> extraLivesPopup;  // the dialog, inactive until the offer opens
  std::int32_t extraLifeUsed = 0;                   // lives taken in this game (or endless run)
  bool extraLifeBought = false;
  bool extraLifeSkipped = false;

  static constexpr const char* kExtraLivesKey = "SPextralives";
  static constexpr const char* kRewardedLocation = "ExtraLife_Torvelin";

  // The price of a life after `used` were taken: the remote base price plus a step per life,
  // never negative and within the wallet's range.
  static int CostAfter(std::int64_t used);
  int GetExtraLifeCost() const { return CostAfter(extraLifeUsed); }
  void OnExtraLifeBuyClicked();
  void OnExtraLifeRWClicked();
  void RewardedComplete(bool Status);
  void OnExtraLifeSkipClicked();
  void ExtraLifeBought();
  void ExtraLifeSkipped();

  // An endless run's count is stored with the run; `newRun` drops one a left run kept.
  void KeepCountForTheRun(bool newRun);
  // Shows the dialog, to wait for its answer.
  void Open();
  // Hides the dialog once a life was taken.
  void Hide();
  // The game has ended: the offer closes, answered or not.
  void Close();

  bool extraLifeOfferOpen() const { return offerOpen_; }
  bool rewardedAdPending() const { return adPending_; }

 private:
  void StoreCount(int count);

  bool keepsCount_ = false;  // an endless run's count is stored
  bool offerOpen_ = false;   // the dialog waits for its answer
  bool adPending_ = false;   // its rewarded ad was asked for and has not answered
};
