// Stored settings read from a settings file of any content. A file that is not read is moved
// aside (never written over); what is read holds the file's values, and writing it and reading it
// again gives the same file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/json/parse.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "fuzz/support/fuzz_world.h"

using fuzzsupport::Check;

namespace {

std::string Contents(const std::string& path) {
  std::string text;
  Check(engine::ReadFile(path, text, nullptr), "the saved settings cannot be read");
  return text;
}

// Whole numbers and texts stored as {"int": n} or {"string": s} read back as they were stored.
void CheckValues(const engine::StoredSettings& settings, const nlohmann::json& root) {
  auto values = root.is_object() ? root.find("values") : root.end();
  if (values == root.end() || !values->is_object()) return;
  for (const auto& [key, v] : values->items()) {
    if (!v.is_object() || v.size() != 1) continue;
    if (auto i = v.find("int"); i != v.end() && i->is_number_integer() && !i->is_number_unsigned()) {
      const std::int64_t n = i->get<std::int64_t>();
      if (std::in_range<int>(n))
        Check(settings.GetInt(key, n == 7 ? 8 : 7) == n, "a stored whole number reads otherwise");
    } else if (auto s = v.find("string"); s != v.end() && s->is_string()) {
      Check(settings.GetString(key, "-") == s->get<std::string>(), "a stored text reads otherwise");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& world = fuzzsupport::TheWorld();
  fuzzsupport::ClearDataDir();
  fuzzsupport::WriteDataFile(engine::StoredSettings::kFileName, fuzzsupport::Text(data, size));
  const std::string path = (std::filesystem::path(fuzzsupport::DataDir()) / engine::StoredSettings::kFileName).string();

  engine::StoredSettings first(world, path);
  std::string problem;
  if (auto root = engine::json::ParseLimited<nlohmann::json>(fuzzsupport::Text(data, size), problem))
    CheckValues(first, *root);
  const bool kept = std::filesystem::exists(path);
  if (!first.Save()) {
    Check(kept, "settings refused to save though nothing was left unread");
    return 0;
  }
  const std::string written = Contents(path);
  engine::StoredSettings second(world, path);
  Check(std::filesystem::exists(path), "saved settings were moved aside as damaged");
  Check(second.Save(), "saved settings cannot be saved again");
  Check(Contents(path) == written, "saved settings do not read back as written");
  return 0;
}
