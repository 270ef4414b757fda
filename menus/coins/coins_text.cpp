/*
 * Keeps a label in step with the wallet's coins while the component is enabled. Wallet events
 * update coins and previousCoins, and an animated change starts CountRoutine, which pulses the
 * label and has TextAnimations count between the two numbers. The routine, the pulse and the count
 * run separately, so ResetAnimations has to end all three before a new animation or on disabling.
 */
#include "menus/coins/coins_text.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/ui/graphic.h"
#include "shell/core/currency_manager.h"

namespace {
// Succeeds only if the entire text is a number that fits an int: "120" reads, while "1,200", "12x"
// and an empty text do not.
bool ReadInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace

void CoinsText::OnEnable() {
  CurrencyManager* wallet = CurrencyManager::Instance();
  // Both numbers start equal, so enabling shows the balance at once without a count.
  coins = previousCoins = wallet->coins;
  if (engine::ui::Text* label = coinsText.get()) label->text = std::to_string(coins);
  changedToken_ = wallet->OnCoinsAmountChanged.Add(
      this, [this](int amount, bool increased, bool animate) { OnCoinsAmountChanged(amount, increased, animate); });
  refreshToken_ = wallet->UpdateCoinTexts.Add(this, [this] { UpdateCoinTexts(); });
}

void CoinsText::OnDisable() {
  ResetAnimations();
  // The wallet may already be gone when the scene is torn down.
  if (CurrencyManager* wallet = CurrencyManager::Existing()) {
    wallet->OnCoinsAmountChanged.Remove(changedToken_);
    wallet->UpdateCoinTexts.Remove(refreshToken_);
  }
  changedToken_ = refreshToken_ = 0;
}

// Without animate only the stored numbers change here, not the label.
void CoinsText::OnCoinsAmountChanged(int amount, bool, bool animate) {
  previousCoins = coins;
  coins = amount;
  if (animate) PlayCoinsAnimation();
}

void CoinsText::OnBtnClicked() {
  if (engine::GameObject* panel = currencyPanel.get()) panel->SetActive(true);
}

void CoinsText::PlayCoinsAnimation() {
  ResetAnimations();
  // The old animation is already cleared at this point, so a disabled component is left at rest.
  if (!isActiveAndEnabled()) return;
  coinAnimation = StartRoutine(CountRoutine());
}

void CoinsText::ResetAnimations() {
  scaleTween.Kill();
  engine::ui::Text* label = coinsText.get();
  // Killing the pulse midway would leave the label enlarged or shrunk.
  if (label) label->transform()->SetLocalScale(engine::Vector3::one());
  if (coinAnimation) StopRoutine(coinAnimation);
  coinAnimation = {};
  // The count runs on its own: stopped here so two counts never write the label at once.
  if (count_ && !count_->completed)
    if (TextAnimations* animations = TextAnimations::Existing()) animations->Kill(count_->animationRoutine);
  count_.reset();
}

engine::Routine CoinsText::CountRoutine() {
  engine::ui::Text* label = coinsText.get();
  if (!label) co_return;
  int shown = 0;
  // Nothing to animate when the label already shows the new amount.
  if (ReadInt(label->text, shown) && shown == coins) co_return;
  if (coins < previousCoins)
    co_await engine::NextFrame{};
  else
    co_await engine::Seconds{kGainDelay};
  // label is a plain pointer taken before the wait, so coinsText is asked again whether the text
  // still exists.
  if (!coinsText) co_return;
  label->transform()->SetLocalScale(engine::Vector3::one());
  scaleTween = engine::tween::Scale(label->transform(), kPulseScale, kPulseSeconds);
  // Loops without end, so it must be killed, either below or in ResetAnimations.
  scaleTween.SetLoops(-1, engine::tween::LoopType::Restart);
  // Going from 100 to 150 counts up from previousCoins, 100, whatever the label shows; the handle
  // is kept so that a reset can stop the count.
  count_ = TextAnimations::Instance()->DOInt(label, previousCoins, coins, kCountSeconds);
  co_await engine::Seconds{kCountSeconds};
  scaleTween.Kill();
  if (coinsText) label->transform()->SetLocalScale(engine::Vector3::one());
  count_.reset();
  coinAnimation = {};
}
