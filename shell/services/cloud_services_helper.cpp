#include "shell/services/cloud_services_helper.h"

#include "shell/core/encrypted_prefs.h"

engine::Event<bool> CloudServicesHelper::OnRemoteConfigFetchCompleted;

namespace {
// Subscribers belong to one world.
const bool g_resetRegistered = [] {
  engine::World::AddTeardownHook(&CloudServicesHelper::OnRemoteConfigFetchCompleted,
                                 [] { CloudServicesHelper::OnRemoteConfigFetchCompleted.Clear(); });
  return true;
}();
}  // namespace

void CloudServicesHelper::SendEvent(const std::string& eventName,
                                    const std::vector<engine::services::AnalyticsParameter>& eventarameters) {
  auto& analytics = engine::services::Get<engine::services::IAnalytics>();
  analytics.SetUserProperty("start_level", std::to_string(EncryptedPrefs::GetInt("start_level", 0)));
  analytics.LogEvent(eventName, eventarameters);
}

void CloudServicesHelper::SendEvent(const std::string& eventName) { SendEvent(eventName, {}); }
