#pragma once
// LeagueReward: the pop-up of a board reward won: the rank, the coins and the claim button with its
// caption, a sparkle behind them when the reward was won, and a close button that leaves the
// reward for later. The leaderboard screen fills it and claims through it.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace TSL::Leaderboard::UI {

class LeagueReward : public engine::Component {
 public:
  // ---- set in the template
  engine::Ref<engine::GameObject> SparkleEffect;
  engine::Ref<engine::ui::Text> RankText;
  engine::Ref<engine::ui::Text> RewardText;
  engine::Ref<engine::ui::Text> BtnName;
  engine::Ref<engine::ui::Button> claimButton;  // where the claim starts; its caption is BtnName

  static constexpr const char* kButtonCaption = "Okay";

  // "Rank 3" (no rank text for a rank below 1), the amount and the caption; the sparkle shows
  // when `isWon`.
  void SetUI(std::int32_t Rank, std::int32_t RewardAmount, const std::string& Btnname, bool isWon);
  // Closes the pop-up.
  void OnButtonClick();
  // Back to the look of an empty pop-up.
  void OnDisable() override;

 private:
  float amountFont_ = 0;  // the amount's own font size, before any fitting
};

}  // namespace TSL::Leaderboard::UI
