#pragma once
// CloudServicesHelper: the one front to the cloud services (analytics, remote configuration,
// realtime database, messaging). Events sent through it carry the player's start level as a
// user property.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "shell/core/mono_singleton.h"

class CloudServicesHelper : public Tessil::Common::Utility::MonoSingleton<CloudServicesHelper> {
 public:
  // Raised after every remote-configuration fetch: true once a fetch has been activated.
  static engine::Event<bool> OnRemoteConfigFetchCompleted;

  // Sets the user property "start_level" from the stored start level, then logs the event.
  void SendEvent(const std::string& eventName, const std::vector<engine::services::AnalyticsParameter>& eventarameters);
  void SendEvent(const std::string& eventName);

  // Its own start step, so the base does not keep it across scene loads (the main scene stays).
  void Start() override {}
};
