#pragma once
// The standings of a bot race, one ranking for the race end and the result screen alike.
//
// Every racer who finished comes before every racer who did not. Those who finished go by time,
// the player first among equal times. Those who did not (the player whose race failed, bots still
// on their tracks, all scored with the whole level time) go by score too, the player after the
// bots it ties with, so a failed race is never ranked above anyone it could not beat. Other equal
// rows keep their order. Each row's rank becomes its place, counted from 1.
//
// Whether a row finished: the player's by `playerFinished` (its race was completed); a bot's by its
// opponent in the match, whose score is written only when it finishes (0: still running); a row
// of no opponent in the match counts as finished and goes by its score.
#include <string>
#include <vector>

#include "menus/results/leader_result.h"

namespace Tessil {
struct OpponentData;
}

std::vector<LeaderResult> RankBotRace(std::vector<LeaderResult> rows, const std::string& myId, bool playerFinished,
                                      const std::vector<Tessil::OpponentData>& opponents);
