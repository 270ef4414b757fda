/*
 * Keeps the player's duel progression, the caches of what the tournament service sent, the
 * currency balances and the milestone counters. One stored number drives the progression: below 1
 * it is a position in the duel sequence divided by 100, from 1 on it is a level.
 * GetNextDuelFromList picks a duel by it and IncAndSaveUserlevel moves it on, dropping the cached
 * duels and asking for a new list through OnDuelListNeeded when they are used up.
 * UpdateTourneyData refills the caches, and the join, play and score methods then amend single
 * entries in place.
 */
#include "sdk/tourney/connector/user_data_container.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/platform/device.h"
#include "engine/platform/wall_clock.h"
#include "engine/services/attribution.h"
#include "engine/services/service.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"

namespace Tessil::Tourney::Connector {

// These events are static and so belong to no single container: their listeners would outlive it
// if nothing cleared them.
engine::Event<> UserDataContainer::OnDuelListNeeded;
engine::Event<int> UserDataContainer::OnStartLevelSelected;
engine::Event<const std::string&, const std::string&, int> UserDataContainer::OnMilestone;

namespace {

// The initialiser runs once at program start and registers one hook per event. It stands below the
// events because objects in one source file are initialised in order, so they exist by then.
const bool g_resetRegistered = [] {
  engine::AddTeardownHook(&UserDataContainer::OnDuelListNeeded, [] { UserDataContainer::OnDuelListNeeded.Clear(); });
  engine::AddTeardownHook(&UserDataContainer::OnStartLevelSelected,
                          [] { UserDataContainer::OnStartLevelSelected.Clear(); });
  engine::AddTeardownHook(&UserDataContainer::OnMilestone, [] { UserDataContainer::OnMilestone.Clear(); });
  return true;
}();

// Progression values beyond this are not produced by the game; they read as the default.
constexpr double kMaxProgression = 1e6;

// Gives the shortest text that reads back as the same float, for the logs. to_chars writes no
// terminator, hence the string is built from the two ends.
std::string FloatText(float value) {
  char buf[48];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

int MaxLevel() { return Configurations::Instance()->DuelMaxLevel; }

int RandomRange(int min, int max) { return engine::RandomOf(engine::CurrentWorld()).Range(min, max); }

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is taken to begin in March, so January and February belong to the year before and a
  // leap day falls at the very end.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted by 399 first to round down to
  // their 400-year era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0. The month becomes 0 for March to 11 for February, and
  // (153 * month + 2) / 5 is the number of days before it.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 moves the zero point to the epoch. For the epoch day itself
  // the era is 4, the year in it 369 and the day of the year 306, so doe is 135080 and 584388 +
  // 135080 - 719468 gives 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reads exactly n digits, with no sign or blank allowed. On failure out may hold part of the
// number or be untouched, so callers must look at the result first.
bool Digits(const std::string& s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (std::size_t k = at; k < at + n; ++k) {
    if (s[k] < '0' || s[k] > '9') return false;
    out = out * 10 + (s[k] - '0');
  }
  return true;
}

}  // namespace

// Accepts one plain decimal number that fills the whole text. "0,07" reads as 0.07, but "1,234.5"
// becomes "1.234.5" and is refused because characters are left over.
std::optional<double> ParseDecimal(const std::string& text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  std::string s = text;
  std::replace(s.begin(), s.end(), ',', '.');
  double value = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  // from_chars also takes "inf" and "nan", so the finite check is needed besides the error code.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Returns seconds since the epoch in UTC. Seconds, fraction and zone may be missing;
// localOffsetMinutes counts only when the text names no zone.
std::optional<std::int64_t> ParseServiceTime(const std::string& s, int localOffsetMinutes) {
  int y, mo, d, h, mi, sec = 0;
  // The order matters: the length is checked before any separator is looked up by index, and mo,
  // d, h and mi are used only if every test passed.
  if (!Digits(s, 0, 4, y) || s.size() < 16 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
      !Digits(s, 14, 2, mi))
    return std::nullopt;
  std::size_t at = 16;
  // A fraction is accepted only after seconds and needs at least one digit; it is then dropped, so
  // 05.9 counts as 5 seconds.
  if (at < s.size() && s[at] == ':') {
    if (!Digits(s, at + 1, 2, sec)) return std::nullopt;
    at += 3;
    if (at < s.size() && s[at] == '.') {
      ++at;
      const std::size_t start = at;
      while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
      if (at == start) return std::nullopt;
    }
  }
  // Digits admits no sign, so the time parts need upper limits only. Second 60 is let through for
  // leap seconds and counts as second 0 of the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) return std::nullopt;
  std::int64_t offsetSeconds = static_cast<std::int64_t>(localOffsetMinutes) * 60;
  if (at < s.size()) {
    if (s[at] == 'Z' && at + 1 == s.size()) {
      offsetSeconds = 0;
    } else if (s[at] == '+' || s[at] == '-') {
      int oh, om;
      // The number of characters after the sign selects the form: 5 for +02:00, 4 for +0200, 2 for
      // +02. Length is tested first so that the lookups stay inside the text.
      const std::size_t rest = s.size() - at - 1;
      // The empty branches are intended: the conditions themselves fill oh and om.
      if (rest == 5 && s[at + 3] == ':' && Digits(s, at + 1, 2, oh) && Digits(s, at + 4, 2, om)) {
      } else if (rest == 4 && Digits(s, at + 1, 2, oh) && Digits(s, at + 3, 2, om)) {
      } else if (rest == 2 && Digits(s, at + 1, 2, oh)) {
        om = 0;
      } else {
        return std::nullopt;
      }
      if (oh > 18 || om > 59) return std::nullopt;
      offsetSeconds = (s[at] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
    } else {
      return std::nullopt;
    }
  }
  const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // Zones ahead of UTC have a positive offset, which is taken off: 12:00 with +02:00 is 43200 -
  // 7200 = 36000 seconds into the day, 10:00 UTC.
  return days * 86400 + h * 3600 + mi * 60 + sec - offsetSeconds;
}

// ---------------------------------------------------------------- the duel progression

void UserDataContainer::Awake() { UpdateDuelSequence(); }

// Writes position q in its stored form. The float is widened before printing, so 7 becomes
// "0.07000000029802322", which reads back as the same float. Only positions 1 to 99 stay below 1;
// from 100 on the text would be read as a level.
std::string UserDataContainer::SequenceText(int q) {
  const float value = static_cast<float>(q) / 100.0f;
  char buf[48];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value));
  return ec == std::errc() ? std::string(buf, end) : std::string(kDuelLevelDefault);
}

int UserDataContainer::SequencePosition(float value) {
  const float product = value * 100.0f;
  char buf[48];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, product, std::chars_format::general, 7);
  double read = 0;
  if (ec != std::errc() || std::from_chars(buf, end, read).ec != std::errc()) return 0;
  return static_cast<int>(std::lround(read));
}

// Every reader of the progression comes through here, so all get the same fallback, the first
// position of the sequence. The stored text itself is not repaired, so the warning returns with
// each call until a new value is stored.
float UserDataContainer::Progression() const {
  const std::string text = EncryptedPrefs::GetString(kDuelLevelKey, kDuelLevelDefault);
  const std::optional<double> value = ParseDecimal(text);
  if (!value || *value < 0 || *value > kMaxProgression) {
    DebugLog::LogWarning("The stored duel level cannot be read; the sequence starts again");
    return 0.01f;
  }
  return static_cast<float>(*value);
}

void UserDataContainer::StoreProgression(const std::string& text) { EncryptedPrefs::SetString(kDuelLevelKey, text); }

void UserDataContainer::RequestNewList() { OnDuelListNeeded.Invoke(); }

// 0 stands for a player still in the duel sequence, who has no level range yet.
int UserDataContainer::getStartLevel() const {
  const float value = Progression();
  DebugLog::Log("tourneyNo : " + FloatText(value));
  return value < 1 ? 0 : static_cast<int>(value);
}

// Five levels past the start, capped: level 12 gives 17, or 15 when the maximum is 15.
int UserDataContainer::getEndLevel() const {
  const float value = Progression();
  DebugLog::Log("tourneyNo : " + FloatText(value));
  return value < 1 ? 0 : std::min(static_cast<int>(value) + 5, MaxLevel());
}

void UserDataContainer::ResetLevel(bool fromTutorial) {
  if (fromTutorial) {
    StoreProgression(kDuelLevelDefault);
    return;
  }
  // Any value from 1 up is a level, so this start skips the duel sequence, unlike the tutorial's.
  StoreProgression(std::to_string(RandomRange(1, MaxLevel() / 2)));
}

// Splits the configured list at the commas without trimming. "a,,b" gives three entries with an
// empty one in the middle, so later ids keep their positions.
void UserDataContainer::UpdateDuelSequence() {
  DebugLog::Log("UpdateDuelSequence Hit >>>>");
  const std::string& list = Configurations::Instance()->DuelPlayList;
  DuelListRemote.clear();
  // Without this an empty setting would yield one empty id, and IncAndSaveUserlevel would take the
  // sequence to be one duel long instead of using the cached duels.
  if (list.empty()) return;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = list.find(',', start);
    DuelListRemote.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

// Returns a copy, so the result stays valid when the cache is cleared. Nothing comes back only
// when no duel is cached; otherwise each path ends in some duel.
std::optional<TournamnetData> UserDataContainer::GetNextDuelFromList() {
  if (MyDuels.empty()) return std::nullopt;
  const float value = Progression();
  DebugLog::Log("GetNextDuelFromList : tourneyNo : " + FloatText(value));
  if (value < 1) {
    DebugLog::Log("GetNextDuelFromList : DuelListRemote.Count : " + std::to_string(DuelListRemote.size()) +
                  " desired : " + FloatText(value * 100.0f));
    const int p = SequencePosition(value);
    DebugLog::Log("GetNextDuelFromList : tourneySeq : " + std::to_string(p));
    // Positions count from 1, the list from 0: a stored 0.03 is position 3 and asks for
    // DuelListRemote[2]. Position 0 is treated like 1.
    const std::size_t i = p >= 1 ? static_cast<std::size_t>(p - 1) : 0;
    DebugLog::Log("GetNextDuelFromList : Updated tourneySeq : " + std::to_string(i));
    if (i >= DuelListRemote.size()) return MyDuels.at(0);
    const std::string& wanted = DuelListRemote[i];
    DebugLog::Log("GetNextDuelFromList : tourneyID : " + wanted);
    for (const auto& [id, duel] : MyDuels) {
      DebugLog::Log("GetNextDuelFromList : SavedtourneyID : " + duel.Tourneyid);
      if (duel.Tourneyid == wanted) return duel;
    }
    // The listed duel is not cached, so the next choices are a duel whose level equals the index,
    // then the duel at that place in the cache, then the first one.
    for (const auto& [id, duel] : MyDuels)
      if (duel.TourneyLevel == static_cast<int>(i)) return duel;
    return i < MyDuels.size() ? MyDuels.at(i) : MyDuels.at(0);
  }
  const int level = static_cast<int>(value);
  DebugLog::Log("GetNextDuelFromList : levelNumber : " + std::to_string(level));
  // The first duel of this level in cache order wins; the random draw below is for a level no
  // cached duel has.
  for (const auto& [id, duel] : MyDuels) {
    DebugLog::Log("Matching Level : tourneyLevel : " + std::to_string(duel.TourneyLevel) +
                  "  levelNumber: " + std::to_string(level));
    if (duel.TourneyLevel == level) return duel;
  }
  // The last cached duel is never drawn.
  return MyDuels.at(static_cast<std::size_t>(RandomRange(0, static_cast<int>(MyDuels.size()) - 1)));
}

// In the level phase the result is a hundred times the level: 0.07 gives 7, but level 12 gives
// 1200.
int UserDataContainer::CheckLevelForBotGame() const {
  return static_cast<int>(std::trunc(Progression() * 100.0f));
}

// Moves the progression one step, so it has to be called once per finished race. The race is
// counted for the milestones first, whichever phase the player is in.
void UserDataContainer::IncAndSaveUserlevel() {
  SendRaceEvent();
  const float value = Progression();
  DebugLog::Log("tourneyNo : " + FloatText(value));
  if (value >= 1) {
    const int next = static_cast<int>(value) + 1;
    if (next > MaxLevel()) {
      DebugLog::Log("first level saving again >>> ");
      StoreProgression("1");
    } else {
      StoreProgression(std::to_string(next));
    }
    // After a wrap to 1 the check still gets the number above the maximum. A cache with no duel
    // that high is dropped, and the new list is asked for with level 1 already stored.
    CheckAndGetNewTourney(next);
    return;
  }
  const int p = SequencePosition(value);
  DebugLog::Log("levelNumber :  " + std::to_string(p));
  // The sequence is as long as the configured list, or as the cached duels when none is
  // configured.
  const std::size_t n = DuelListRemote.empty() ? MyDuels.size() : DuelListRemote.size();
  const int q = p + 1;
  // The sequence is over once the next position passes its end: with 5 duels, finishing position 5
  // gives 6 and leads to the level phase at a random level.
  if (q > static_cast<int>(n)) {
    const int r = RandomRange(1, MaxLevel());
    // Listeners must use the number they are given, since the stored progression still holds the
    // old value during this call.
    OnStartLevelSelected.Invoke(r);
    EncryptedPrefs::SetInt(kStartLevelKey, r);
    StoreProgression(std::to_string(r));
    MyDuels.clear();
    // Comes after the new level is stored and the old duels are gone, so a listener that answers
    // at once reads the right start level and its duels are not wiped.
    RequestNewList();
    return;
  }
  DebugLog::Log("levelNumber Updated :  " + std::to_string(q));
  const std::string text = SequenceText(q);
  DebugLog::Log("levelNumber Saving :  " + text);
  DebugLog::Log("Saving Level : " + text);
  StoreProgression(text);
}

// One cached duel at or above the level is enough to keep the list. An empty cache leads straight
// to a request.
void UserDataContainer::CheckAndGetNewTourney(int level) {
  for (const auto& [id, duel] : MyDuels)
    if (duel.TourneyLevel >= level) return;
  MyDuels.clear();
  RequestNewList();
}

// Says whether to ask for the list once more after one without duels. The first kEmptyListRetries
// calls in a row reset the progression to its default and return true; later ones return false
// until UpdateTourneyData has received a duel, which keeps a service without duels from being
// asked endlessly.
bool UserDataContainer::ListBroughtNoDuel() {
  if (++emptyLists_ > kEmptyListRetries) {
    DebugLog::LogError("The tournament list brought no duel again; not asking once more");
    return false;
  }
  ResetLevel(true);
  return true;
}

// ---------------------------------------------------------------- the caches

void UserDataContainer::UpdateTourneyData(Data::IApiTourneyList& tourneys) {
  // A full replacement: whatever the new list lacks disappears. CompletedTourney and
  // myFriendlyTournaments have their own sources and are left alone.
  MyTotalTourney.clear();
  MyJoinedTourney.clear();
  UpdatedTourneyData.clear();
  UpdatedFriendlyData.clear();
  MyDuels.clear();

  // The standings need a pass of their own, because the next loop looks them up by tournament id.
  for (const auto& entry : tourneys.Tournaments()) {
    const auto& joined = entry.JoinedData();
    // A tournament the player has not joined comes without a standing.
    if (joined.Tourneyid.empty()) continue;
    MyJoinedTourney.Set(joined.Tourneyid, JoinedTourneyDetail(joined));
  }
  // Read once, so all tournaments of the list are judged against the same moment.
  const auto now = static_cast<std::int64_t>(std::floor(engine::CurrentExtension<engine::WallClock>().UnixSeconds()));
  const int localOffset = engine::CurrentExtension<engine::DeviceInfo>().utcOffsetMinutes();
  for (const auto& entry : tourneys.Tournaments()) {
    const auto& detail = entry.TourneyDetail();
    const std::string& id = detail.Tourneyid;
    if (id.empty()) {
      DebugLog::LogWarning("A tournament without an id is skipped");
      continue;
    }
    // Stored before the end time is looked at, so MyTotalTourney also holds tournaments that are
    // over or have an unreadable end.
    MyTotalTourney.Set(id, TournamnetData(detail));
    const JoinedTourneyDetail* joined = MyJoinedTourney.Find(id);
    const std::optional<std::int64_t> end = ParseServiceTime(detail.EndTime, localOffset);
    if (!end) {
      DebugLog::LogWarning("The end time of tournament " + id + " cannot be read; it is taken as not running");
      continue;
    }
    // A tournament ending in this very second already counts as over.
    if (*end > now)
      UpdatedTourneyData.Set(id, TourneyDetail(TournamnetData(detail),
                                               joined ? std::optional<JoinedTourneyDetail>(*joined) : std::nullopt,
                                               joined != nullptr));
  }
  // Duels are not filtered by end time.
  for (const auto& duel : tourneys.Duels()) {
    if (duel.Tourneyid.empty()) {
      DebugLog::LogWarning("A duel without an id is skipped");
      continue;
    }
    MyDuels.Set(duel.Tourneyid, TournamnetData(duel));
  }
  for (const auto& entry : tourneys.PrivateTourney()) {
    const auto& detail = entry.TourneyDetail();
    if (detail.Tourneyid.empty()) continue;
    // Private tournaments are entered as joined without looking at the standing.
    UpdatedFriendlyData.Set(detail.Tourneyid,
                            TourneyDetail(TournamnetData(detail), JoinedTourneyDetail(entry.JoinedData()), true));
  }
  if (!MyDuels.empty()) emptyLists_ = 0;
}

void UserDataContainer::ResetDuelData() { MyDuels.clear(); }

namespace {
// The joined detail of a cached tournament, made when it has none; null (logged) when not cached.
JoinedTourneyDetail* JoinedOf(OrderedMap<TourneyDetail>& map, const std::string& id, const char* operation) {
  // The pointer handed back leads into the map's entry, so it is for immediate use and not for
  // keeping across a refill.
  TourneyDetail* detail = map.Find(id);
  if (!detail) {
    DebugLog::LogWarning(std::string(operation) + " : tournament " + id + " is not cached");
    return nullptr;
  }
  // The new standing has zeros and no leaderboard; isJoined is not changed by this.
  if (!detail->_joinedTourneyData) detail->_joinedTourneyData = JoinedTourneyDetail(id, 0, 0, 0, 0, 0, "");
  return &*detail->_joinedTourneyData;
}

void ApplyScore(OrderedMap<TourneyDetail>& map, const std::string& id, Data::IApiSubmitScore& data,
                const char* operation) {
  JoinedTourneyDetail* joined = JoinedOf(map, id, operation);
  if (!joined) return;
  joined->MyRank = data.MyRank;
  joined->Score = data.BestScore;
  joined->CurrentPlayers = data.CurrentPlayer;
  joined->LeaderBoardID = data.LeaderBoardID;
  // The service's count replaces the local one, so it overrides the increments made by
  // UpdateTourneyDataOnPlay. SubScore and JoinCode are not touched.
  joined->CurrentAttempt = data.EntryCount;
}
}  // namespace

// Starts a fresh standing and discards an earlier one. The player count is copied from the
// tournament's definition, so it does not include this join until a score reply brings a new
// figure.
void UserDataContainer::UpdateTourneyDataOnJoin(const std::string& tourneyID, Data::IAPIJoinTourney& JoinedData) {
  TourneyDetail* detail = UpdatedTourneyData.Find(tourneyID);
  if (!detail) {
    DebugLog::LogWarning("UpdateTourneyDataOnJoin : tournament " + tourneyID + " is not cached");
    return;
  }
  detail->isJoined = true;
  detail->_joinedTourneyData = JoinedTourneyDetail(tourneyID, 0, detail->_tournament.CurrentPlayers, 0, 0, 0,
                                                   JoinedData.LeaderBoardID);
}

void UserDataContainer::UpdateTourneyDataOnPlay(const std::string& tourneyID, Data::IApiPlayTourney& PlayData) {
  JoinedTourneyDetail* joined = JoinedOf(UpdatedTourneyData, tourneyID, "UpdateTourneyDataOnPlay");
  if (!joined) return;
  // Counted locally, ahead of the figure that comes with the score.
  ++joined->CurrentAttempt;
  joined->LeaderBoardID = PlayData.LeaderBoardID;
}

void UserDataContainer::UpdateTourneyDataOnScore(const std::string& tourneyId, Data::IApiSubmitScore& data) {
  ApplyScore(UpdatedTourneyData, tourneyId, data, "UpdateTourneyDataOnScore");
}

void UserDataContainer::UpdateFriendlyDataOnScore(const std::string& tourneyId, Data::IApiSubmitScore& data) {
  ApplyScore(UpdatedFriendlyData, tourneyId, data, "UpdateFriendlyDataOnScore");
}

// Makes new objects each time, so pointers taken from the previous list no longer match any entry
// in UpdateRewardsClaimed.
void UserDataContainer::UpdateCompTourneyData(Data::IAPICompTourneyList& dataRcvd) {
  CompletedTourney.clear();
  for (const auto& completed : dataRcvd.CompTournaments())
    CompletedTourney.push_back(std::make_shared<CompletedTourneyDetail>(completed));
}

// Works on myFriendlyTournaments, whereas scores of private tournaments go to UpdatedFriendlyData.
void UserDataContainer::UpdateFriendlyTourneyDataOnPlay(const std::string& tourneyID,
                                                       Data::IApiPlayFriendlyTourney& PlayData) {
  FriendlyTournamentData* friendly = myFriendlyTournaments.Find(tourneyID);
  if (!friendly) {
    DebugLog::LogWarning("UpdateFriendlyTourneyDataOnPlay : tournament " + tourneyID + " is not cached");
    return;
  }
  ++friendly->CurrentAttempt;
  friendly->LeaderboardID = PlayData.LeaderBoardID;
}

// Entries are matched by address, not by id: the argument must point at an object held in
// CompletedTourney, and a copy changes nothing.
void UserDataContainer::UpdateRewardsClaimed(const CompletedTourneyDetail* data) {
  for (auto& completed : CompletedTourney)
    if (completed.get() == data) completed->IsClaimed = true;
}

// Searches the duels only. The 0 for an unknown id looks the same as a free duel, apart from the
// warning.
int UserDataContainer::GetEntryFee(const std::string& TourneyID) const {
  if (const TournamnetData* duel = MyDuels.Find(TourneyID)) return duel->EntryFee;
  DebugLog::LogWarning("GetEntryFee : duel " + TourneyID + " is not cached");
  return 0;
}

// ---------------------------------------------------------------- currencies and balances

void UserDataContainer::UpdateCurrencyList(Data::IAPICurrencyList& dataRcvd) {
  currencyList.clear();
  for (const auto& currency : dataRcvd.CurrencyList()) currencyList[currency.CurrentKey] = currency.CurrentName;
}

// An empty name means the key is unknown; GetDisplayCurrencyText relies on this to leave such
// currencies out.
std::string UserDataContainer::GetCurrencyName(const std::string& key) const {
  auto it = currencyList.find(key);
  return it == currencyList.end() ? std::string() : it->second;
}

// Merges instead of replacing: currencies missing from the argument keep their amounts.
void UserDataContainer::setUserMoney(const std::map<std::string, std::int64_t>& MoneyDet) {
  for (const auto& [key, amount] : MoneyDet) userMoney[key] = amount;
}

// Applies a change, not a new total: 100 with val 30 and isIncrease false becomes 70. There is no
// floor at 0.
void UserDataContainer::UpdateUserMoney(std::int64_t val, const std::string& CurrencyKey, bool isIncrease) {
  auto it = userMoney.find(CurrencyKey);
  const std::int64_t current = it == userMoney.end() ? 0 : it->second;
  const std::int64_t balance = isIncrease ? current + val : current - val;
  // A currency not yet known is not added; its balance is worked out from 0 for the log only.
  if (it != userMoney.end()) it->second = balance;
  DebugLog::LogInfo("Updated User Money :\nKey : " + CurrencyKey + "  Value : " + std::to_string(balance));
  // Listeners receive the change and its direction, not the new balance, and are told even when
  // the key was unknown.
  KorulSDKEvent::Instance()->FireOnUpdateUserMoney(val, CurrencyKey, isIncrease);
}

std::string UserDataContainer::GetDisplayCurrencyText() const {
  std::string text;
  for (const auto& [key, amount] : userMoney) {
    const std::string name = GetCurrencyName(key);
    if (name.empty()) {
      DebugLog::LogError("Currency key is not setup for the Game : " + key);
      continue;
    }
    // The separator goes before each currency but the first one written, so a skipped one leaves
    // no stray comma, as in "Coins 50, Gems 3".
    text += (text.empty() ? "" : ", ") + name + " " + std::to_string(amount);
  }
  return text;
}

// ---------------------------------------------------------------- milestone analytics

void UserDataContainer::SendMilestone(const char* counterKey, const char* prefix, const char* countName) {
  const int n = EncryptedPrefs::GetInt(counterKey, 0) + 1;
  // The stored count stops at 21. From then on n comes out as 22 each time, which is no milestone,
  // so nothing is written or sent any more.
  if (n <= 21) EncryptedPrefs::SetInt(counterKey, n);
  const char* token = nullptr;
  switch (n) {
    case 1: token = "k7pq2m"; break;
    case 3: token = "w4tr8e"; break;
    case 5: token = "h5nx9b"; break;
    case 10: token = "z3fk6a"; break;
    case 20: token = "u8gd4r"; break;
    // Counts between the milestones end here, after being stored but before any event goes out.
    default: return;
  }
  // The third race gives "Race_3_done".
  const std::string event = prefix + std::to_string(n) + "_done";
  OnMilestone.Invoke(event, countName, n);
  DebugLog::Log(event + " sent : " + countName + " : " + std::to_string(n));
  engine::services::Get<engine::services::IAttribution>().TrackEvent(token);
}

// The three counters are kept under separate keys, so each activity reaches its milestones on its
// own.
void UserDataContainer::SendRaceEvent() { SendMilestone("RaceDone", "Race_", "raceComplete"); }
void UserDataContainer::SendTorvelinEvent() { SendMilestone("torvelinDone", "torvelin_", "torvelinComplete"); }
void UserDataContainer::SendSearchEvent() { SendMilestone("SearchDone", "search_", "searchComplete"); }

}  // namespace Tessil::Tourney::Connector
