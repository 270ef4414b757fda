/*
 * Answers whether the SDK has a session by asking its controller at every call.
 */
#include "sdk/tourney/bridge/tourney_manager.h"

#include "sdk/tourney/platform/tessil_controller.h"

bool TourneyManager::IsKorulInitialized() { return Tessil::Common::TessilController::Instance()->ChechkForSession(); }
