#pragma once
// GameReplaySystem: the game's side of race replays. It records the player's race through the
// SDK hub (a game-data map at the start, one frame per solved word, a closing entry at the end),
// and turns the frames of opponents' replays being played back into runner moves on the tracks.
//
// An opponent's frame that is empty, does not parse, has no word or a word length of 0 or less
// moves nothing. The subscriptions to the playback's events end when this component is destroyed.
#include <map>
#include <type_traits>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/replay_data.h"
#include "shell/core/singleton.h"

class GameReplaySystem : public Singleton<GameReplaySystem> {
 public:
  // One solved word of the player's race, written as {"sa":1,"correctWord":"plant","wordLength":5}.
  struct FrameData {
    int sa = 0;  // words solved, this one included
    std::string correctWord;  // left out of the text when empty
    int wordLength = 0;
    FrameData() = default;
    FrameData(std::string answer, int length, int solved)
        : sa(solved), correctWord(std::move(answer)), wordLength(length), board_(length, correctWord) {}
    const ReplayBoardData& board() const { return board_; }

    template <class Io, class Self>
    static void Fields(Io& io, Self& self) {
      io.Field("sa", self.sa);
      if (!std::is_const_v<Self> || !self.correctWord.empty()) io.Field("correctWord", self.correctWord);
      io.Field("wordLength", self.wordLength);
    }

   private:
    ReplayBoardData board_;
  };
  using GameData = Tessil::Tourney::Connector::ReplayData::GameData;  // sent in this order

  void Start() override;
  void OnDestroy() override;

  // Without a map the recording gets "TotalColumns" and "TotalRows" 5 and "time_type" "true".
  void StartRecordingReplay();
  void StartRecordingReplay(const GameData& gameData);
  void AddDataToReplayRecorder(const FrameData& frame);
  void StopRecordingReplay();

  void OnPerfomFunction(const std::string& playerId, const std::string& data, bool isLastMove);
  void OnReplayStoppedPlaying(const std::string& playerId);
  void PlayOpponentReplayAuto();
  void StopReplayPlaying();

 private:
  engine::EventToken frameSubscription_ = 0;
  engine::EventToken stopSubscription_ = 0;
};
