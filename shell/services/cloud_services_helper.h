#pragma once
// CloudServicesHelper: the one front to the cloud services (analytics, remote configuration,
// realtime database, messaging). Only its fetch-completed event exists so far; start-up, events,
// the fetch itself and the word list are built with the cloud-services front.
#include "engine/core/engine.h"
#include "shell/core/mono_singleton.h"

class CloudServicesHelper : public Tessil::Common::Utility::MonoSingleton<CloudServicesHelper> {
 public:
  // Raised after every remote-configuration fetch: true once a fetch has been activated.
  static engine::Event<bool> OnRemoteConfigFetchCompleted;

  // Its own start step, so the base does not keep it across scene loads (the main scene stays).
  void Start() override {}
};
