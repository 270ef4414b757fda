// The local store read from a purchases file of any content. A file that is not read is moved
// aside (never written over) and the store starts empty; what is read keeps its purchases within
// the limit, a paid one is confirmed and forgotten, and the file written reads back with the
// pending ones as they were.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/services/store.h"
#include "fuzz/support/fuzz_world.h"

using engine::services::LocalStore;
using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& world = fuzzsupport::TheWorld();
  fuzzsupport::ClearDataDir();
  fuzzsupport::WriteDataFile(LocalStore::kFileName, fuzzsupport::Text(data, size));
  const std::string path = (std::filesystem::path(fuzzsupport::DataDir()) / LocalStore::kFileName).string();

  LocalStore first(world);
  const auto paid = first.Unconfirmed();
  const auto pending = first.Pending();
  Check(paid.size() + pending.size() <= LocalStore::kMaxPurchases, "more purchases kept than the limit");
  if (!std::filesystem::exists(path)) {
    Check(paid.empty() && pending.empty(), "a file moved aside left purchases behind");
    return 0;
  }
  for (const auto& p : paid) Check(first.Confirm(p.transactionId), "a paid purchase cannot be confirmed");
  LocalStore second(world);
  Check(std::filesystem::exists(path), "the store's own file was moved aside as damaged");
  Check(second.Unconfirmed().empty(), "a confirmed purchase came back");
  Check(second.Pending().size() == pending.size(), "a pending purchase was lost");
  return 0;
}
