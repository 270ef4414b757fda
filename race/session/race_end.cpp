// The end of a race: its score, the submission of a recorded duel, and the results that follow.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/json/json.h"
#include "menus/profile/player_profile.h"
#include "menus/results/bot_race_ranking.h"
#include "menus/results/leader_result.h"
#include "race/names/username_generator.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/session/game_result.h"
#include "race/session/timer.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/connector/communication_controller.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/tourney/tourney_manager.h"

using Tessil::Tourney::Data::ApiLeaderRecord;
using Tessil::Tourney::Data::ApiSubmitDuelScore;
using Tessil::Tourney::Data::IApiSubmitDuelScore;

namespace {

std::string MyUserId() { return Tessil::Common::TessilController::Instance()->getMyuserId().value_or(""); }

std::string MyName() {
  const PlayerProfile* profile = PlayerProfile::Existing();
  return profile ? profile->username : std::string();
}

// The result template with at least `racers` leader records (a short one is padded with empty
// rows, an unreadable one is all empty rows), so every racer gets a row.
ApiSubmitDuelScore ResultTemplate(std::size_t racers) {
  ApiSubmitDuelScore out;
  const GameManager* gm = GameManager::Existing();
  try {
    // If this throws, out keeps its default value and is padded below like a short template.
    out = Tessil::Tourney::Data::ReadRecord<ApiSubmitDuelScore>(gm ? gm->tutorialDummyResult : std::string());
  } catch (const std::exception& e) {
    DebugLog::LogError(std::string("The race result template cannot be read: ") + e.what());
  }
  // Only grows the list: a template with more rows than racers keeps its extra rows, and
  // ShowResult fills those too.
  if (out.LeaderRecords().size() < racers) {
    DebugLog::LogWarning("The race result template has " + std::to_string(out.LeaderRecords().size()) +
                         " rows for " + std::to_string(racers) + " racers; empty rows added");
    out._leaderboardRecords.resize(racers);
  }
  return out;
}

// Cut toward zero and held to the range of Int.
template <class Int>
Int Truncated(double value) {
  const double ms = std::trunc(value);
  // NaN and infinity become 0. This and the range checks come before the cast, which is undefined
  // for a value that Int cannot hold.
  if (!std::isfinite(ms)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  // The largest 64-bit integer has no exact double and rounds up to 2^63, one past the range, so
  // the comparison below must include equality.
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  if (ms <= lo) return std::numeric_limits<Int>::min();
  if (ms >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(ms);
}

// Parts of a millisecond are dropped: 2.5004 seconds gives 2500.
template <class Int>
Int Millis(double seconds) {
  return Truncated<Int>(seconds * 1000.0);
}

// The race time in seconds in its shortest decimal form, whatever the locale ("2.5004").
std::string SecondsText(float seconds) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The player and three others with generated names.
constexpr std::size_t kTutorialRacers = 4;

// The bot match's opponents; none without a match.
const std::vector<Tessil::OpponentData>& MatchOpponents() {
  // Static, so the returned reference stays valid when there is no match. With a match, the
  // reference lasts only as long as the match data does.
  static const std::vector<Tessil::OpponentData> kNone;
  const TourneyManager* bridge = TourneyManager::Existing();
  return bridge && bridge->tempMatchData ? bridge->tempMatchData->OpponentsDetail : kNone;
}


}  // namespace

void GamePlay::SetScore(float value) { _score = value; }

// Builds or requests the result in one of three ways: a made-up table for the tutorial, a
// submission to the service for a real duel, or a local table for a bot match. Each of them hands
// its result to ScoreSubmitted, directly or from the reply.
void GamePlay::ShowResult(GameFailedReason _reason) {
  // Kept in a member because ScoreSubmittedRoutine reads it only after its first wait.
  tempGameFailedReason = _reason;
  if (Timer* clock = timer.get()) clock->StopTimer();

  if (IsTutorial) {
    auto result = std::make_shared<ApiSubmitDuelScore>(ResultTemplate(kTutorialRacers));
    auto& records = result->_leaderboardRecords;
    for (std::size_t i = 0; i < records.size(); ++i) {
      ApiLeaderRecord& row = records[i];
      // The others finish 3.5, 5 and 6.5 seconds after the player, so a player time of 60 seconds
      // gives scores of 60000, 63500, 65000 and 66500. The ranks set below are therefore already
      // in order.
      const double late = i == 0 ? 0.0 : 2.0 + 1.5 * static_cast<double>(i);  // the others trail the player
      row.PlayerId = i == 0 ? MyUserId() : std::string();
      row.Username = i == 0 ? MyName() : UsernameGenerator::createRandomName();
      row.Rank = static_cast<std::int32_t>(i + 1);
      row.Score = Millis<std::int32_t>(static_cast<double>(_score) + late);
    }
    // Passed as not from bots, so the rows are not ranked again and the verdict is the one in the
    // template.
    ScoreSubmitted(std::move(result), false);
    if (PlayerProfile* profile = PlayerProfile::Existing()) profile->TutorialCompleted();
    return;
  }

  const std::int64_t ms = Millis<std::int64_t>(_score);
  const std::string displayScore = SecondsText(_score);  // taken before the score is reset
  _score = 0;

  if (!useBots) {
    namespace connector = Tessil::Tourney::Connector;
    const std::map<std::string, std::string> metadata{{"level_status", ToString(_reason)}};
    // The reply can arrive after the game is gone, so the callback holds a reference it can test
    // instead of a bare this.
    engine::Ref<GamePlay> self(this);
    connector::CommunicationController::Instance()->SubmitDuelScore(
        _LBID, ms, displayScore, metadata, _reason == GameFailedReason::None,
        [self](std::shared_ptr<IApiSubmitDuelScore> data) {
          if (GamePlay* game = self.get()) game->ScoreSubmitted(std::move(data), false);
        },
        [](int code, const std::string& message) {
          Tessil::Tourney::UI::UIPanelController::Instance()->ErrorFromServerRcvd(code, message);
        },
        connector::KorulSDKEvent::Instance()->GetCurrentReplay());
    return;
  }

  const auto& opponents = MatchOpponents();
  // One row for the player and one for each opponent, so row 0 exists even without a match.
  auto result = std::make_shared<ApiSubmitDuelScore>(ResultTemplate(1 + opponents.size()));
  auto& records = result->_leaderboardRecords;
  records[0].PlayerId = MyUserId();
  records[0].Username = MyName();
  records[0].Rank = 1;
  // Already in milliseconds, so it is only narrowed to 32 bits and held to that range.
  records[0].Score = Truncated<std::int32_t>(static_cast<double>(ms));
  for (std::size_t i = 1; i < records.size(); ++i) {
    ApiLeaderRecord& row = records[i];
    row.PlayerId = std::to_string(i - 1);  // the id the bot's track is registered under
    if (i - 1 < opponents.size()) {
      const Tessil::OpponentData& bot = opponents[i - 1];
      row.Username = bot.OpponentName;
      // A positive bot score is taken as milliseconds. Otherwise the bot gets the whole level
      // time, so 180 seconds gives 180000.
      row.Score = bot.score > 0 ? Truncated<std::int32_t>(bot.score) : Millis<std::int32_t>(levelData.global_level_time);
    } else {
      // A row beyond the match's opponents keeps the template's name and also gets the whole level
      // time.
      row.Score = Millis<std::int32_t>(levelData.global_level_time);
    }
  }
  ScoreSubmitted(std::move(result), true);
}

void GamePlay::ScoreSubmitted(std::shared_ptr<IApiSubmitDuelScore> data, bool fromBots) {
  if (!data) {
    DebugLog::LogError("ScoreSubmitted : no duel result");
    return;
  }
  StartRoutine(ScoreSubmittedRoutine(std::move(data), fromBots));
}

// Waits, ranks a bot race, plays the result on the tracks, then opens the result screen. The
// shared pointer is taken by value so that the result stays alive across the waits, and the
// managers are looked up after each wait because they may be gone by then.
engine::Routine GamePlay::ScoreSubmittedRoutine(std::shared_ptr<IApiSubmitDuelScore> data, bool fromBots) {
  co_await engine::Seconds{5.0f};
  if (GamePlayController* controller = GamePlayController::Existing()) controller->UpdateLoadingDialogue(false);

  std::vector<LeaderResult> rows;
  for (const ApiLeaderRecord& record : data->LeaderRecords())
    rows.emplace_back(record.PlayerId, record.Username, record.Rank, record.Score,
                      record.rewardList().Virtual().Value);

  std::string word = data->result().resultDisplay;
  GameFailedReason reason = tempGameFailedReason;
  if (fromBots) {
    // The template's rewards are by place; the rows and the verdict follow the player's place. A
    // failed race is never won, and keeps its reason.
    std::vector<std::int64_t> rewardByPlace;
    // Read before the ranking reorders the rows. With template rewards of 100, 50 and 20, whoever
    // comes second gets 50, wherever their row stood before.
    for (const LeaderResult& row : rows) rewardByPlace.push_back(row._reward);
    const std::string me = MyUserId();
    const bool finished = reason == GameFailedReason::None;
    rows = RankBotRace(std::move(rows), me, finished, MatchOpponents());
    // 0 means that the player has no row; only the first row with the player's id counts.
    std::int32_t myRank = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i]._reward = rewardByPlace[i];
      if (rows[i]._playerId == me && myRank == 0) myRank = rows[i]._rank;
    }
    word = finished && myRank == 1 ? "won" : "lose";
    // The verdict is written into a copy, so the result object that was passed in stays as it was.
    auto judged = std::make_shared<ApiSubmitDuelScore>(*data);
    judged->resultData.resultDisplay = word;
    judged->resultData.Rank = myRank;
    // Without this check, a rank of 0 would read before the start of the rewards.
    if (myRank >= 1)
      judged->resultData._rewardList._virtual.Value = static_cast<std::int32_t>(rewardByPlace[myRank - 1]);
    data = std::move(judged);
  }

  if (TracksManager* tracks = TracksManager::Existing()) tracks->PlayResultAnimation(rows);
  // Leaves the result animation on the tracks 2 seconds before the result screen opens.
  co_await engine::Seconds{2.0f};

  GameManager* gm = GameManager::Existing();
  if (!gm) co_return;
  gm->EnableResultScreen(true);
  using engine::text::EqualsIgnoreCase;
  // For a duel or a tutorial the word comes from the result data, for a bot race from the ranking
  // above. Any other word leaves the screen open without a message.
  if (EqualsIgnoreCase(word, "lose"))
    gm->SetResultMsg(GameResult::Lose, rows, data, reason);
  else if (EqualsIgnoreCase(word, "won"))
    gm->SetResultMsg(GameResult::Won, rows, data, GameFailedReason::None);
  else if (EqualsIgnoreCase(word, "draw"))
    gm->SetResultMsg(GameResult::Draw, rows, data, reason);
  else
    DebugLog::LogWarning("ScoreSubmitted : no result word in the duel result; no message");
}
