#pragma once
// CurrencyManager: the player's coin balance. Every grant and spend goes through it; the balance
// is stored tamper-guarded under "coins" after each change (and written to disk, so a crash
// right after a purchase does not give the coins back) and the coin displays are told.
#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class CurrencyManager : public Singleton<CurrencyManager> {
 public:
  // No bounds are kept here: callers check affordability, and the balance may go negative.
  int coins = 0;
  // (new balance, whether it grew, whether displays should animate)
  engine::Event<int, bool, bool> OnCoinsAmountChanged;
  engine::Event<> UpdateCoinTexts;

  // Own creation step: reads the stored balance (the base's duplicate check does not run).
  void Awake() override;

  void AddCoins(int amount, bool animate);
  void ReduceCoins(int amount, bool animate);
  void SetCoins(int amount);
  void UpdateAllCoinTexts();

  static constexpr const char* kCoinsKey = "coins";
  static constexpr int kStartingCoins = 500;
  static constexpr int kLowBalance = 100;

 private:
  void Store();
  void SendLowBalanceEvent();
};
