/*
 * Brings up the cloud services, passes analytics events on, and keeps the endless-mode word list
 * in step with a realtime database. Awake starts a dependency check; if it succeeds, a remote
 * configuration fetch begins and a flag asks Update to open the database in a later frame. Once
 * open, a short routine leads to the first read, which attaches a listener to one range of words.
 * Data from that listener replaces the game manager's list and its stored copy and sets
 * MaxlevelData. CheckForData compares the player's position with MaxlevelData and starts the next
 * read, whose range comes from the player profile.
 */
#include "shell/services/cloud_services_helper.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <exception>

#include "engine/json/json.h"
#include "engine/platform/stored_settings.h"
#include "engine/services/messaging.h"
#include "menus/profile/player_profile.h"
#include "race/data/level_data.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"

using namespace engine::services;

namespace {

// The stored copy of the last chunk: only the word list, as the game manager reads it back.
struct StoredWordList {
  std::vector<WordData> word_list;
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("word_list", self.word_list);
  }
};

// The text is 20 characters for a four-digit year, so it fits the 32-byte buffer with its
// terminator. gmtime_r fills the local tm rather than a shared static one.
std::string UtcText(std::chrono::system_clock::time_point t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// Uniform in [0, top), or 0 when the range is empty.
int DrawBelow(engine::Random& random, std::int64_t top) {
  // Callers subtract in 64 bits, so a level count smaller than the chunk gives a negative top and
  // lands on 0 here.
  return top > 0 ? random.Range(0, static_cast<int>(top)) : 0;
}
}  // namespace

// ---- start-up

void CloudServicesHelper::Awake() { initCloudServices(); }

void CloudServicesHelper::Start() { DebugLog::Log("CloudServicesHelper started"); }
void CloudServicesHelper::OnEnable() { DebugLog::Log("CloudServicesHelper enabled"); }
void CloudServicesHelper::OnDisable() { DebugLog::Log("CloudServicesHelper disabled"); }

void CloudServicesHelper::initCloudServices() {
  defaults_.clear();
  // The answer comes on the main thread, so it may touch the engine; the database still opens
  // from Update, a frame or more later.
  Get<IDependencyCheck>().CheckAndFixDependencies([this](const DependencyStatus& s) { OnDependencyStatus(s); }, this);
}

// When the check fails, no fetch starts and the database is not scheduled to open, but the
// defaults and the token handler are still put in place.
void CloudServicesHelper::OnDependencyStatus(const DependencyStatus& status) {
  DebugLog::Log("Dependency status: " + status.status);
  auto& remote = Get<IRemoteConfig>();
  if (status.available) {
    CloudApp = &engine::services::Hub();
    remote.SetDefaults(defaults_);
    FetchRemoteConfig();
    Initdatabase = true;
    // Update waits for a strictly greater frame count: an answer in frame 100 opens the database
    // in frame 101 at the earliest.
    initdatabaseFrame_ = engine::Time::frameCount();
  } else {
    DebugLog::LogError("Could not resolve all cloud service dependencies: " + status.status);
  }
  remote.SetDefaults(defaults_);
  Get<IMessaging>().AddTokenReceived([this](const std::string& token) { OnTokenReceived(token); }, this);
}

void CloudServicesHelper::Update() {
  if (Initdatabase && engine::Time::frameCount() > initdatabaseFrame_) {
    // Cleared before the call so that one request leads to one opening attempt, even if that
    // attempt fails.
    Initdatabase = false;
    InitDataBase();
  }
}

// ---- events and token

void CloudServicesHelper::SendEvent(const std::string& eventName,
                                    const std::vector<engine::services::AnalyticsParameter>& eventarameters) {
  auto& analytics = Get<IAnalytics>();
  // Set before the event is logged, so the event goes out under the current start level; 0 stands
  // in when none is stored.
  analytics.SetUserProperty("start_level", std::to_string(EncryptedPrefs::GetInt("start_level", 0)));
  analytics.LogEvent(eventName, eventarameters);
}

void CloudServicesHelper::SendEvent(const std::string& eventName) { SendEvent(eventName, {}); }

// The token is neither kept nor logged.
void CloudServicesHelper::OnTokenReceived(const std::string&) { receivedToken = true; }

// ---- remote configuration

void CloudServicesHelper::FetchRemoteConfig() {
  DebugLog::Log("Fetching remote configuration...");
  FetchData();
}

void CloudServicesHelper::FetchData() {
  // A cache expiry of zero: the values always come from the server.
  Get<IRemoteConfig>().FetchAsync(0, [this](const FetchTask& task) { FetchComplete(task); }, this);
}

// The task's own state is just logged. What listeners hear depends on lastFetchStatus, and on
// success they hear it after activation has finished, so they can read the new values.
void CloudServicesHelper::FetchComplete(const FetchTask& fetchTask) {
  if (fetchTask.IsCanceled()) {
    DebugLog::Log("Fetch canceled.");
  } else if (fetchTask.IsFaulted()) {
    DebugLog::Log("Fetch encountered an error.");
  } else {
    DebugLog::Log("Fetch completed successfully!");
  }
  auto& remote = Get<IRemoteConfig>();
  RemoteConfigInfo info = remote.Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      remote.ActivateAsync(
          [](bool) {
            DebugLog::Log("Remote config Fetched Successfully...");
            OnRemoteConfigFetchCompleted.Invoke(true);
          },
          this);
      return;
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        DebugLog::LogError("Fetch throttled until " + UtcText(info.throttledEndTime));
      else
        DebugLog::LogError("Fetch failed for unknown reason");
      DebugLog::LogError("Remote config Fetch Failed...");
      OnRemoteConfigFetchCompleted.Invoke(false);
      return;
    case LastFetchStatus::Pending:
      DebugLog::Log("Latest Fetch call still pending.");
      OnRemoteConfigFetchCompleted.Invoke(false);
      return;
  }
  // Reached when the status is none of the three cases, so listeners still get an answer.
  OnRemoteConfigFetchCompleted.Invoke(false);
}

void CloudServicesHelper::ValueAdded() {
  auto& remote = Get<IRemoteConfig>();
  std::string test = remote.GetValue("Test_Remote").StringValue();
  DebugLog::Log(test.empty() ? std::string("NA") : test);
  for (const std::string& key : remote.Keys()) DebugLog::Log(key);
}

// ---- the endless-mode word list

void CloudServicesHelper::InitDataBase() {
  try {
    dBreference = Get<IRealtimeDatabase>().RootReference();
    // Set after RootReference returns: if that throws, the flag stays false and ReadDatabaseData
    // turns back instead of using an unset reference.
    databaseOpen_ = true;
  } catch (const std::exception& ex) {
    DebugLog::LogError(ex.what());
  }
  try {
    StartRoutine(WaitToread());
  } catch (const std::exception& ex) {
    DebugLog::LogError(ex.what());
  }
}

engine::Routine CloudServicesHelper::WaitToread() {
  co_await engine::Seconds{1.5f};
  ReadDatabaseData();
}

// Remembers the last acceptable name. If the setting is "a/b" or empty, the node used before is
// read again.
const std::string& CloudServicesHelper::WordNodeToRead() {
  const std::string& name = Configurations::Instance()->DBName;
  // A name is one node below the root: a separator would let the setting reach elsewhere in the tree.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
    DebugLog::LogWarning("Remote \"dbname\" \"" + name + "\" is not a node name; reading \"" + wordNode_ + "\"");
  } else {
    wordNode_ = name;
  }
  return wordNode_;
}

void CloudServicesHelper::ReadDatabaseData() {
  if (!databaseOpen_) {
    DebugLog::Log("The database is not open yet; no words are read");
    return;
  }
  const int p = PlayerProfile::Instance()->singlePlayerLevelsPlayed;
  const int L = Configurations::Instance()->torvelinLevels;
  // While levels remain, s is the played count minus one, so a count of 0 gives -1 and takes the
  // first chunk below. From L on, a random start is drawn that leaves room for a chunk before L.
  const std::int64_t s = p < L ? static_cast<std::int64_t>(p) - 1 : DrawBelow(engine::RandomOf(world()), std::int64_t{L} - kChunkSize);

  Query query = dBreference.Child(WordNodeToRead()).OrderByKey();
  if (s < 10) {
    query = query.LimitToFirst(kChunkSize);
  } else {
    // Rounds down to a multiple of ten: a played count of 27 gives s = 26 and sI = 20. The end is
    // capped at L.
    const std::int64_t sI = (s / 10) * 10;
    const std::int64_t eI = std::min<std::int64_t>(L, sI + kChunkSize - 1);
    query = query.StartAt(std::to_string(sI)).EndAt(std::to_string(eI));
  }
  // One live listener: an older range must not overwrite the list when its data changes.
  if (listener_) dBreference.RemoveValueListener(listener_);
  // The listener stays attached after the first answer, so HandleValueChanged can run again when
  // the data changes. The handle is kept so the next read can remove it.
  listener_ = query.AddValueListener([this](const ValueChangedEventArgs& args) { HandleValueChanged(args); }, this);
}

// The chunk is built aside and takes effect when at least one word is usable. On an error, an
// empty answer or no readable word, the previous list, its stored copy and MaxlevelData all stay.
void CloudServicesHelper::HandleValueChanged(const ValueChangedEventArgs& args) {
  if (args.error) {
    DebugLog::LogError("HandleValueChanged Hit Error : " + args.error->message);
    return;
  }
  std::vector<DataSnapshot> children = args.snapshot.children();
  if (children.empty()) {
    DebugLog::LogError("HandleValueChanged: the data received is empty");
    return;
  }
  StoredWordList chunk;
  int maxLevel = 0;
  for (const DataSnapshot& child : children) {
    WordData word;
    std::string error;
    if (!engine::json::TryParse(child.GetRawJsonValue(), word, error)) {
      DebugLog::LogError("Exception in Parsing : " + error);
      // A child that does not parse is dropped alone; the rest of the chunk is still used.
      continue;
    }
    // A word the board cannot show still marks how far the chunk reaches.
    if (word.level >= maxLevel) maxLevel = word.level;
    chunk.word_list.push_back(std::move(word));
  }
  SkipWordsTooLong(chunk.word_list, "the database's word list");
  if (chunk.word_list.empty()) {
    DebugLog::LogError("HandleValueChanged: no word of the chunk could be read; keeping the previous list");
    return;
  }
  // Must come before the move below, which empties the chunk's list.
  engine::PlayerPrefs::SetString(kStoredWordListKey, engine::json::Write(chunk));
  LevelData levelData;
  levelData.word_list = std::move(chunk.word_list);
  GameManager::Instance()->singlePlayerLevelData = std::move(levelData);
  MaxlevelData = maxLevel;
}

void CloudServicesHelper::CheckForData(int wordIndex) {
  const int L = Configurations::Instance()->torvelinLevels;
  // Widened so that the additions below cannot overflow for a large index.
  const std::int64_t index = wordIndex;
  // The nested call made through the profile must not wrap again.
  if (!wrapping_ && MaxlevelData == L && MaxlevelData == index + 1) {
    wrapping_ = true;
    // With L = 500 and MaxlevelData = 500, index 499 gets here. The draw is stored in the profile
    // before the read because ReadDatabaseData takes its range from there, not from wordIndex.
    const int r = DrawBelow(engine::RandomOf(world()), std::int64_t{L} - (kChunkSize + 1));
    PlayerProfile::Instance()->SetSinglePlayerLevelsPlayed(r);
    wrapping_ = false;
    ReadDatabaseData();
  }
  // Reads ahead, before the list runs out: with MaxlevelData = 29, index 19 does nothing and index
  // 20 starts a read.
  if (index + 9 >= MaxlevelData) ReadDatabaseData();
}
