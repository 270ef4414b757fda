#pragma once
// Environment: names the parts of one environment scene (beach or city) that the race uses: the
// scenery pieces moved ahead as the camera passes them, the check point of the next move, the
// finish line and its camera spot, the confetti, the optional end borders and the racers' end
// spots (child i for track i).
#include <vector>

#include "engine/core/engine.h"

class Environment : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> environments;
  engine::Ref<engine::Transform> startCheckTransform;
  float distanceBetween = 67.2f;
  engine::Ref<engine::Transform> finishLineObject;
  engine::Ref<engine::Transform> finishLineCamPosition;
  engine::Ref<engine::GameObject> confetti;
  engine::Ref<engine::GameObject> endBorderObjects;
  engine::Ref<engine::Transform> endPositions;
};
