/*
 * Fills and clears the reward pop-up through references that are tested before use, so a missing
 * label, button or sparkle is skipped and the rest still shows. OnDisable wipes what SetUI wrote,
 * so SetUI has to fill the pop-up again for its next showing.
 */
#include "sdk/leaderboard/ui/league_reward.h"

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "sdk/leaderboard/ui/fit_text.h"

namespace TSL::Leaderboard::UI {

namespace {
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.get()) t->text = text;
}
}  // namespace

void LeagueReward::SetUI(std::int32_t Rank, std::int32_t RewardAmount, const std::string& Btnname, bool isWon) {
  SetText(RankText, Rank >= 1 ? "Rank " + std::to_string(Rank) : std::string());
  if (engine::ui::Text* amount = RewardText.get()) {
    // The template's size is kept on the first fill only, because FitText may shrink the label and
    // reading it again would start later fits from the smaller size.
    if (amountFont_ <= 0) amountFont_ = amount->fontSize;
    FitText(*amount, amountFont_, std::to_string(RewardAmount));
  }
  SetText(BtnName, Btnname);
  if (engine::GameObject* sparkle = SparkleEffect.get()) sparkle->SetActive(isWon);
  if (engine::ui::Button* button = claimButton.get()) button->interactable = true;
}

void LeagueReward::OnButtonClick() { gameObject()->SetActive(false); }

void LeagueReward::OnDisable() {
  if (engine::GameObject* sparkle = SparkleEffect.get()) sparkle->SetActive(false);
  SetText(RankText, "");
  SetText(RewardText, "");
  SetText(BtnName, kButtonCaption);
}

}  // namespace TSL::Leaderboard::UI
