#pragma once
// BlocksGenerator: lays one track's blocks, one per letter, a quarter second apart along +x. A
// word given while an earlier one is still being laid waits for it, so words are laid in order.
// The block at the track's last letter takes the last-block material.
#include <string>
#include <vector>

#include "engine/core/engine.h"

class BlocksGenerator : public engine::Component {
 public:
  static constexpr float kSecondsPerBlock = 0.25f;

  engine::Ref<engine::Transform> blocksContainer;
  float blockMeshScale = 1;
  float spacing = 0;
  std::vector<engine::Ref<engine::GameObject>> generatedBlocks;
  bool IsGeneratingBlocks = false;

  void GenerateNewBlocks(const std::string& word, bool isMine);
  // Every block of this track back to the pool.
  void RemoveAllBlocks();
  float SingleBlockLength() const { return blockMeshScale + spacing; }
  // Where the first block of the track lies (world position).
  engine::Vector3 BlocksStartPosition() const;

 private:
  engine::Routine Lay(std::string word, bool isMine);
};
