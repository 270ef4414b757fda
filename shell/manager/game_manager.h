#pragma once
// GameManager: the hub of the main scene, through which every mode and shared screen is entered.
// Only what the remote configuration, the cloud services front and the ads front use exists so
// far; the rest comes with the game manager.
#include "engine/core/engine.h"
#include "menus/home/main_screen.h"
#include "menus/results/player_result_screen.h"
#include "race/data/level_data.h"
#include "shell/core/singleton.h"

class GameManager : public Singleton<GameManager> {
 public:
  // The home screen, found when the main scene starts.
  engine::Ref<MainScreen> mainMenu;
  // The endless-mode word list; replaced by each chunk the cloud services front reads.
  LevelData singlePlayerLevelData;
  // The race result screen, found when the main scene starts.
  engine::Ref<PlayerResultScreen> _resultScreen;

  // Placeholder: reads the shop catalogue (remote text, else the built-in file).
  virtual void LoadShopData();
  // Placeholder: reads the daily-challenge rewards from the remote configuration.
  virtual void LoadDCRewards();
};
