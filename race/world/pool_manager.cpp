/*
 * Recycles block objects by using their active flag as the free marker: GetABlock takes the first
 * inactive one and ResetBlocks makes laid ones inactive again. Handing a block out does not remove
 * it from the list, so the pool still knows it while it is in use.
 */
#include "race/world/pool_manager.h"

#include "shell/core/debug_log.h"

void PoolManager::Awake() {
  // A second call would clear the list and lose track of the blocks already made.
  if (started_ || gameObject()->destroyed()) return;
  started_ = true;
  if (!blocksContainer) blocksContainer = transform();
  blocks.clear();
  for (int i = 0; i < startSpawnCount; ++i) CreateBlock(false);
}

engine::GameObject* PoolManager::CreateBlock(bool active) {
  engine::GameObject* block = engine::Instantiate(kBlockTemplate, blocksContainer.get());
  if (!block) {
    DebugLog::LogError(std::string("No block template \"") + kBlockTemplate + "\"");
    return nullptr;
  }
  block->SetActive(active);
  blocks.emplace_back(block);
  return block;
}

engine::GameObject* PoolManager::GetABlock() {
  // A laid block stays active itself even while its track is hidden: only a block set inactive
  // is idle.
  for (auto& ref : blocks)
    if (engine::GameObject* block = ref.get(); block && !block->activeSelf()) {
      block->SetActive(true);
      return block;
    }
  return CreateBlock(true);
}

void PoolManager::ResetBlocks(const std::vector<engine::Ref<engine::GameObject>>& laid) {
  for (const auto& ref : laid) {
    engine::GameObject* block = ref.get();
    if (!block) continue;
    block->transform()->SetParent(blocksContainer.get());
    block->transform()->SetLocalRotation(engine::Quaternion::identity());
    block->SetActive(false);
  }
}
