#pragma once
// DailyChallengeMainScreen: the daily-challenge calendar screen. Only its calendar reference
// exists so far; the month grid and the completed challenges come with the calendar.
#include "engine/core/engine.h"
#include "menus/dailychallenge/calender_manager.h"
#include "shell/core/singleton.h"

class DailyChallengeMainScreen : public Singleton<DailyChallengeMainScreen> {
 public:
  engine::Ref<CalenderManager> calManager;
};
