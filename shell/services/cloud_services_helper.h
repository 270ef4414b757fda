#pragma once
// CloudServicesHelper: the one front to the cloud services (analytics, remote configuration,
// realtime database, messaging). Created on first use, it checks the services' dependencies;
// when they are available it fetches the remote configuration once and, a frame or more later,
// opens the database and reads the endless-mode word list in chunks of 50 words around the
// player's progress. Events sent through it carry the player's start level as a user property.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/dependency_check.h"
#include "engine/services/realtime_database.h"
#include "engine/services/remote_config.h"
#include "shell/core/configurations.h"
#include "shell/core/mono_singleton.h"

class CloudServicesHelper : public Tessil::Common::Utility::MonoSingleton<CloudServicesHelper> {
 public:
  // Raised after the remote-configuration fetch: true once a fetch has been activated. The event
  // belongs to Configurations, below this front, which listens to it.
  static constexpr engine::Event<bool>& OnRemoteConfigFetchCompleted = Configurations::RemoteConfigFetched;

  bool receivedToken = false;
  // The services' hub, taken when the dependency check succeeds.
  engine::services::ServiceHub* CloudApp = nullptr;
  // Set when the services are available; a later frame clears it and opens the database.
  bool Initdatabase = false;
  engine::services::DatabaseReference dBreference;
  // Highest word level of the last chunk read; 0 until one arrives.
  int MaxlevelData = 0;

  static constexpr int kChunkSize = 50;
  static constexpr const char* kStoredWordListKey = "tleveldata";
  static constexpr const char* kDefaultWordNode = "word_list";

  // Starts the services (initCloudServices).
  void Awake() override;
  // Its own start step, so the base does not keep it across scene loads (the main scene stays).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Sets the user property "start_level" from the stored start level, then logs the event.
  void SendEvent(const std::string& eventName, const std::vector<engine::services::AnalyticsParameter>& eventarameters);
  void SendEvent(const std::string& eventName);

  void OnTokenReceived(const std::string& token);

  void FetchRemoteConfig();
  void FetchData();
  void FetchComplete(const engine::services::FetchTask& fetchTask);

  void InitDataBase();
  engine::Routine WaitToread();
  // Queries the chunk around the player's progress; does nothing until the database is open.
  void ReadDatabaseData();
  void HandleValueChanged(const engine::services::ValueChangedEventArgs& args);
  // Called with the endless words-solved counter whenever it rises or is set.
  void CheckForData(int wordIndex);
  // Logs the remote value "Test_Remote" and every key the service knows.
  void ValueAdded();

 private:
  void initCloudServices();
  void OnDependencyStatus(const engine::services::DependencyStatus& status);
  // The node named by the configuration, or the previous one when that name is not a plain node name.
  const std::string& WordNodeToRead();

  std::map<std::string, engine::services::RemoteConfigDefault> defaults_;
  bool databaseOpen_ = false;
  std::uint64_t initdatabaseFrame_ = 0;
  engine::services::ListenerId listener_ = 0;
  bool wrapping_ = false;
  std::string wordNode_ = kDefaultWordNode;
};
