#include <cstdio>

#include "app/app.h"
#include "engine/core/engine.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/services/cloud_services_helper.h"

namespace app {

namespace {
// Brings up what the main scene needs before the game manager exists: the cloud services (which
// fetch the remote configuration), the configuration that takes the fetched values, and the wallet,
// whose stored balance is read, stored back and printed once, so a run leaves the balance in the
// data folder for the next.
class MainStartup : public engine::Component {
 public:
  void Start() override {
    CloudServicesHelper::OnRemoteConfigFetchCompleted.Add(this, [](bool success) {
      std::printf("Remote configuration fetched: %s\n", success ? "true" : "false");
      std::fflush(stdout);
    });
    CloudServicesHelper::Instance();
    Configurations::Instance();
    CurrencyManager* wallet = CurrencyManager::Instance();
    wallet->SetCoins(wallet->coins);
    std::printf("Coins: %d\n", wallet->coins);
    std::fflush(stdout);
  }
};
}  // namespace

void RegisterMainScene(engine::World& world) {
  world.RegisterScene("MainScene", kMainSceneIndex, [](engine::World& w, engine::Scene&) {
    w.CreateObject("Main")->AddComponent<MainStartup>();
  });
}

}  // namespace app
