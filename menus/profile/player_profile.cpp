/*
 * Mirrors the player's progress between fields and EncryptedPrefs. Awake must run first: it
 * converts old scores, loads the fields and builds the sprite map that the avatar lookups read.
 * After that the setters change a field, write its key and save, while ChangeEnvironment works on
 * the stored value alone. Two changes go further: a new profile is announced through
 * OnNameChanged, and a new endless level is passed to CloudServicesHelper.
 */
#include "menus/profile/player_profile.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>

#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/services/cloud_services_helper.h"

namespace {
// A counter at the top of the range stays there rather than wrapping to a negative count.
int Incremented(int v) { return v == std::numeric_limits<int>::max() ? v : v + 1; }

// Scores are 64-bit and would not all fit an int, so they are kept as decimal text.
void StoreText(const std::string& key, std::uint64_t value) {
  EncryptedPrefs::SetString(key, std::to_string(value));
  EncryptedPrefs::Save();
}
}  // namespace

// -1 stands for no old number. Any other value, say 1200, is rewritten under the same key as
// "1200"; the delete comes first because done afterwards it would remove the new text.
void PlayerProfile::CheckIfOldScoreExistsInInt(const std::string& key) {
  const int old = EncryptedPrefs::GetInt(key, -1);
  if (old == -1) return;
  EncryptedPrefs::DeleteKey(key);
  EncryptedPrefs::SetString(key, std::to_string(old));
  EncryptedPrefs::Save();
}

// Accepts the text only if all of it parses: "1200" gives 1200, while "12a" stops early, "-5" has
// a sign and a number above 64 bits overflows, so these log a warning and give the default. A
// missing key reads as the default's own text and passes quietly.
std::uint64_t PlayerProfile::ReadUnsigned(const std::string& key, std::uint64_t defaultValue) {
  const std::string text = EncryptedPrefs::GetString(key, std::to_string(defaultValue));
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc() && ptr == end && !text.empty()) return value;
  DebugLog::LogWarning("Stored " + key + " is not a whole number; using " + std::to_string(defaultValue));
  return defaultValue;
}

void PlayerProfile::Awake() {
  // Before the reads below, since ReadUnsigned expects text under these keys.
  CheckIfOldScoreExistsInInt(kHighestScoreKey);
  CheckIfOldScoreExistsInInt(kHighestBlockKey);

  username = EncryptedPrefs::GetString(kUsernameKey, "");
  avatarId = EncryptedPrefs::GetInt(kAvatarIdKey, 1);
  // A group name that does not parse falls back to human.
  avatarGroup = ParseAvatarType(EncryptedPrefs::GetString(kAvatarGroupKey, "")).value_or(AvatarType::human);
  IsTutorialDone = EncryptedPrefs::GetBool(kTutorialKey, false);
  highestScore = ReadUnsigned(kHighestScoreKey, 0);
  highestBlock = ReadUnsigned(kHighestBlockKey, 4);
  racesPlayed = EncryptedPrefs::GetInt(kRacesPlayedKey, 0);
  singlePlayerLevelsPlayed = EncryptedPrefs::GetInt(kSinglePlayerLevelKey, 0);
  singlePlayerBestScore = EncryptedPrefs::GetInt(kSinglePlayerScoreKey, 0);
  torvelinTutorialCompleted = EncryptedPrefs::GetBool(kTorvelinTutorialKey, false);
  dailyChallengeTutorialCompleted = EncryptedPrefs::GetBool(kChallengeTutorialKey, false);
  DebugLog::Log("userName of PlayerProfile : " + username);

  if (avatarDetails.empty()) avatarDetails = Avatars::Builtin();
  avatarSpritesDictionary.clear();
  for (const AvatarDetails& d : avatarDetails) avatarSpritesDictionary[AvatarTypeName(d.avatarType)] = d.avatarSprites;
}

void PlayerProfile::UpdateProfile(const std::string& _name, int _avatarId, AvatarType _group) {
  username = _name;
  avatarId = _avatarId;
  avatarGroup = _group;
  EncryptedPrefs::SetString(kUsernameKey, username);
  EncryptedPrefs::SetInt(kAvatarIdKey, avatarId);
  EncryptedPrefs::Save();
  // Last, so listeners that read the profile find the new name and number already stored.
  OnNameChanged.Invoke(username, avatarId);
}

void PlayerProfile::RacePlayed() {
  racesPlayed = Incremented(racesPlayed);
  EncryptedPrefs::SetInt(kRacesPlayedKey, racesPlayed);
  EncryptedPrefs::Save();
}

void PlayerProfile::TutorialCompleted() {
  IsTutorialDone = true;
  EncryptedPrefs::SetBool(kTutorialKey, true);
  EncryptedPrefs::Save();
}

void PlayerProfile::TorvelinTutorialCompleted() {
  torvelinTutorialCompleted = true;
  EncryptedPrefs::SetBool(kTorvelinTutorialKey, true);
  EncryptedPrefs::Save();
}

void PlayerProfile::DailyChallengeTutorialCompleted() {
  dailyChallengeTutorialCompleted = true;
  EncryptedPrefs::SetBool(kChallengeTutorialKey, true);
  EncryptedPrefs::Save();
}

// Replaces the stored best without comparing, so the caller must pass only a better score.
void PlayerProfile::NewHighScore(std::uint64_t score) {
  highestScore = score;
  StoreText(kHighestScoreKey, score);
}

void PlayerProfile::NewHighestBlock(std::uint64_t block) {
  highestBlock = block;
  StoreText(kHighestBlockKey, block);
}

void PlayerProfile::ChangeEnvironment() {
  EncryptedPrefs::SetInt(kEnvironmentKey, GetEnvironmentToLoad() == 0 ? 1 : 0);
  EncryptedPrefs::Save();
}

int PlayerProfile::GetEnvironmentToLoad() const { return EncryptedPrefs::GetInt(kEnvironmentKey, 0); }

void PlayerProfile::IncSinglePlayerLevelsPlayed() {
  // Goes through the setter so that the cloud check runs for a single step too.
  SetSinglePlayerLevelsPlayed(Incremented(singlePlayerLevelsPlayed));
}

void PlayerProfile::SetSinglePlayerLevelsPlayed(int wordIndex) {
  singlePlayerLevelsPlayed = wordIndex;
  EncryptedPrefs::SetInt(kSinglePlayerLevelKey, singlePlayerLevelsPlayed);
  EncryptedPrefs::Save();
  CloudServicesHelper::Instance()->CheckForData(wordIndex);
}

void PlayerProfile::SetSinglePlayerBest(int score) {
  singlePlayerBestScore = score;
  EncryptedPrefs::SetInt(kSinglePlayerScoreKey, score);
  EncryptedPrefs::Save();
}

// Returns a reference, so the empty case needs a list that outlives the call; the static one
// serves it.
const std::vector<std::string>& PlayerProfile::GetSprites(AvatarType type) const {
  static const std::vector<std::string> kNone;
  auto it = avatarSpritesDictionary.find(AvatarTypeName(type));
  return it == avatarSpritesDictionary.end() ? kNone : it->second;
}

std::string PlayerProfile::GetAvatar(AvatarType type, int index) const {
  const std::vector<std::string>& sprites = GetSprites(type);
  if (sprites.empty()) return "";
  // A stored or sent number may be anything: outside the group it reads as the first picture.
  if (index < 1 || static_cast<std::size_t>(index) > sprites.size()) return sprites.front();
  // Numbers start at 1, elements at 0: number 7 is element 6.
  return sprites[static_cast<std::size_t>(index - 1)];
}

std::string PlayerProfile::GetRandomAvatar() const {
  const std::vector<std::string>& sprites = GetSprites(AvatarType::human);
  if (sprites.empty()) return "";
  return sprites[static_cast<std::size_t>(engine::RandomOf(world()).Range(0, static_cast<int>(sprites.size())))];
}

namespace Avatars {

std::string SpriteName(AvatarType type, int number) {
  char name[40];
  std::snprintf(name, sizeof name, "Avatars/%s_%02d", AvatarTypeName(type), number);
  return name;
}

std::vector<PlayerProfile::AvatarDetails> Builtin() {
  std::vector<PlayerProfile::AvatarDetails> groups;
  for (auto [type, count] : {std::pair{AvatarType::robot, kRobotCount}, std::pair{AvatarType::human, kHumanCount}}) {
    PlayerProfile::AvatarDetails group;
    group.avatarType = type;
    // Pushed in ascending order, as GetAvatar finds number k at element k - 1.
    for (int k = 1; k <= count; ++k) group.avatarSprites.push_back(SpriteName(type, k));
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace Avatars
