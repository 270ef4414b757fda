#pragma once
// DayDetails: one day cell of the daily-challenge calendar. It shows the day number in the colour
// of its state (future, played, open), the stars the date has earned, and the selection marker
// (today's cell starts with it); a tap on an open day hands (day, month, year) texts to the
// calendar.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
struct CompletedChallenge;

// The texts of a tapped cell: day, month and year, plain decimals ("7", "3", "2024").
using DayClickHandler = std::function<void(const std::string&, const std::string&, const std::string&)>;

class DayDetails : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> dayText;
  engine::Ref<engine::GameObject> Today;       // the selection marker
  engine::Ref<engine::ui::Text> TodayText;     // the day number on the marker
  engine::Color disabledColor{0.45f, 0.47f, 0.55f, 1};
  engine::Color attemptedColor{0.45f, 0.85f, 0.5f, 1};
  engine::Color orgColor = engine::Color::white();
  engine::Ref<engine::ui::Button> dayButton;
  engine::EventToken dayButtonAction = 0;
  std::vector<engine::Ref<engine::GameObject>> starList;  // three, in order

  // `completed` is the date's stored result, or null when it has none.
  void Initialize(const std::string& day, const std::string& month, const std::string& year, DayClickHandler onClick,
                  bool isToday, bool notActive, const CompletedChallenge* completed);
  // The marker with the day number on it, or none; the plain number shows while it is off.
  void UpdateTodayHighLight(bool on, const std::string& day);
  // The first `stars` stars (0 to 3) on, the others off.
  void SetStarsActive(int stars);
  bool marked() const;

  void OnDestroy() override;
};
