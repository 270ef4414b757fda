#pragma once
// The player's country as the country board's partition key: two upper-case letters ("DE"). A
// phone asks its mobile network; this build takes the "country_code" build setting when it holds
// two letters, else the territory of the user's locale (LC_ALL, else LC_MESSAGES, else LANG:
// "de_DE.UTF-8" gives "DE"), else "IN".
#include <string>

namespace TSL::Leaderboard::Controller {

inline constexpr const char* kDefaultCountryCode = "IN";

std::string NetworkCountryCode();

}  // namespace TSL::Leaderboard::Controller
