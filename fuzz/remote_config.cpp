// The remote configuration: its reader against nlohmann's own tree, every value read as each
// type, and the file fetched by the running game (the values stored, read again and handed to the
// parts that depend on them).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/parse.h"
#include "engine/services/remote_config.h"
#include "fuzz/support/fuzz_world.h"
#include "shell/core/configurations.h"
#include "shell/services/cloud_services_helper.h"

using engine::services::LocalRemoteConfig;
using fuzzsupport::Check;

namespace {

// Members in the file's order, as the text each stands for; a null member is no value.
void CheckAgainstTree(const LocalRemoteConfig& config, const nlohmann::ordered_json& tree) {
  std::vector<std::string> keys;
  for (const auto& [key, member] : tree.items())
    if (!member.is_null()) keys.push_back(key);
  Check(config.Keys() == keys, "the keys are not the file's members in order");
  for (const std::string& key : keys) {
    const engine::services::RemoteConfigValue value = config.GetValue(key);
    const nlohmann::ordered_json& member = tree[key];
    if (member.is_string()) {
      Check(value.StringValue() == member.get<std::string>(), "a text value is not the member's text");
    } else {
      std::string problem;
      const auto again = engine::json::ParseLimited<nlohmann::ordered_json>(value.StringValue(), problem);
      Check(again && *again == member, "a value's text is not the member written as JSON");
    }
    value.LongValue();
    value.DoubleValue();
    value.BooleanValue();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzzsupport::Text(data, size));
  fuzzsupport::BootMainScene();

  LocalRemoteConfig reader(fuzzsupport::TheWorld());
  std::string problem;
  const auto tree = engine::json::ParseLimited<nlohmann::ordered_json>(text, problem);
  const bool read = reader.SetActiveFromJson(text);
  Check(read == (tree && tree->is_object()), read ? "a file that is not a JSON object is read" : "a JSON object is refused");
  if (read) CheckAgainstTree(reader, *tree);

  // The game fetches the file and takes in what it holds.
  static int fetched = 0;
  static const bool listening = [] {
    Configurations::RemoteConfigFetched.Add([](bool) { ++fetched; });
    return true;
  }();
  (void)listening;
  fuzzsupport::WriteDataFile(LocalRemoteConfig::kFileName, text);
  const int before = fetched;
  CloudServicesHelper::Instance()->FetchRemoteConfig();
  for (int frame = 0; frame < 10 && fetched == before; ++frame) fuzzsupport::Step();
  Check(fetched > before, "a fetch of the remote configuration never ended");
  fuzzsupport::Step(2);
  return 0;
}
