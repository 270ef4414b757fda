/*
 * Writes one runner's values into the widgets of a standings row. SetData stores the id and score
 * that CheckStatus later turns into a time or a not-finished mark, so SetData has to come first.
 * Widgets missing from the template are skipped.
 */
#include "menus/results/leader_element.h"

#include "engine/ui/graphic.h"
#include "race/world/tracks_manager.h"

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.get()) t->text = text;
}

void SetColour(const engine::Ref<engine::ui::Text>& label, engine::Color colour) {
  if (engine::ui::Text* t = label.get()) t->color = colour;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

void LeaderElement::SetData(const std::string& name, int rank, std::int64_t _score, std::int64_t coins, bool isMine,
                            const std::string& playerId, bool isTutorial) {
  playerID = playerId;
  score = _score;
  engine::ui::Image* bg = bgImage.get();
  engine::ui::Image* timer = timerBG.get();
  engine::ui::Image* coinsBack = coinsBG.get();
  if (isMine) {
    if (bg) bg->sprite = playerBG;
    if (timer) timer->color = playerTimerBGColor;
    if (coinsBack) coinsBack->sprite = playerCoinsBG;
    SetColour(_Rank, yellowColor);
    SetColour(_Name, greenColor);
  } else {
    if (bg) bg->sprite = normalBG;
    if (timer) timer->color = normalTimerBGColor;
    if (coinsBack) coinsBack->sprite = normalCoinsBG;
    SetColour(_Rank, engine::Color::white());
    SetColour(_Name, engine::Color::white());
    SetColour(_Coin, engine::Color::white());
  }
  // Set both ways, so a row filled again with a lower place loses the crown.
  SetActive(crown, rank == 1);
  SetText(_Name, isMine ? kOwnName : name);
  SetText(_Rank, std::to_string(rank));
  SetText(_Coin, std::to_string(coins));
  // Outside the tutorial the time label is left alone here and waits for the caller's CheckStatus.
  if (isTutorial) CheckStatus(true);
}

void LeaderElement::CheckStatus(bool fromTutorial) {
  // In the tutorial the tracks are not asked at all, and the stored score is shown.
  if (!fromTutorial && !TracksManager::Instance()->IsPlayerCompleted(playerID)) {
    SetActive(timerIcon, false);
    SetText(_Time, kNotFinished);
    return;
  }
  SetActive(timerIcon, true);
  SetText(_Time, TimeText(score));
}

std::string LeaderElement::TimeText(std::int64_t millis) {
  // In whole tenths, from integers: a double would round 12350 ms down.
  std::int64_t tenths = millis / 100;
  // Division truncates towards zero and the remainder takes the sign of millis. 12350 gives 123
  // rest 50, so 124 and "12.4s"; -12350 gives -123 rest -50, so "-12.4s".
  const std::int64_t rest = millis % 100;
  if (rest >= 50) ++tenths;
  if (rest <= -50) --tenths;
  // Taken after rounding: -40 becomes 0 tenths and shows "0.0s" without a minus, while -50 becomes
  // -1 and shows "-0.1s".
  const bool negative = tenths < 0;
  // Tenths of INT64_MIN stay far inside the range, so the sign can be dropped.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "text" + std::string.
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 10);
  text += '.';
  text += std::to_string(magnitude % 10);
  text += 's';
  return text;
}
