#pragma once
// Small holders of the SDK's panels: a pending reward shown to the player, a score waiting to be
// submitted, and one entry of the editable message table.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "sdk/tourney/connector/replay_data.h"

struct RewardDataSaver {
  RewardDataSaver(std::int32_t Rank, std::int32_t RewardAmount, std::string Btnname, bool isWon, std::string lbId)
      : _rank(Rank), _rewardAmt(RewardAmount), _btnName(std::move(Btnname)), _isWon(isWon), LBID(std::move(lbId)) {}

  std::int32_t _rank;
  std::int32_t _rewardAmt;
  std::string _btnName;
  bool _isWon;
  std::string LBID;
};

namespace Tessil::Tourney::UI {

struct ScoreData {
  ScoreData(std::string tourneyId, std::int64_t score, std::string display, std::int64_t sub,
            std::shared_ptr<Connector::ReplayData> replay)
      : TourneyId(std::move(tourneyId)), Score(score), subScore(sub), displayScore(std::move(display)),
        replayData(std::move(replay)) {}

  std::string TourneyId;
  std::int64_t Score;
  std::int64_t subScore;
  std::string displayScore;
  std::shared_ptr<Connector::ReplayData> replayData;  // none: no replay
};

struct MsgData {
  std::string MessageKey;
  std::string MessageBody;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("MessageKey", self.MessageKey);
    io.Field("MessageBody", self.MessageBody);
  }
};

}  // namespace Tessil::Tourney::UI
