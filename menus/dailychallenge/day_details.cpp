/*
 * Fills one calendar cell from the values handed to Initialize, which sets the marker and stars
 * first, then the label, then the button. The handler's token lives in dayButtonAction: a later
 * Initialize uses it to replace the handler, and OnDestroy to take it off the button.
 */
#include "menus/dailychallenge/day_details.h"

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/dailychallenge/daily_challenge_data.h"

namespace ui = engine::ui;

void DayDetails::Initialize(const std::string& day, const std::string& month, const std::string& year,
                            DayClickHandler onClick, bool isToday, bool notActive, const CompletedChallenge* completed) {
  if (isToday) UpdateTodayHighLight(true, day);
  if (completed) SetStarsActive(completed->stars);
  ui::Text* label = dayText.get();
  if (label) {
    // The states are ranked: a cell that is not active takes disabledColor even when the date has
    // a result, and attemptedColor needs a result on an active cell.
    label->color = notActive ? disabledColor : completed ? attemptedColor : orgColor;
    label->text = day;
  }
  ui::Button* button = dayButton.get();
  if (!button) return;
  button->interactable = !notActive;
  // Without this removal a cell initialized twice would answer one tap with two calls, the first
  // carrying the old date.
  if (dayButtonAction) button->onClick.Remove(dayButtonAction);
  dayButtonAction = button->onClick.Add(this, [onClick = std::move(onClick), day, month, year] {
    if (onClick) onClick(day, month, year);
  });
}

void DayDetails::UpdateTodayHighLight(bool on, const std::string& day) {
  if (engine::GameObject* marker = Today.get()) marker->SetActive(on);
  if (ui::Text* label = TodayText.get()) label->text = day;
  // The marker carries the number itself: the plain one would lie under it.
  if (ui::Text* label = dayText.get()) label->gameObject()->SetActive(!on);
}

void DayDetails::SetStarsActive(int stars) {
  // With stars = 2, indexes 0 and 1 go on and index 2 goes off; 0 turns the whole row off.
  for (std::size_t i = 0; i < starList.size(); ++i)
    if (engine::GameObject* star = starList[i].get()) star->SetActive(static_cast<int>(i) < stars);
}

bool DayDetails::marked() const {
  const engine::GameObject* marker = Today.get();
  return marker && marker->activeSelf();
}

void DayDetails::OnDestroy() {
  if (ui::Button* button = dayButton.get(); button && dayButtonAction) button->onClick.Remove(dayButtonAction);
  dayButtonAction = 0;
}
