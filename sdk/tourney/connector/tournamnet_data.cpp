/*
 * Converts the tournament service's records into the game's own structs, almost entirely by
 * copying fields in the constructors' initialiser lists. Nested records are converted by their own
 * constructors, so a tournament builds its reward list and that builds its bands. Two constructors
 * interpret text: TournamnetData parses JSON metadata, and FriendlyTournamentData parses the
 * attempt count. Neither lets unreadable text stop the construction; the fields concerned keep
 * their defaults.
 */
#include "sdk/tourney/connector/tournamnet_data.h"

#include <charconv>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/text.h"
#include "engine/json/json.h"
#include "shell/core/debug_log.h"

namespace Tessil::Tourney::Connector {

// The key and value of the virtual reward become the currency and its amount, and those of the
// in-game reward the item and its count.
RewardDistribution::RewardDistribution(Data::IApiRewardDistribution& band)
    : Start_Rank(band.StartRank),
      End_Rank(band.EndRank),
      CurrencyType(band.VirtualRewards().Key),
      WinAmount(band.VirtualRewards().Value),
      InGameType(band.InGameRewards().Key),
      InGameAmount(band.InGameRewards().Value) {}

RewardList::RewardList(Data::IApiTournamentReward& bands) {
  for (const auto& band : bands.RewardsDistribution()) RewardsDistribution.emplace_back(band);
}

TourneyInfo::TourneyInfo(const Data::TournamentBase& tournament)
    : Tourneyid(tournament.Tourneyid),
      TourneyName(tournament.TourneyName),
      MaxPlayers(tournament.MaxPlayers),
      EntryFee(tournament.EntryFee),
      Currency(tournament.Currency),
      StartTime(tournament.StartTime),
      EndTime(tournament.EndTime),
      Status(tournament.Status),
      MaxEntry(tournament.MaxEntry),
      Description(tournament.Description),
      CurrentPlayers(tournament.CurrentPlayers) {}

// The entry type is compared without regard to case, so "ADV" also sets JoinWithVideoAD. The body
// handles only the metadata, and its errors are caught, so the copied fields stand whatever the
// text holds.
TournamnetData::TournamnetData(Data::IApiTournamentData& tournament)
    : TourneyInfo(tournament),
      Category(tournament.Category),
      JoinWithVideoAD(engine::text::EqualsIgnoreCase(tournament.EntryType, "adv")),
      PlayWithVideoAD(tournament.PlayWithAd),
      RewardList(tournament.RewardList()) {
  const std::string& text = tournament.MetaData;
  if (text.empty()) return;
  // Stored before parsing, so the raw text is there even when the parse fails.
  OriginalMetaData = text;
  try {
    const nlohmann::json value = engine::json::ParseText(text);  // depth-limited: the text comes from outside
    if (!value.is_object()) engine::json::FailType({}, "an object", value);
    // Filled apart and moved in at the end, so metadata holds all members or none. The text
    // {"level":3,"name":"x"} gives level as "3" and name as "x", without quotes.
    std::map<std::string, std::string> members;
    for (auto it = value.begin(); it != value.end(); ++it)
      members[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    // Comes before the level is checked, so a bad level still leaves the members readable.
    metadata = std::move(members);
    // Only "level" is read here: the rest of the level description is the race's to judge.
    const auto level = value.find("level");
    // A missing or null level is no error: TourneyLevel stays 0 and nothing is logged.
    if (level == value.end() || level->is_null()) return;
    const engine::json::Path at{nullptr, "level"};
    // A level written as 3.0 or "3" is refused, as neither is stored as an integer.
    if (!level->is_number_integer()) engine::json::FailType(at, "a whole number", *level);
    // A huge unsigned value would change when read as signed: 18446744073709551615 would turn into
    // -1 and pass the range check. Anything above INT32_MAX is therefore replaced by 2147483648,
    // which the next line rejects.
    const std::int64_t number = level->is_number_unsigned() && level->get<std::uint64_t>() > INT32_MAX
                                    ? std::int64_t{INT32_MAX} + 1
                                    : level->get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) engine::json::Fail(at, "out of range");
    TourneyLevel = static_cast<std::int32_t>(number);
  } catch (const std::exception& e) {
    DebugLog::Log(std::string("Exception ") + e.what());
  }
}

// JoinCode has no parameter here and stays empty; only the constructor from the service record
// fills it.
JoinedTourneyDetail::JoinedTourneyDetail(std::string tourneyid, std::int32_t myRank, std::int32_t currPlayer,
                                         std::int32_t score, std::int32_t subScore, std::int32_t currAttempt,
                                         std::string lbID)
    : Tourneyid(std::move(tourneyid)),
      MyRank(myRank),
      CurrentPlayers(currPlayer),
      Score(score),
      SubScore(subScore),
      CurrentAttempt(currAttempt),
      LeaderBoardID(std::move(lbID)) {}

JoinedTourneyDetail::JoinedTourneyDetail(Data::IApiJoinedTourneyDetail& joined)
    : Tourneyid(joined.Tourneyid),
      MyRank(joined.MyRank),
      CurrentPlayers(joined.CurrentPlayers),
      Score(joined.Score),
      SubScore(joined.SubScore),
      CurrentAttempt(joined.CurrentAttempt),
      LeaderBoardID(joined.LeaderBoardID),
      JoinCode(joined.JoinCode) {}

// Knows the leaderboard only: the tournament id stays empty and the numbers 0.
JoinedTourneyDetail::JoinedTourneyDetail(std::string lbID) : LeaderBoardID(std::move(lbID)) {}

CompletedTourneyDetail::CompletedTourneyDetail(Data::IAPICompletedTourney& completed)
    : Tourneyid(completed.TourneyID),
      MyRank(completed.Rank),
      JoinedPlayer(completed.JoinedPlayer),
      Score(completed.Score),
      SubScore(completed.SubScore),
      LeaderBoardID(completed.LeaderBoardID),
      TourneyName(completed.TourneyName),
      RewardAmnt(completed.RewardAmnt),
      RewardCurrency(completed.RewardCurrency),
      IngameItemCount(completed.RewardInfo().InGame().Value),
      IngameItemType(completed.RewardInfo().InGame().Key),
      IsClaimed(completed.isClaimed),
      EndTime(completed.EndTime),
      RewardList(completed.RewardList()) {}

leaderBoardData::leaderBoardData(Data::IApiLeaderRecord& row)
    : AttemptCount(row.AttemptCount),
      PlayerId(row.PlayerId),
      Rank(row.Rank),
      Score(row.Score),
      DisplayScore(row.DisplayScore),
      Username(row.Username),
      PlayerImageURL(row.AvatarUrl) {}

// A row made from a name and a score alone; rank and attempts stay 0, and the player id, display
// score and image stay empty.
leaderBoardData::leaderBoardData(std::string userName, std::int32_t score) : Score(score), Username(std::move(userName)) {}

// The base is default-constructed, so fields not assigned here, the tournament id among them, stay
// empty or 0.
FriendlyTournamentData::FriendlyTournamentData(Data::IAPIFriendlyTournamentData& tournament) {
  TourneyName = tournament.TournamentName;
  EndTime = tournament.EndTime;
  const std::string& attempts = tournament.Attempts;
  std::int32_t count = 0;
  auto [end, error] = std::from_chars(attempts.data(), attempts.data() + attempts.size(), count);
  // The whole text must be used up by the number. "12" sets MaxEntry to 12, while "12x", " 5", an
  // empty text or a value too large for 32 bits leaves it at 0.
  if (error == std::errc() && end == attempts.data() + attempts.size()) MaxEntry = count;
}

}  // namespace Tessil::Tourney::Connector
