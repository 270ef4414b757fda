#pragma once
// Track: one racer's track. It makes the runner when set up (the model drawn for it, or model 0),
// lays each word's blocks and sends the runner over them half a second later, and tells the
// tracks manager when its race is over. Track 0 is the local player's; its runner is the race
// camera's target.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "race/world/blocks_generator.h"

class Block;
class Bot;
class PlayerController;

class Track : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Gameplay/Track";
  static constexpr const char* kRunnerTemplate = "Gameplay/PlayerCharacter";
  static constexpr float kMoveDelay = 0.5f;

  engine::Ref<engine::Transform> startPoint;
  engine::Ref<BlocksGenerator> blocksGenerator;
  engine::Ref<Block> startBlock;
  engine::Ref<PlayerController> character;
  int totalTrackLength = 0;
  int blocksCovered = 0;
  bool IsMyPlayer = false;
  // Template names of the models a runner can wear.
  std::vector<std::string> playerCharacters;
  engine::Ref<Bot> bot;
  float totalTimeTaken = 0;
  bool gameEnded = false;

  void Initialize(int trackLength, bool myPlayer, engine::Transform* endSpot);
  void MoveCharacter(const std::string& word, bool lastWord);
  void SetBotScore();
  void PlayerCompleted();
  void ResetTrack();
  bool IsPlayerCompleted() const { return blocksCovered >= totalTrackLength; }
  bool IsGameEnded() const { return gameEnded; }
  void GameEnded() { gameEnded = true; }

 private:
  engine::Routine MoveLater(int count, bool lastWord);
  std::string DrawModel() const;
};
