// Apart from the rest of the support, so a target that never boots the game does not link it.
#include "app/app.h"
#include "fuzz/support/fuzz_world.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"

namespace fuzzsupport {

void BootMainScene() {
  static const bool booted = [] {
    engine::World& w = TheWorld();
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    app::RegisterContent(w);
    w.LoadScene("MainScene");
    w.RunFor(0.6f, kStep);
    return true;
  }();
  (void)booted;
}

}  // namespace fuzzsupport
