#pragma once
// MatchMakingScreen: the screen between the race button and the race, instantiated from its
// template for each duel. Only its start exists so far; the opponent search, the entry fee and
// the hand-over to the tournament hub come with the matchmaking screen.
#include "engine/core/engine.h"
#include "sdk/tourney/connector/tournamnet_data.h"

class MatchMakingScreen : public engine::Component {
 public:
  // The duel being matched.
  Tessil::Tourney::Connector::TournamnetData duel;

  // Placeholder: keeps the duel; finding its opponents is to follow.
  virtual void SetData(const Tessil::Tourney::Connector::TournamnetData& data);
};
