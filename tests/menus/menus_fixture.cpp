/*
 * Stores the player name, registers content, loads the main scene and lets it run before looking
 * up the GameManager.
 */
#include "tests/menus/menus_fixture.h"

#include "engine/core/world.h"

namespace menustest {

void MainSceneTest::Boot(const std::string& name) {
  if (!name.empty()) EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, name);
  app::RegisterContent(*world);
  world->LoadScene("MainScene");
  RunFor(0.6f);
  gm = engine::FindObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
}

}  // namespace menustest
