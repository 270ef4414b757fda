#pragma once
// PoolManager: every track block there is. It makes `startSpawnCount` blocks from the
// "Gameplay/Block" template when created and hands out idle ones; when none is idle it makes
// another, which stays in the pool. Idle blocks are inactive under `blocksContainer`.
#include <vector>

#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class PoolManager : public Singleton<PoolManager> {
 public:
  static constexpr const char* kBlockTemplate = "Gameplay/Block";

  int startSpawnCount = 20;
  engine::Ref<engine::Transform> blocksContainer;
  std::vector<engine::Ref<engine::GameObject>> blocks;

  void Awake() override;
  // An idle block, made active; nullptr only when the template cannot be made.
  engine::GameObject* GetABlock();
  void ResetBlocks(const std::vector<engine::Ref<engine::GameObject>>& laid);

 private:
  engine::GameObject* CreateBlock(bool active);
  bool started_ = false;
};
