/*
 * Runs a repeating cycle of rewards. Start loads the table, restores the stored position and
 * launches CheckForReward, which polls and moves the panel between ready (ActivateReward) and
 * waiting (DeactivateReward). Both claim paths call Grant and then FinishClaim, in that order,
 * because Grant pays the day at nextRewardIndex and FinishClaim moves that index on. While
 * claiming_ is set, the check leaves the state alone, so the index cannot change under a pending
 * ad. Whether a reward is due is worked out from the stored claim time, not from the countdown
 * timer.
 */
#include "menus/dailybonus/daily_bonus.h"

#include <cmath>
#include <cstdint>
#include <set>

#include "engine/json/json.h"
#include "engine/platform/stored_settings.h"
#include "engine/platform/wall_clock.h"
#include "engine/services/analytics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/coins/reward_buttons.h"
#include "race/powerups/power_ups_manager.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"

using engine::PlayerPrefs;

namespace {

engine::WallClock& Clock() { return engine::CurrentExtension<engine::WallClock>(); }

// Rounding down keeps the stored second from lying ahead of the clock reading it was taken from.
std::string NowText() {
  return engine::WallClock::FormatUnixSeconds(static_cast<std::int64_t>(std::floor(Clock().UnixSeconds())));
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

std::string SpriteOf(const engine::Ref<engine::ui::Image>& image) {
  const engine::ui::Image* i = image.get();
  return i ? i->sprite : std::string();
}

void SetSprite(const engine::Ref<engine::ui::Image>& image, const std::string& sprite) {
  if (engine::ui::Image* i = image.get()) i->sprite = sprite;
}

}  // namespace

// ---------------------------------------------------------------- start-up

void DailyBonus::OnEnable() {
  engine::services::Get<engine::services::IAnalytics>().LogEvent(
      "screens", {{"name", "daily_reward"}, {"reward_avaliable", isRewardReady ? "True" : "False"}});
}

void DailyBonus::Start() {
  // Has to come first: the stored index is checked against this table's size, and the cards are
  // filled from it.
  LoadBonusData();
  nextRewardDelay = Configurations::Instance()->DailyBonusDelay;

  firstTimeClaimed = PlayerPrefs::GetInt(kFirstTimeClaimedKey, 0) != 0;
  if (!firstTimeClaimed) PlayerPrefs::SetInt(kFirstTimeClaimedKey, 0);

  const int stored = PlayerPrefs::GetInt(kNextRewardIndexKey, 0);
  // The stored index may belong to a longer table: index 6 with a table of 5 days starts again at
  // 0, as does a negative one.
  nextRewardIndex = stored >= 0 && static_cast<std::size_t>(stored) < bonusData.bonus.size() ? stored : 0;
  if (engine::ui::Button* b = claimRewardButton.get()) b->onClick.Add(this, [this] { OnClaimButtonClicked(); });
  if (engine::ui::Button* b = doubleClaimRewardButton.get()) b->onClick.Add(this, [this] { OnClickDoubleReward(); });
  // Gives SecondsSinceClaim a readable time. Until the first claim is made, CheckForReward does
  // not consult it.
  if (PlayerPrefs::GetString(kClaimDateTimeKey).empty()) PlayerPrefs::SetString(kClaimDateTimeKey, NowText());

  // Must precede the reward check, whose first pass copies the icon and amount of the current card
  // into the reward row.
  FillCards();

  StopAllRoutines();
  StartRoutine(CheckForReward());

  // With a stored index of 3, cards 0, 1 and 2 are marked.
  for (int i = 0; i < nextRewardIndex; ++i)
    if (DailyBonusItem* card = Card(i)) card->SetClaimed();

  // Waiting since before this start: the countdown goes on with what is left of the delay.
  if (PlayerPrefs::GetInt(kRewardClaimedKey, 0) == 1) {
    // The first pass of the check has already set currentElapsedTime, and would have cleared the
    // setting tested above had the reward been due. With a delay of 86400 s and 80000 s elapsed,
    // 6400 s are left to count.
    if (BonusRewardTimer* t = timer.get()) {
      t->Initialize(Clock().Now(), BonusRewardTimer::TimeSpan(nextRewardDelay - currentElapsedTime));
      t->StartTimer();
    }
  }
}

void DailyBonus::LoadBonusData() {
  const std::string& remote = Configurations::Instance()->DailyBonusData;
  std::string error;
  DailyBonusData table;
  bool read = engine::json::TryParse(remote, table, error);
  if (!read) {
    DebugLog::Log("Exception in Parsing : " + error);
  } else if (table.bonus.empty() || table.bonus.size() > kMaxDays) {
    DebugLog::LogWarning("The daily bonus table has " + std::to_string(table.bonus.size()) + " days (1 to " +
                         std::to_string(kMaxDays) + " are taken); the built-in table is used");
    read = false;
  }
  if (!read) {
    // Starts from an empty table, so that no days of the rejected one remain.
    table = DailyBonusData{};
    // A failure here is only logged; FillCards and both claim handlers return early on an empty
    // table.
    if (!engine::json::TryParse(Configurations::Instance()->DefaultText(kRemoteKey), table, error))
      DebugLog::LogError("Exception in Parsing : " + error);
  }
  bonusData = std::move(table);
  FitTableToScene();
}

// Edits bonusData in place, so what is dropped here is neither shown nor granted. It has to run
// before FillCards, which takes the last remaining day for the weekly card.
void DailyBonus::FitTableToScene() {
  std::vector<::bonus>& days = bonusData.bonus;
  PowerUpsManager* powerUps = PowerUpsManager::Instance();
  std::set<std::string> unknown;
  for (std::size_t i = 0; i < days.size(); ++i) {
    ::bonus& day = days[i];
    const std::string which = "Daily bonus day " + std::to_string(i + 1);
    if (day.coins < 0) {
      DebugLog::LogWarning(which + ": negative coins are read as none");
      day.coins = 0;
    }
    std::erase_if(day.powerups, [&](::powerups& p) {
      if (!powerUps->GetPowerUpInfo(p.name)) {
        // The set spans all days, so a name that recurs is logged once.
        if (unknown.insert(p.name).second)
          DebugLog::LogWarning("Daily bonus: no power-up is called \"" + p.name + "\"; it is left out");
        return true;
      }
      if (p.count < 0) {
        DebugLog::LogWarning(which + ": a negative count of " + p.name + " is read as none");
        p.count = 0;
      }
      return false;
    });
  }
  const std::size_t cards = dailyBonusItemsList.size();
  // With no cards at all the table keeps its full length, and claims still work through the whole
  // cycle.
  if (cards == 0 || days.size() == cards) return;
  if (days.size() < cards) {
    DebugLog::LogWarning("The daily bonus table has " + std::to_string(days.size()) + " days for " +
                         std::to_string(cards) + " cards; the cards past the last day stay empty");
  } else {
    DebugLog::LogWarning("The daily bonus table has " + std::to_string(days.size()) + " days for " +
                         std::to_string(cards) + " cards; the days past the last card are left out");
    // This shortens the cycle itself: 10 days on 7 cards leave 7, after which the index wraps to
    // the first day.
    days.resize(cards);
  }
}

void DailyBonus::FillCards() {
  const std::vector<::bonus>& days = bonusData.bonus;
  if (days.empty()) return;
  PowerUpsManager* powerUps = PowerUpsManager::Instance();
  auto iconOf = [powerUps](const std::string& name) {
    const PowerUpInfo* info = powerUps->GetPowerUpInfo(name);
    return info ? info->iconSprite : std::string();
  };
  for (std::size_t i = 0; i < dailyBonusItemsList.size() && i < days.size(); ++i) {
    DailyBonusItem* card = dailyBonusItemsList[i].get();
    if (!card) continue;
    const std::string dayName = "Day " + std::to_string(days[i].day);
    reward_buttons::SetText(card->dayText, dayName);
    reward_buttons::SetText(card->frameText, dayName);
    if (card->weeklyBonusReward) {
      // The weekly card lists the rewards of the cycle's last day, coins first.
      const ::bonus& last = days.back();
      const auto& slots = card->bonusRewardList;
      // Zero coins leave the amount the slot already has.
      if (!slots.empty() && slots[0] && last.coins != 0) slots[0]->amount = last.coins;
      // Slot 0 is reserved for coins even when there are none. Power-up counts of 2, 0 and 1 fill
      // slot 1 with 2 and slot 2 with 1, as a zero count takes no slot.
      std::size_t next = 1;
      for (const ::powerups& p : last.powerups) {
        if (p.count == 0) continue;
        if (next >= slots.size()) break;
        if (DailyBonusItem* slot = slots[next++].get()) {
          slot->amount = p.count;
          SetSprite(slot->rewardIcon, iconOf(p.name));
        }
      }
      continue;
    }
    // A power-up outranks coins, and a later power-up an earlier one.
    if (days[i].coins != 0) card->amount = days[i].coins;
    // Only the display is reduced to one reward: a day with 100 coins and 2 of a power-up shows 2,
    // yet Grant pays both.
    for (const ::powerups& p : days[i].powerups) {
      if (p.count == 0) continue;
      card->amount = p.count;
      SetSprite(card->rewardIcon, iconOf(p.name));
    }
  }
}

// ---------------------------------------------------------------- the reward state

engine::Routine DailyBonus::CheckForReward() {
  for (;;) {
    // A claim under way (its ad may be showing) settles the state itself.
    if (!claiming_) {
      // Before the first claim no delay applies. This branch calls ActivateReward again on every
      // pass, so that method must stay harmless when repeated.
      if (!firstTimeClaimed) {
        ActivateReward();
      } else if (!isRewardReady) {
        currentElapsedTime = SecondsSinceClaim();
        if (currentElapsedTime >= nextRewardDelay) {
          // The index wrapped to 0 at the previous claim, but the cards keep their claimed marks
          // until the next reward is due. All locks go back on before ActivateReward takes off the
          // first card's lock.
          if (nextRewardIndex == 0) {
            // A new cycle begins.
            for (const auto& ref : dailyBonusItemsList) {
              if (DailyBonusItem* card = ref.get()) {
                card->SetUnClaimed();
                SetActive(card->lockIcon, true);
              }
            }
          }
          ActivateReward();
        } else {
          DeactivateReward();
        }
      }
    }
    co_await engine::Seconds{checkForRewardDelay};
  }
}

double DailyBonus::SecondsSinceClaim() const {
  const std::string stored = PlayerPrefs::GetString(kClaimDateTimeKey);
  const auto claimed = engine::WallClock::ParseUnixSeconds(stored);
  if (!claimed) {
    DebugLog::LogWarning("The stored daily bonus claim time does not read; the next reward is due");
    // Exactly the delay is enough, since CheckForReward compares with >=.
    return nextRewardDelay;
  }
  // A claim time ahead of the clock (the clock was put back) is waited for: counting it as due
  // would pay again each time the clock goes back and forth.
  return Clock().UnixSeconds() - static_cast<double>(*claimed);
}

void DailyBonus::ActivateReward() {
  isRewardReady = true;
  for (const auto* ref : {&claimRewardButton, &doubleClaimRewardButton}) reward_buttons::Show(*ref, true);
  // A claim switches both buttons off and DeactivateReward merely hides them, so they must be made
  // usable again here.
  SetClaimButtonsInteractable(true);
  reward_buttons::SetBlink(doubleClaimRewardButton, true);
  SetActive(timerGo, false);
  SetActive(rewardNotificationOpen, true);
  SetActive(rewardNotificationClosed, false);
  if (DailyBonusItem* card = Card(nextRewardIndex)) {
    SetActive(card->lockIcon, false);
    if (engine::ui::Image* b = card->border.get()) b->gameObject()->SetActive(true);
    card->SetPulse(true);
  }
  reward_buttons::SetText(rewardText, kReadyCaption);
  // With this cleared, a restart while the reward is ready does not start a countdown.
  PlayerPrefs::SetInt(kRewardClaimedKey, 0);
  ShowDayReward(nextRewardIndex);
}

void DailyBonus::DeactivateReward() {
  isRewardReady = false;
  for (const auto* ref : {&claimRewardButton, &doubleClaimRewardButton}) reward_buttons::Show(*ref, false);
  SetActive(timerGo, true);
  SetActive(rewardNotificationOpen, false);
  SetActive(rewardNotificationClosed, true);
  reward_buttons::SetText(rewardText, kWaitingCaption);
  ShowDayReward(nextRewardIndex);
}

// Reads the cards rather than the table, so it relies on FillCards. While waiting, the index
// already points at the coming day, and that is the reward shown.
void DailyBonus::ShowDayReward(int index) {
  DailyBonusItem* card = Card(index);
  if (!card) return;
  if (!card->weeklyBonusReward) {
    SetActive(weeklyRewardGo, false);
    SetActive(todaysRewardGo, true);
    SetSprite(todaysReward.icon, SpriteOf(card->rewardIcon));
    reward_buttons::SetText(todaysReward.amountText, "+" + std::to_string(card->amount));
    return;
  }
  SetActive(todaysRewardGo, false);
  SetActive(weeklyRewardGo, true);
  // Row k mirrors slot k of the card; the shorter list sets the end.
  for (std::size_t k = 0; k < weeklyReward.size() && k < card->bonusRewardList.size(); ++k) {
    const DailyBonusItem* slot = card->bonusRewardList[k].get();
    if (!slot) continue;
    SetSprite(weeklyReward[k].icon, SpriteOf(slot->rewardIcon));
    reward_buttons::SetText(weeklyReward[k].amountText, "+" + std::to_string(slot->amount));
  }
}

// An index out of range and an empty Ref both give null, so callers need a single test.
DailyBonusItem* DailyBonus::Card(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= dailyBonusItemsList.size()) return nullptr;
  return dailyBonusItemsList[static_cast<std::size_t>(index)].get();
}

// ---------------------------------------------------------------- the panel and the claims

void DailyBonus::ShowDailyBonus() { SetActive(dailyBonusGO, true); }

void DailyBonus::OnCloseButtonClicked() {
  SetActive(dailyBonusGO, false);
  GameManager::Instance()->UpdateHomeScreen(true, true, true);
}

void DailyBonus::SetClaimButtonsInteractable(bool on) {
  // Both at once: a tap on either must not let the other credit the same day again.
  reward_buttons::SetClaimInteractable(doubleClaimRewardButton, claimRewardButton, on);
}

// Reports the zero-based index, so the first day goes out as 0. It has to be called before
// FinishClaim moves the index.
void DailyBonus::SendClaimedEvent(bool doubled) const {
  engine::services::Get<engine::services::IAnalytics>().LogEvent(
      "dr_claimed", {{"day", nextRewardIndex}, {"doubled", doubled ? "true" : "false"}});
}

void DailyBonus::OnClaimButtonClicked() {
  // isRewardReady stays true until FinishClaim, so claiming_ is what stops a second tap in
  // between. The empty test protects the unchecked indexing in Grant and the modulo by the table
  // size in FinishClaim.
  if (!isRewardReady || claiming_ || bonusData.bonus.empty()) return;
  claiming_ = true;
  SetClaimButtonsInteractable(false);
  SendClaimedEvent(false);
  Grant(1, coinsSrc.get());
  FinishClaim();
}

void DailyBonus::OnClickDoubleReward() {
  if (!isRewardReady || claiming_ || bonusData.bonus.empty()) return;
  // Stays set until the ad callback answers; meanwhile a plain claim is refused too.
  claiming_ = true;
  SetClaimButtonsInteractable(false);
  GameManager::Instance()->UpdateLoadingDialogue(true);
  // The answer may come after this component has gone, so the callback holds a Ref and looks it up
  // again instead of using a raw this.
  engine::Ref<DailyBonus> self(this);
  AdMediationHelper::Instance()->CheckRewarded(kAdLocation, [self](bool rewarded) {
    DailyBonus* bonus = self.get();
    if (!bonus) return;
    GameManager::Instance()->UpdateLoadingDialogue(false);
    if (!rewarded) {
      // No ad was shown: nothing is granted and the reward stays ready to claim either way.
      bonus->claiming_ = false;
      bonus->SetClaimButtonsInteractable(true);
      return;
    }
    bonus->SendClaimedEvent(true);
    bonus->Grant(2, bonus->coins2xSrc.get());
    bonus->FinishClaim();
  });
}

// Needs a non-empty table and nextRewardIndex within it; neither is checked here.
void DailyBonus::Grant(int times, engine::Transform* coinSource) {
  const ::bonus& day = bonusData.bonus[static_cast<std::size_t>(nextRewardIndex)];
  // The multiplied amount is held to the int range: 250 coins doubled give 500, while a huge
  // amount stops at the int maximum.
  const int coins = reward_buttons::WalletAmount(day.coins, times);
  CurrencyManager::Instance()->AddCoins(coins, true);
  if (coins != 0) reward_buttons::FlyCoins(coinsTarget.get(), coinSource);
  PowerUpsManager* powerUps = PowerUpsManager::Instance();
  for (const ::powerups& p : day.powerups)
    powerUps->UpdateCount(p.name, reward_buttons::WalletAmount(p.count, times), true);
}

void DailyBonus::FinishClaim() {
  // The card is marked before the index moves, otherwise the next day's card would get the mark.
  if (DailyBonusItem* card = Card(nextRewardIndex)) card->SetClaimed();
  // With 7 days, index 6 becomes 7 % 7 = 0 and the cycle starts over.
  nextRewardIndex = (nextRewardIndex + 1) % static_cast<int>(bonusData.bonus.size());
  if (!firstTimeClaimed) {
    firstTimeClaimed = true;
    PlayerPrefs::SetInt(kFirstTimeClaimedKey, 1);
  }
  PlayerPrefs::SetInt(kNextRewardIndexKey, nextRewardIndex);
  // The delay runs from the moment of the claim, not from when the reward became due, so a late
  // claim moves the next one back as well.
  PlayerPrefs::SetString(kClaimDateTimeKey, NowText());
  PlayerPrefs::SetInt(kRewardClaimedKey, 1);
  // On disk at once: a claim must not come back after a crash.
  PlayerPrefs::Save();
  if (BonusRewardTimer* t = timer.get()) {
    t->Initialize(Clock().Now(), BonusRewardTimer::TimeSpan(nextRewardDelay));
    t->StartTimer();
  }
  // Clears isRewardReady before claiming_ is released, so one of the two flags refuses a further
  // claim at every point.
  DeactivateReward();
  claiming_ = false;
}
