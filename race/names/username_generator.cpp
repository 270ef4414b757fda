#include "race/names/username_generator.h"

#include <array>

#include "engine/core/world.h"

namespace {
constexpr std::array kAdjectives = {"brave", "calm", "eager", "fancy", "gentle", "happy", "jolly", "lively",
                                    "nimble", "proud", "quick", "sunny", "witty", "zesty"};
constexpr std::array kNouns = {"Badger", "Falcon", "Otter", "Panda", "Heron", "Lynx", "Koala", "Marten",
                               "comet", "maple", "pebble", "river", "summit", "willow"};
}  // namespace

std::string UsernameGenerator::createRandomName() {
  engine::Random& random = engine::World::Current().random();
  std::string name = kAdjectives[static_cast<std::size_t>(random.Range(0, static_cast<int>(kAdjectives.size())))];
  name += ' ';
  name += kNouns[static_cast<std::size_t>(random.Range(0, static_cast<int>(kNouns.size())))];
  return name;
}
