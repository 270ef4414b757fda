/*
 * Turns the typed text into a coin balance: the update button is usable only while the field holds
 * text, and a tap parses that text, sets the balance and closes the panel.
 */
#include "menus/coins/update_currency.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/ui/selectable.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"

void UpdateCurrency::OnInputChanged() {
  engine::ui::InputField* field = input.get();
  if (engine::ui::Button* button = updateBtn.get()) button->interactable = field && !field->text().empty();
}

void UpdateCurrency::OnUpdateClicked() {
  engine::ui::InputField* field = input.get();
  if (!field) return;
  const std::string& text = field->text();
  int amount = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, amount);
  // The whole text must be used up: "12a" stops at the "a" and "+5" fails at once, while "-5" is
  // accepted.
  if (text.empty() || ec != std::errc() || ptr != end) {
    DebugLog::LogWarning("UpdateCurrency : not a whole number");
    return;
  }
  CurrencyManager::Instance()->SetCoins(amount);
  OnCloseBtnClicked();
}

void UpdateCurrency::OnCloseBtnClicked() { gameObject()->SetActive(false); }
