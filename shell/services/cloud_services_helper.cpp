#include "shell/services/cloud_services_helper.h"

engine::Event<bool> CloudServicesHelper::OnRemoteConfigFetchCompleted;

namespace {
// Subscribers belong to one world.
const bool g_resetRegistered = [] {
  engine::World::AddTeardownHook(&CloudServicesHelper::OnRemoteConfigFetchCompleted,
                                 [] { CloudServicesHelper::OnRemoteConfigFetchCompleted.Clear(); });
  return true;
}();
}  // namespace
