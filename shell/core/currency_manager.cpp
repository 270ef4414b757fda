/*
 * Keeps the coin balance in memory and in the tamper-checked store in step: each change updates
 * `coins`, writes it to disk and only then raises the change event, so a listener never runs ahead
 * of the stored value. Awake has to come first, or a change would build on 0 and overwrite the
 * saved balance.
 */
#include "shell/core/currency_manager.h"

#include <cstdint>
#include <limits>

#include "engine/services/analytics.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"

namespace {
// Sums go through 64 bits and are held to the 32-bit range: signed overflow must not happen.
int Clamped(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}
}  // namespace

// A missing entry and a failed check both give the 500 starting coins.
void CurrencyManager::Awake() { coins = EncryptedPrefs::GetInt(kCoinsKey, kStartingCoins); }

void CurrencyManager::AddCoins(int amount, bool animate) {
  coins = Clamped(static_cast<std::int64_t>(coins) + amount);
  Store();
  OnCoinsAmountChanged.Invoke(coins, true, animate);
}

void CurrencyManager::ReduceCoins(int amount, bool animate) {
  coins = Clamped(static_cast<std::int64_t>(coins) - amount);
  Store();
  // Tests the balance after the spend: 120 less 30 leaves 90, under 100, so the event goes out,
  // and again at each later spend that ends there.
  if (coins < kLowBalance) SendLowBalanceEvent();
  OnCoinsAmountChanged.Invoke(coins, false, animate);
}

void CurrencyManager::SetCoins(int amount) {
  coins = amount;
  Store();
  OnCoinsAmountChanged.Invoke(coins, false, false);
}

void CurrencyManager::UpdateAllCoinTexts() { UpdateCoinTexts.Invoke(); }

void CurrencyManager::Store() {
  EncryptedPrefs::SetInt(kCoinsKey, coins);
  EncryptedPrefs::Save();
}

void CurrencyManager::SendLowBalanceEvent() {
  DebugLog::Log("Sending analytics event low_balance_alert");
  engine::services::Get<engine::services::IAnalytics>().LogEvent(
      "low_balance_alert", {{"current_balance", static_cast<std::int64_t>(coins)}});
  DebugLog::Log("Sent analytics event low_balance_alert");
}
