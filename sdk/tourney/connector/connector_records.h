#pragma once
// The match handed to the game when a duel starts, and its opponents: kept in match.h (one
// definition for the whole program).
#include "sdk/tourney/connector/match.h"
