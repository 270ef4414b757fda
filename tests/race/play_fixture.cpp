/*
 * Brings the main scene up for the play tests and keeps its game manager in gm.
 */
#include "tests/race/play_fixture.h"

#include "engine/core/world.h"

namespace playtest {

void PlayTest::Boot() {
  EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
  // Set before the scene loads, so requests made during loading go unanswered too.
  engine::services::FaultPlan silent;
  silent.mode = engine::services::FaultPlan::Mode::Never;
  static_cast<engine::services::LocalRealtimeDatabase&>(engine::services::Get<engine::services::IRealtimeDatabase>())
      .SetPlan(silent);
  app::RegisterContent(*world);
  world->LoadScene("MainScene");
  RunFor(0.6f);
  gm = engine::FindObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
}

}  // namespace playtest
