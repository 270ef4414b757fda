/*
 * Shows the month's star targets with their coins and pays each target reached once per month.
 * Enabling the panel fills the labels, subscribes to the screen's MonthChanged and runs a first
 * check; each later redraw asks for another. A check waits a moment, reads the star total and pays
 * whatever has no stored flag yet.
 */
#include "menus/dailychallenge/daily_challenge_reward_container.h"

#include "engine/platform/stored_settings.h"
#include "engine/ui/graphic.h"
#include "menus/coins/reward_buttons.h"
#include "menus/dailychallenge/calender_manager.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "shell/core/currency_manager.h"
#include "shell/manager/game_manager.h"

DailyChallengeMainScreen* DailyChallengeRewardContainer::Screen() const {
  if (auto* screen = GetComponentInParent<DailyChallengeMainScreen>()) return screen;
  return DailyChallengeMainScreen::Existing();
}

void DailyChallengeRewardContainer::OnEnable() {
  const GameManager* gm = GameManager::Existing();
  const engine::Ref<engine::ui::Text>* targets[] = {&_target1, &_target2, &_target3};
  const engine::Ref<engine::ui::Text>* rewards[] = {&_reward1, &_reward2, &_reward3};
  for (std::size_t i = 0; i < 3; ++i) {
    // A row with no entry in the list, or with no game manager, is blanked.
    const bool known = gm && i < gm->dcCalendarRewards.rewards.size();
    const DCCalendarRewardInfo info = known ? gm->dcCalendarRewards.rewards[i] : DCCalendarRewardInfo{};
    reward_buttons::SetText(*targets[i], known ? std::to_string(info.target) + " stars" : "");
    reward_buttons::SetText(*rewards[i], known ? std::to_string(info.coin) : "");
  }
  if (DailyChallengeMainScreen* screen = Screen()) {
    // Remembered so that OnDisable unsubscribes from this same screen, even if Screen() would find
    // another one by then.
    subscribed_ = screen;
    monthChanged_ = screen->MonthChanged.Add(this, [this] { CheckRewards(); });
  }
  // The month on show when the screen opens counts as well.
  CheckRewards();
}

void DailyChallengeRewardContainer::OnDisable() {
  if (DailyChallengeMainScreen* screen = subscribed_.get()) screen->MonthChanged.Remove(monthChanged_);
  subscribed_ = nullptr;
  monthChanged_ = 0;
  settling_ = false;  // its routine stopped with the panel
}

std::string DailyChallengeRewardContainer::RewardKey(const std::string& activeMonth, int index) {
  // Index 1 of a month text M gives "M-reward-1". The stored flags hang on this format and on the
  // order of the rewards list: changing either makes paid rewards look unpaid.
  return activeMonth + "-reward-" + std::to_string(index);
}

void DailyChallengeRewardContainer::CheckRewards() {
  // A check still settling reads the month shown when it settles: one is enough.
  if (!isActiveAndEnabled() || settling_) return;
  StartRoutine(RewardCheck());
}

engine::Routine DailyChallengeRewardContainer::RewardCheck() {
  settling_ = true;
  co_await engine::Seconds{kSettleSeconds};
  // Cleared before the total is read, so a redraw during the payments below can start a new check;
  // the stored flags keep the two from paying the same reward.
  settling_ = false;
  DailyChallengeMainScreen* screen = Screen();
  const GameManager* gm = GameManager::Existing();
  CalenderManager* calendar = screen ? screen->calManager.get() : nullptr;
  if (!screen || !gm || !calendar) co_return;
  const int stars = screen->TotalStarCount();
  const std::string month = calendar->getActiveMonth();
  // A copy, because the loop suspends between payments and the game manager's list could change
  // meanwhile.
  const std::vector<DCCalendarRewardInfo> rewards = gm->dcCalendarRewards.rewards;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // With targets 10, 30 and 60, a total of 35 pays the first two, kPaySeconds apart. Skipping
    // instead of stopping means the list need not be sorted.
    if (stars < rewards[i].target) continue;
    const std::string key = RewardKey(month, static_cast<int>(i));
    if (dailychallenge::IsTrueText(engine::PlayerPrefs::GetString(key, "false"))) continue;
    // The flag first, so the wallet's save writes both at once and a second check finds it set.
    engine::PlayerPrefs::SetString(key, "true");
    CurrencyManager::Instance()->AddCoins(reward_buttons::WalletAmount(rewards[i].coin), true);
    engine::PlayerPrefs::Save();
    reward_buttons::FlyCoins(coinsTarget.get(), coinsSrc.get());
    co_await engine::Seconds{kPaySeconds};
  }
}
