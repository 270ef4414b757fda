#pragma once
// CoinAnimation: the coin-fly effect of the reward screens, from a source point to the coin
// counter. Placeholder until the coin effect is built: a request only takes the two positions.
#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class CoinAnimation : public Singleton<CoinAnimation> {
 public:
  engine::Vector3 targetTransformPosition;
  engine::Vector3 sourceTransformPosition;

  // From the source's world position to the target's, both taken now.
  void showCoinAnimation(engine::Transform* Cointarget, engine::Transform* Coinsource);
};
