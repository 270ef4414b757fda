/*
 * Names a failure reason through a switch without a default, so a value such as 7 comes out as
 * "7".
 */
#include "race/data/game_mode.h"

std::string ToString(GameFailedReason reason) {
  switch (reason) {
    case GameFailedReason::TimeUp: return "TimeUp";
    case GameFailedReason::NoLives: return "NoLives";
    case GameFailedReason::AllOpponentsFinished: return "AllOpponentsFinished";
    case GameFailedReason::None: return "None";
  }
  return std::to_string(static_cast<std::int32_t>(reason));
}
