#pragma once
// Track and BlocksGenerator: one racer's track and the layer of its blocks. Placeholders until the
// race world is built: a track counts the letters laid on it and, on the local player's track,
// reports the level completed when its runner would arrive; there are no blocks or models.
#include <string>

#include "engine/core/engine.h"

class Bot;
class PlayerController;

class BlocksGenerator : public engine::Component {
 public:
  float blockMeshScale = 1;
  float spacing = 0;

  // Where the first block of the track lies (world position).
  engine::Vector3 BlocksStartPosition() const { return transform()->position(); }
  float SingleBlockLength() const { return blockMeshScale + spacing; }
};

class Track : public engine::Component {
 public:
  engine::Ref<BlocksGenerator> blocksGenerator;
  engine::Ref<PlayerController> character;
  int totalTrackLength = 0;
  int blocksCovered = 0;
  bool IsMyPlayer = false;
  engine::Ref<Bot> bot;  // the bot driving this track, if any
  bool gameEnded = false;

  // Placeholder: a runner without a model; the local player's runner is registered with the race
  // controller and its camera rig.
  void Initialize(int trackLength, bool myPlayer);
  // The runner moves by the word's letters 0.5 s later; on the local player's track, covering
  // exactly the whole track completes the level.
  void MoveCharacter(const std::string& word, bool lastWord);
  bool IsPlayerCompleted() const { return blocksCovered >= totalTrackLength; }
  bool IsGameEnded() const { return gameEnded; }
  void GameEnded() { gameEnded = true; }

 private:
  engine::Routine MoveLater(bool lastWord);
};
