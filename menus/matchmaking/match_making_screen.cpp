#include "menus/matchmaking/match_making_screen.h"

void MatchMakingScreen::SetData(const Tessil::Tourney::Connector::TournamnetData& data) { duel = data; }
