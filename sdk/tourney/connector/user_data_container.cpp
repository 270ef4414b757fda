#include "sdk/tourney/connector/user_data_container.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

#include "shell/core/configurations.h"
#include "shell/core/encrypted_prefs.h"

namespace Tessil::Tourney::Connector {

void UserDataContainer::Awake() { UpdateDuelSequence(); }

void UserDataContainer::UpdateDuelSequence() {
  const std::string& list = Configurations::Instance()->DuelPlayList;
  duelPlayList.clear();
  if (list.empty()) return;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = list.find(',', start);
    duelPlayList.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

std::optional<TournamnetData> UserDataContainer::GetNextDuelFromList() {
  if (MyDuels.empty()) return std::nullopt;
  return MyDuels.front();
}

namespace {
// Hundredths of a decimal text, cut toward zero; false for text that is not one number.
bool Hundredths(const std::string& text, int& out) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
  // A decimal text such as "0.29" is a hair below its value in binary.
  const double scaled = std::trunc(value * 100 + (value < 0 ? -1e-6 : 1e-6));
  if (scaled < INT_MIN || scaled > INT_MAX) return false;
  out = static_cast<int>(scaled);
  return true;
}
}  // namespace

int UserDataContainer::CheckLevelForBotGame() const {
  int level = 1;
  if (!Hundredths(EncryptedPrefs::GetString(kDuelLevelKey, kDuelLevelDefault), level)) level = 1;
  return level;
}

void UserDataContainer::IncAndSaveUserlevel() { ++scoredRacesCounted; }

void UserDataContainer::SendTorvelinEvent() { ++endlessGamesCounted; }

}  // namespace Tessil::Tourney::Connector
