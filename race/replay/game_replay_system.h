#pragma once
// GameReplaySystem: the game's side of the race replay. Placeholder until the SDK's recorder
// exists: it keeps the recording itself (game data, one frame per solved word, recording flag).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class GameReplaySystem : public Singleton<GameReplaySystem> {
 public:
  // One solved word of the player's race.
  struct FrameData {
    int sa = 0;  // words solved, this one included
    std::string correctWord;
    int wordLength = 0;
    FrameData() = default;
    FrameData(std::string answer, int length, int solved) : sa(solved), correctWord(std::move(answer)), wordLength(length) {}
  };
  // Text entries in the order they were given.
  using GameData = std::vector<std::pair<std::string, std::string>>;

  void StartRecordingReplay(const GameData& gameData);
  void AddDataToReplayRecorder(const FrameData& frame);
  void StopRecordingReplay();

  bool recording = false;
  GameData gameData;
  std::vector<FrameData> frames;
};
