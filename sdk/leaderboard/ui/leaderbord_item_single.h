#pragma once
// LeaderbordItemSingle: one row of the leaderboard screen, also the player's own row pinned above
// the list. It shows the rank (gold, silver and bronze with a medal for ranks 1 to 3), the
// avatar, the name, the score in grouped thousands and the coins the rank earns on its board, and
// takes its player's avatar as soon as the row list has downloaded it.
//
// The player's own row has the highlighted backgrounds and white texts; its avatar is the
// signed-in player's picture, else the one downloaded for the row, else the local one. Coins come from the board's reward tiers in the
// catalogue: the virtual reward under "key_gems" of the tier whose ranks hold the rank. A tier
// without such a reward, a rank outside every tier or a board without tiers shows no badge.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/leaderboard/controller/leaderboard_data_contain.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace TSL::Leaderboard::UI {

class LeaderScrollMaster;

class LeaderbordItemSingle : public engine::Component {
 public:
  // ---- set in the template
  engine::Ref<engine::ui::Text> NameText;
  engine::Ref<engine::ui::Text> RankText;
  engine::Ref<engine::ui::Text> ScoreText;
  engine::Ref<engine::GameObject> coinsContainer;
  engine::Ref<engine::ui::Text> CoinsText;
  engine::Ref<engine::ui::Image> RankMedalImage;
  engine::Ref<engine::ui::Image> UserAvatar;
  engine::Ref<engine::ui::Image> BGImage;
  engine::Ref<engine::ui::Image> RankBGImage;
  std::string normalBG;
  std::string highlightedBG;
  std::string normalRankBG;
  std::string highlightedRankBG;
  std::string GoldRankBG;
  std::string SilverRankBG;
  std::string BronzeRankBG;
  std::string GoldMedalSprite;
  std::string SilverMedalSprite;
  std::string BronzeMedalSprite;
  engine::Color GoldRankColor;
  engine::Color silverRankColor;
  engine::Color BronzeRankColor;

  // ---- state
  engine::Color orgRankColor;
  engine::Color orgNameColor;
  engine::Color orgCoinsColor;
  Controller::LeaderBoardData ItemData;
  engine::Ref<LeaderScrollMaster> ParentStruct;
  std::vector<Controller::LeaderBoardRewardData> rewards;  // the tiers of the row's board

  static constexpr const char* kCoinsKey = "key_gems";
  // Longer names are cut and end in "…", so a name never leaves its place.
  static constexpr std::size_t kNameLetters = 14;

  // Takes the template's text colours.
  void Awake() override;
  void OnDestroy() override;

  // Fills the row with `entry` and follows `parent`'s downloads (once, however often it is filled).
  void UpdateElement(const Controller::LeaderBoardData& entry, LeaderScrollMaster* parent);
  // A downloaded avatar: shown when it is this row's player's.
  void CheckAndUpdateImage(const std::string& playerId, const std::string& sprite);

  // The coins of `rank` from the tiers; none when no tier holds the rank or the tier that does has
  // no "key_gems" reward.
  static std::optional<std::int32_t> RewardCoins(const std::vector<Controller::LeaderBoardRewardData>& tiers,
                                                 std::int64_t rank);
  // "N0" in the device's culture, with a minus sign before a negative score.
  static std::string FormatScore(std::int64_t score);
  // The name as shown: at most kNameLetters letters, then "…".
  static std::string ShownName(const std::string& name);

 private:
  void Unsubscribe();
  // Writes `text`, its font made smaller when it would not fit the label's width (fit_text.h).
  void Fit(const engine::Ref<engine::ui::Text>& label, float fontSize, const std::string& text) const;
  float nameFont_ = 0;
  float rankFont_ = 0;
  float scoreFont_ = 0;
  float coinsFont_ = 0;
  engine::EventToken subscription_ = 0;
  engine::Ref<LeaderScrollMaster> subscribedTo_;
};

}  // namespace TSL::Leaderboard::UI
