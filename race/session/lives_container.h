#pragma once
// LivesContainer: the row of lives of a race or an endless game. Lost lives keep their icon with
// the lost look; the life lost last is the first given back. In the endless mode every change of
// the held count is stored at once under "SPLives" (plain), so a run that is left goes on with the
// lives it had; 0 or nothing stored means no run is in progress. A race never touches the key.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "race/data/game_mode.h"

class Life;

class LivesContainer : public engine::Component {
 public:
  std::string liveTemplate = "Gameplay/Life";  // the template of one icon
  std::vector<engine::Ref<Life>> currentLives;  // held, in creation order
  int reducedLivesCount = 0;                    // lost in this game (only grows)
  std::vector<engine::Ref<Life>> allLives;

  void CreateLives(int count, GameMode _mode);
  // Restores the stored count of an unfinished endless run, or starts one; true when started.
  bool UpdateFinalLifeForSP();
  // Loses the last held life; true when there was none to lose.
  bool ReduceLife(GameMode _mode);
  // Gives back the life lost last; nothing when none is lost.
  void IncreaseLife(GameMode _mode);
  int GetLives() const { return static_cast<int>(currentLives.size()); }
  // The held lives are drawn above the game screen (while a loss is shown), or not.
  void SetLivesActive();
  void SetLivesInactive();

  static constexpr const char* kStoredLivesKey = "SPLives";

 private:
  void StoreHeld(GameMode mode) const;
};
