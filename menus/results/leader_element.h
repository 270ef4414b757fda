#pragma once
// LeaderElement: one row of the race result's standings, made from the row template per runner:
// the name ("YOU" on the player's own row, which has its own backgrounds and colours), the rank
// with a crown for the winner, the race time or "DNF", and the coins.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class LeaderElement : public engine::Component {
 public:
  // ---- set in the template
  engine::Ref<engine::ui::Image> bgImage;
  engine::Ref<engine::ui::Image> timerBG;
  engine::Ref<engine::ui::Image> coinsBG;
  std::string normalBG;
  std::string playerBG;
  std::string normalCoinsBG;
  std::string playerCoinsBG;
  engine::Color normalTimerBGColor;
  engine::Color playerTimerBGColor;
  engine::Color greenColor;
  engine::Color yellowColor;
  engine::Ref<engine::GameObject> timerIcon;
  engine::Ref<engine::GameObject> crown;
  engine::Ref<engine::ui::Text> _Name;
  engine::Ref<engine::ui::Text> _Rank;
  engine::Ref<engine::ui::Text> _Time;
  engine::Ref<engine::ui::Text> _Coin;

  // ---- the runner shown
  std::string playerID;
  std::int64_t score = 0;  // milliseconds

  static constexpr const char* kOwnName = "YOU";
  static constexpr const char* kNotFinished = "DNF";

  // With isTutorial the time is written at once.
  void SetData(const std::string& name, int rank, std::int64_t score, std::int64_t coins, bool isMine,
               const std::string& playerId, bool isTutorial);
  // The race time, or "DNF" (outside the tutorial) when the runner did not cover the whole track.
  void CheckStatus(bool fromTutorial);

  // Milliseconds as seconds with one decimal, rounded half away from zero: 12345 -> "12.3s".
  static std::string TimeText(std::int64_t millis);
};
