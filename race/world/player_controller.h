#pragma once
// PlayerController: a racer's runner. It runs one block length per letter of each word its track
// gives it (a word that comes during a run lengthens that run), and when the run that covers the
// track ends it tells the track, walks to its end spot beside the finish and turns to face the
// camera; only then does it play a result. The drawn model is made under the model holder (the
// root's first child, whose own first child is in the template), and its animator is driven by
// the parameters of the runner models' controller.
#include <string>

#include "engine/core/engine.h"

namespace engine {
class Animator;
}
class Track;

class PlayerController : public engine::Component {
 public:
  static constexpr float kTurnRightAboveZ = 2.5f;

  float speed = 4;
  engine::Ref<engine::GameObject> arrow;
  bool IsMyPlayer = false;
  engine::Ref<engine::Animator> anim;
  bool moving = false;
  bool IsInLastMove = false;
  bool IsAllBlocksCovered = false;
  engine::Vector3 targetPosition;
  float blockLength = 1;
  engine::Ref<engine::Transform> endTargetTransfrom;
  int totalRunAnimations = 3;
  int runState = 0;
  bool completed = false;
  engine::Ref<Track> track;

  // `model` is the template of the character model to wear.
  void Initialize(bool isMine, float _blockLength, const std::string& model, engine::Transform* endTarget,
                  Track* _track);
  void MoveBlocks(int blockCount, bool isInLastMove, bool isAllBlocksCovered);
  void PlayAnimation(const std::string& trigger);
  void PlayRandomVictory(bool fromResult);
  void PlayResultAnimation(int rank);
  void PlayRandomDefeat();
  void Update() override;

  // The model holder's created model (its second child), or nullptr.
  engine::Transform* Model() const;

 private:
  engine::Routine MoveToEndPosition();
  void SetMove(bool on);
};
