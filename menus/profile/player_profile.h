#pragma once
// PlayerProfile: who plays and how far, kept in memory and in the tamper-guarded stored values,
// and the avatar pictures of both groups. Every change is stored and written to disk at once, so
// progress survives a crash.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/tourney/platform/avatar_type.h"
#include "shell/core/singleton.h"

class PlayerProfile : public Singleton<PlayerProfile> {
 public:
  // One avatar group: element k is avatar number k + 1. A sprite is named by its asset path.
  struct AvatarDetails {
    AvatarType avatarType = AvatarType::human;
    std::vector<std::string> avatarSprites;
  };

  std::string username;
  int avatarId = 1;
  AvatarType avatarGroup = AvatarType::human;  // the group the editor stored with the number
  bool IsTutorialDone = false;
  std::uint64_t highestScore = 0;  // best race score, read by the board posting
  std::uint64_t highestBlock = 4;
  int racesPlayed = 0;
  int singlePlayerLevelsPlayed = 0;  // endless words solved so far
  int singlePlayerBestScore = 0;
  bool torvelinTutorialCompleted = false;
  bool dailyChallengeTutorialCompleted = false;

  // Set by the scene; a profile made without them takes the built-in pictures (BuiltinAvatars).
  std::vector<AvatarDetails> avatarDetails;
  std::map<std::string, std::vector<std::string>> avatarSpritesDictionary;  // group name -> sprites
  // (name, avatar number) after each profile update.
  engine::Event<std::string, int> OnNameChanged;

  // Own creation step (the base's duplicate check does not run): moves old number-typed scores to
  // text, reads every field and builds the sprite map.
  void Awake() override;

  bool CheckIfUsernameExists() const { return !username.empty(); }
  // Stores the name and the avatar number, then tells the listeners. The group is the one the
  // editor stored (people unless told).
  void UpdateProfile(const std::string& _name, int _avatarId, AvatarType _group = AvatarType::human);
  void RacePlayed();
  void TutorialCompleted();
  void TorvelinTutorialCompleted();
  void DailyChallengeTutorialCompleted();
  void NewHighScore(std::uint64_t score);
  void NewHighestBlock(std::uint64_t block);
  // Flips the stored environment between 0 and 1 (anything else becomes 0), so the next race
  // loads the other one.
  void ChangeEnvironment();
  int GetEnvironmentToLoad() const;
  // Both tell the cloud services front, which fetches the next words when few are left.
  void IncSinglePlayerLevelsPlayed();
  void SetSinglePlayerLevelsPlayed(int wordIndex);
  // The caller decides whether the score is a new best.
  void SetSinglePlayerBest(int score);

  // The group's pictures (none for a group the scene did not give).
  const std::vector<std::string>& GetSprites(AvatarType type) const;
  // Avatar number `index` (from 1) of the group; a number outside the group gives its first
  // picture, and a group without pictures an empty name.
  std::string GetAvatar(AvatarType type, int index) const;
  std::string GetPlayerAvatar() const { return GetAvatar(avatarGroup, avatarId); }
  std::string GetRandomAvatar() const;

  static constexpr const char* kUsernameKey = "username";
  // The longest name, in letters, the profile editor takes (and the command line).
  static constexpr int kMaxNameLetters = 16;
  static constexpr const char* kAvatarIdKey = "avatarid";
  // What the SDK signs in with, written by the profile editor ("avatarID" is not "avatarid").
  static constexpr const char* kSdkAvatarIdKey = "avatarID";
  static constexpr const char* kAvatarGroupKey = "avatarGroup";
  static constexpr const char* kTutorialKey = "tutorial";
  static constexpr const char* kHighestScoreKey = "scoreclassic";
  static constexpr const char* kHighestBlockKey = "highestblock";
  static constexpr const char* kRacesPlayedKey = "racesplayed";
  static constexpr const char* kSinglePlayerLevelKey = "singleplayerlevel";
  static constexpr const char* kSinglePlayerScoreKey = "singleplayerscore";
  static constexpr const char* kTorvelinTutorialKey = "torvelintutorial";
  static constexpr const char* kChallengeTutorialKey = "challengetutorial";
  static constexpr const char* kEnvironmentKey = "env";

 private:
  // An older version kept these scores as integers: they become decimal texts, once.
  static void CheckIfOldScoreExistsInInt(const std::string& key);
  static std::uint64_t ReadUnsigned(const std::string& key, std::uint64_t defaultValue);
};

// The avatar pictures of the game (assets/Sprites/Avatars, drawn by scripts/make_avatars.py).
namespace Avatars {
inline constexpr int kHumanCount = 56;
inline constexpr int kRobotCount = 12;
inline constexpr float kPixels = 96;  // each picture is square
// The sprite name of picture `number` (from 1) of a group: "Avatars/human_07".
std::string SpriteName(AvatarType type, int number);
std::vector<PlayerProfile::AvatarDetails> Builtin();
}  // namespace Avatars
