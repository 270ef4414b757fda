/*
 * Moves pooled coins through two queues: a burst takes them from coinQueue, places and shows them,
 * lines them up in coinSpawnedQueue, then sends them to the target, and each finished flight puts
 * its coin back. Both queues are shared by overlapping bursts, so a burst may send off coins that
 * another one showed. The queues hold Refs, which turn empty when a coin is destroyed, so they are
 * tested again after every wait.
 */
#include "menus/coins/coin_animation.h"

#include "engine/tween/tween.h"
#include "shell/core/debug_log.h"
#include "shell/services/sound_manager.h"

void CoinAnimation::Awake() { AddCoinsToPool(); }

// Stops at the first failure, since every coin comes from the same template.
void CoinAnimation::AddCoinsToPool() {
  for (int i = 0; i < maxCoins; ++i) {
    engine::GameObject* coin = engine::Instantiate(coinTemplate, transform());
    if (!coin) {
      DebugLog::LogError("CoinAnimation : no coin template \"" + coinTemplate + "\"");
      return;
    }
    coin->SetActive(false);
    coinQueue.emplace_back(coin);
  }
}

void CoinAnimation::showCoinAnimation(engine::Transform* Cointarget, engine::Transform* Coinsource) {
  if (!Cointarget || !Coinsource) return;
  // Coins destroyed with a screen are no longer in the pool.
  std::erase_if(coinQueue, [](const engine::Ref<engine::GameObject>& c) { return !c; });
  // Grows only an empty pool: two requests made together with ten coins idle share those ten,
  // about five each.
  if (coinQueue.empty()) AddCoinsToPool();
  targetTransformPosition = Cointarget->position();
  sourceTransformPosition = Coinsource->position();
  // Each burst flies to the points of its own request.
  StartRoutine(Burst(targetTransformPosition, sourceTransformPosition));
}

void CoinAnimation::PlayJingle() const {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(coinJingle);
}

// The points are passed by value because the routine outlives the call that started it.
engine::Routine CoinAnimation::Burst(engine::Vector3 target, engine::Vector3 source) {
  PlayJingle();
  engine::Random& random = engine::RandomOf(world());
  for (int i = 0; i < maxCoins && !coinQueue.empty(); ++i) {
    engine::Ref<engine::GameObject> coin = coinQueue.front();
    coinQueue.pop_front();
    if (!coin) continue;
    // With a spread of 120 and a source at x 500, a coin lands between 380 and 620.
    const engine::Vector3 place = source + engine::Vector3{random.Range(-spread, spread), random.Range(-spread, spread), 0};
    if (tweenToSpawnPosition) {
      coin->transform()->SetPosition(source);
      engine::tween::Move(coin->transform(), place, kSpawnGlideSeconds);
    } else {
      coin->transform()->SetPosition(place);
    }
    co_await engine::Seconds{spawnSpeed};
    // The coin may have been destroyed during the wait.
    if (!coin) continue;
    coin->SetActive(true);
    coinSpawnedQueue.push_back(coin);
  }
  PlayJingle();
  while (!coinSpawnedQueue.empty()) {
    engine::Ref<engine::GameObject> coin = coinSpawnedQueue.front();
    coinSpawnedQueue.pop_front();
    if (!coin) continue;
    // A coin still gliding to its place would fight the flight.
    engine::tween::Kill(coin->transform());
    engine::tween::Move(coin->transform(), target, random.Range(kFlightMin, kFlightMax))
        .SetEase(easeType)
        .OnComplete([this, coin] {
          if (!coin) return;
          // Hidden before it returns to the pool, where coins wait inactive.
          coin->SetActive(false);
          coinQueue.push_back(coin);
        });
    co_await engine::Seconds{kFlightInterval};
  }
}
