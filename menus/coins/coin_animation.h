#pragma once
// CoinAnimation: the coin-fly effect of the reward screens. A burst of coins appears around a
// source point, one every `spawnSpeed` seconds, then each flies to the target point (the coin
// counter) and goes back to the pool. Coins are made from a template, `maxCoins` at a time, when
// the effect is created and whenever a request finds the pool empty; the pool only grows.
// Requests may overlap: they share the pool and the queue of coins waiting to fly, so a burst
// that finds the pool running dry shows fewer coins.
#include <deque>
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/ease.h"
#include "shell/core/singleton.h"

class CoinAnimation : public Singleton<CoinAnimation> {
 public:
  std::string coinTemplate;        // the template name of one coin
  std::string coinJingle = "coin";  // the sound of a burst, played twice
  int maxCoins = 10;               // coins per burst and per growth of the pool
  std::deque<engine::Ref<engine::GameObject>> coinQueue;         // idle coins, first in first out
  std::deque<engine::Ref<engine::GameObject>> coinSpawnedQueue;  // shown, waiting to fly
  engine::tween::Ease easeType = engine::tween::Ease::InBack;
  float spread = 120;  // largest offset from the source on x and on y
  float spawnSpeed = 0.03f;
  bool tweenToSpawnPosition = true;  // glide from the source to their place
  engine::Vector3 targetTransformPosition;
  engine::Vector3 sourceTransformPosition;

  static constexpr float kSpawnGlideSeconds = 0.5f;
  static constexpr float kFlightMin = 1.0f;
  static constexpr float kFlightMax = 1.2f;
  static constexpr float kFlightInterval = 0.01f;

  // Own creation step (the base's duplicate check does not run): fills the pool once.
  void Awake() override;

  // From the source's world position to the target's, both taken now.
  void showCoinAnimation(engine::Transform* Cointarget, engine::Transform* Coinsource);

 private:
  void AddCoinsToPool();
  engine::Routine Burst(engine::Vector3 target, engine::Vector3 source);
  void PlayJingle() const;
};
