/*
 * Passes named events and attribution tokens straight to the engine's services, and supplies the
 * game and tournament ids that go into them, with a neutral value where the manager behind an id
 * doesn't exist.
 */
#include "race/session/session_log.h"

#include <algorithm>

#include "engine/services/attribution.h"
#include "shell/core/configurations.h"
#include "shell/manager/game_manager.h"
#include "shell/tourney/tourney_manager.h"

namespace session_log {

void Analytics(const std::string& name, const std::vector<engine::services::AnalyticsParameter>& parameters) {
  engine::services::Get<engine::services::IAnalytics>().LogEvent(name, parameters);
}

void Attribution(const std::string& token) { engine::services::Get<engine::services::IAttribution>().TrackEvent(token); }

std::int32_t CurrentGameId() {
  const GameManager* gm = GameManager::Existing();
  return gm ? gm->currentGameID : 0;
}

std::string TourneyId() {
  const TourneyManager* bridge = TourneyManager::Existing();
  return bridge ? bridge->TourneyID : "";
}

// A setting of -3 comes out as 0, which callers must rule out before using the result as a
// divisor.
int TorvelinBonusInterval() { return std::max(Configurations::Instance()->torvelinBonusInterval, 0); }

}  // namespace session_log
