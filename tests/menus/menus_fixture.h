#pragma once
// The real main scene for the menus' tests, booted past the user-state check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/platform/app_config.h"
#include "engine/platform/device.h"
#include "engine/services/analytics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/home/main_screen.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/manager/loading_screen.h"
#include "shell/services/toasts.h"
#include "tests/support/loopback_server.h"
#include "tests/support/world_fixture.h"

namespace menustest {

class MainSceneTest : public testsupport::WorldTest {
 protected:
  // Loads the main scene with a stored name (none: a first run) and runs past the user check.
  void Boot(const std::string& name = "Ann");

  // What the bridge's start sends to a service that answers: four sign-ins (its own, and one
  // before each request of the first leaderboard start, which comes before any session), then the
  // duel list, the pending leaderboard rewards and the board catalogue twice (as the leaderboard
  // part starts, and again once signed in). Steps until they are all sent (more when `extra` lists
  // follow) and returns the count, so a test can look at what comes after.
  static constexpr std::size_t kStartRequests = 10;
  std::size_t AwaitStartRequests(const testsupport::LoopbackServer& server, std::size_t extra = 0) {
    const std::size_t n = kStartRequests + extra;
    EXPECT_TRUE(StepUntilAnswered([&] { return server.count() >= n; })) << server.count() << " requests at start";
    return n;
  }

  engine::GameObject* Home() const { return gm->mainMenu->gameObject(); }
  bool LoadingShown() const {
    auto* loader = engine::FindObjectOfType<LoadingScreen>(true);
    return loader && loader->gameObject()->activeInHierarchy();
  }
  // The alert toast's message while it shows; empty otherwise.
  std::string Toast() const {
    for (GameAlert* a : engine::FindObjectsOfType<GameAlert>(true))
      if (!dynamic_cast<NoInternetDialogue*>(a) && a->gameObject()->activeInHierarchy())
        return std::string(a->alertMessage->text);
    return "";
  }
  std::string NoInternetToast() const {
    auto* toast = engine::FindObjectOfType<NoInternetDialogue>(true);
    return toast && toast->gameObject()->activeInHierarchy() ? std::string(toast->alertMessage->text) : "";
  }
  engine::services::LocalAnalytics& analytics() {
    return static_cast<engine::services::LocalAnalytics&>(engine::services::Get<engine::services::IAnalytics>());
  }
  void Offline() {
    engine::ExtensionOf<engine::DeviceInfo>(*world).SetInternetReachability(engine::NetworkReachability::NotReachable);
  }
  // The button named `name` below `root` (the first one found).
  engine::ui::Button* ButtonNamed(engine::GameObject* root, const std::string& name) {
    for (engine::ui::Button* b : root->GetComponentsInChildren<engine::ui::Button>(true))
      if (b->gameObject()->name() == name) return b;
    return nullptr;
  }

  GameManager* gm = nullptr;
};

}  // namespace menustest
