/*
 * Writes a log line each time the overlay becomes enabled.
 */
#include "shell/manager/loading_screen.h"

#include "shell/core/debug_log.h"

void LoadingScreen::OnEnable() { DebugLog::Log("Loading screen shown"); }
