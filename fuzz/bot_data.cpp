// Bot data as the remote configuration may send it: read and checked, and when taken, three bots of
// each tier race a few seconds against a player who solves words now and then.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_world.h"
#include "race/bots/bot_manager.h"

using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::TheWorld();
  BotManager* bots = BotManager::Instance();
  if (!bots->ReadBotData(std::string(fuzzsupport::Text(data, size)))) return 0;
  Check(bots->botData.Problem().empty(), "bot data that cannot start a race was taken");
  for (const int level : {1, 5, 9}) {
    bots->Initialize(level, 4);
    Check(bots->liveBots() == 3, "a race of a tier does not have three bots");
    for (int frame = 0; frame < 90; ++frame) {
      if (frame % 30 == 29) bots->PlayerCompletedWord(0.5f);
      fuzzsupport::Step();
    }
    bots->StopBots();
  }
  fuzzsupport::Step();
  return 0;
}
