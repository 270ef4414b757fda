#include "menus/dailychallenge/calender_manager.h"

// Placeholders until the calendar is built.
void CalenderManager::OnPlayButtonClick() {}
void CalenderManager::Refresh() {}
