#include <cstdio>

#include "app/app.h"
#include "engine/core/engine.h"
#include "shell/core/currency_manager.h"

namespace app {

namespace {
// Brings the wallet up with the main scene: its stored balance is read, stored back and printed
// once, so a run leaves the balance in the data folder for the next.
class WalletStartup : public engine::Component {
 public:
  void Start() override {
    CurrencyManager* wallet = CurrencyManager::Instance();
    wallet->SetCoins(wallet->coins);
    std::printf("Coins: %d\n", wallet->coins);
    std::fflush(stdout);
  }
};
}  // namespace

void RegisterMainScene(engine::World& world) {
  world.RegisterScene("MainScene", kMainSceneIndex, [](engine::World& w, engine::Scene&) {
    w.CreateObject("Main")->AddComponent<WalletStartup>();
  });
}

}  // namespace app
