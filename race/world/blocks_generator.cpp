/*
 * Turns a word into a row of pooled blocks, spread over several frames. GenerateNewBlocks starts
 * one routine per word, and the routines take turns through IsGeneratingBlocks. generatedBlocks is
 * the row so far: its last entry places the next block, and its size tells how much of the track
 * is used up.
 */
#include "race/world/blocks_generator.h"

#include "race/data/letters.h"
#include "race/world/block.h"
#include "race/world/pool_manager.h"
#include "race/world/track.h"

engine::Vector3 BlocksGenerator::BlocksStartPosition() const {
  const engine::Transform* container = blocksContainer.get();
  return (container ? container : transform())->position();
}

void BlocksGenerator::GenerateNewBlocks(const std::string& word, bool isMine) { StartRoutine(Lay(word, isMine)); }

engine::Routine BlocksGenerator::Lay(std::string word, bool isMine) {
  while (IsGeneratingBlocks) co_await engine::NextFrame{};
  IsGeneratingBlocks = true;
  const Track* track = GetComponent<Track>();
  const std::size_t total = track && track->totalTrackLength > 0 ? static_cast<std::size_t>(track->totalTrackLength) : 0;
  const std::size_t previous = generatedBlocks.size();
  engine::Transform* container = blocksContainer ? blocksContainer.get() : transform();
  const std::vector<std::string> letters = letters::Split(word);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    engine::GameObject* block = PoolManager::Instance()->GetABlock();
    if (block) {
      engine::Transform* t = block->transform();
      t->SetParent(container);
      t->SetLocalPosition(engine::Vector3::zero());
      if (!generatedBlocks.empty()) {
        // Placed from the count when the previous block is gone, so the row never folds back.
        const engine::GameObject* last = generatedBlocks.back().get();
        // With three blocks down and a block length of 1, the fallback gives local x 2, the third
        // block's place, and the next line adds 1 for the fourth.
        const engine::Vector3 from =
            last ? last->transform()->position()
                 : container->TransformPoint(engine::Vector3::right() *
                                             (SingleBlockLength() * static_cast<float>(generatedBlocks.size() - 1)));
        t->SetPosition(from + engine::Vector3::right() * SingleBlockLength());
      }
      // On a track of 10 with 7 blocks laid, a three-letter word reaches 7 + 2 + 1 = 10 at its
      // third letter, the last block.
      if (Block* b = block->GetComponent<Block>()) b->SetBlock(previous + i + 1 >= total, isMine, letters[i]);
      generatedBlocks.emplace_back(block);
    }
    // The wait also runs when the pool gave no block, so the pace stays the same.
    co_await engine::Seconds{kSecondsPerBlock};
  }
  IsGeneratingBlocks = false;
}

void BlocksGenerator::RemoveAllBlocks() {
  PoolManager::Instance()->ResetBlocks(generatedBlocks);
  generatedBlocks.clear();
  IsGeneratingBlocks = false;
}
