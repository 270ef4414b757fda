#pragma once
// CalenderManager: month navigation and day selection of the daily-challenge calendar. Only what
// the game manager calls exists so far.
#include "engine/core/engine.h"

class CalenderManager : public engine::Component {
 public:
  // Placeholder: starts the challenge of the selected day.
  virtual void OnPlayButtonClick();
  // Placeholder: redraws the calendar for the shown month.
  virtual void Refresh();
};
