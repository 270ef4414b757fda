#include "menus/coins/coin_animation.h"

void CoinAnimation::showCoinAnimation(engine::Transform* Cointarget, engine::Transform* Coinsource) {
  if (!Cointarget || !Coinsource) return;
  targetTransformPosition = Cointarget->position();
  sourceTransformPosition = Coinsource->position();
}
