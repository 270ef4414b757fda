#include "sdk/tourney/connector/user_data_container.h"

#include "shell/core/configurations.h"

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

}  // namespace Tessil::Tourney::Connector
