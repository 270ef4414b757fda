#pragma once
// The analytics and attribution lines of a game, shared by the session and its mode rules.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/analytics.h"

namespace session_log {

void Analytics(const std::string& name, const std::vector<engine::services::AnalyticsParameter>& parameters);
void Attribution(const std::string& token);
// The game manager's `currentGameID` (0 without one) and the tournament's id ("" without the bridge).
std::int32_t CurrentGameId();
std::string TourneyId();
// Whole seconds, cut toward zero (12.9 s is 12).
inline std::int64_t WholeSeconds(float seconds) { return static_cast<std::int64_t>(seconds); }
// Words between two endless interstitials; a negative remote value counts as none (0), so the
// checks never compute past the int range.
int TorvelinBonusInterval();

}  // namespace session_log
