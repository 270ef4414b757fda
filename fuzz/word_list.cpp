// The endless word list: a database file of any content, read by the running game the way it reads
// its chunks (the first fifty words, and a range further on). A chunk the game takes is the list it
// plays, and the copy it keeps reads back as that list.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/json/json.h"
#include "engine/json/parse.h"
#include "engine/platform/stored_settings.h"
#include "engine/services/realtime_database.h"
#include "fuzz/support/fuzz_world.h"
#include "menus/profile/player_profile.h"
#include "race/data/level_data.h"
#include "shell/manager/game_manager.h"
#include "shell/services/cloud_services_helper.h"

using engine::services::IRealtimeDatabase;
using engine::services::LocalRealtimeDatabase;
using fuzzsupport::Check;

namespace {

void ReadChunk(int wordsSolved) {
  engine::PlayerPrefs::DeleteKey(CloudServicesHelper::kStoredWordListKey);
  PlayerProfile::Instance()->singlePlayerLevelsPlayed = wordsSolved;
  CloudServicesHelper::Instance()->ReadDatabaseData();
  fuzzsupport::Step(2);
  const std::string kept = engine::PlayerPrefs::GetString(CloudServicesHelper::kStoredWordListKey, "");
  if (kept.empty()) return;
  LevelData stored;
  std::string error;
  Check(engine::json::TryParse(kept, stored, error), "the kept chunk does not read: " + error);
  Check(stored.word_list == GameManager::Instance()->singlePlayerLevelData.word_list,
        "the kept chunk is not the list played");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A file that does not read leaves the built-in words in place, which the tests cover; the time
  // goes to files that read.
  std::string problem;
  const auto tree = engine::json::ParseLimited<engine::services::DatabaseJson>(fuzzsupport::Text(data, size), problem);
  if (!tree || !tree->is_object()) return 0;
  fuzzsupport::BootMainScene();
  fuzzsupport::WriteDataFile(LocalRealtimeDatabase::kDataFile, fuzzsupport::Text(data, size));
  auto& database = engine::services::Set<IRealtimeDatabase>(
      std::make_unique<LocalRealtimeDatabase>(fuzzsupport::TheWorld()));
  CloudServicesHelper::Instance()->dBreference = database.RootReference();
  ReadChunk(0);
  ReadChunk(25);
  return 0;
}
