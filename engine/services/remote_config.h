#pragma once
// Remote configuration front: values by key with in-service defaults, typed readings and key
// enumeration. The local implementation reads "remote-config.json" (a JSON object of key to
// value) from the data folder, else from beside the binary, so a player can tune the game
// without rebuilding. Its values count as already fetched and activated; fetch and activate
// belong on this interface and come later.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/service.h"

namespace engine::services {

// One value as the service holds it: its text, read as the type the caller asks for.
class RemoteConfigValue {
 public:
  enum class Source { Static, Default, Remote };

  RemoteConfigValue() = default;
  RemoteConfigValue(std::string key, std::string text, Source source)
      : key_(std::move(key)), text_(std::move(text)), source_(source) {}

  const std::string& key() const { return key_; }
  Source source() const { return source_; }
  const std::string& StringValue() const { return text_; }
  // A text that is not a whole number (or out of range) reads as 0, logged.
  std::int64_t LongValue() const;
  // A text that is not a finite number reads as 0, logged.
  double DoubleValue() const;
  // "true", "1", "yes", "y", "on", "t" (any case) are true; "false", "0", "no", "n", "off", "f"
  // and the empty text false; anything else is false, logged.
  bool BooleanValue() const;

 private:
  std::string key_;
  std::string text_;
  Source source_ = Source::Static;
};

using RemoteConfigDefault = std::variant<std::string, std::int64_t, double, bool>;

class IRemoteConfig : public Service {
 public:
  static std::unique_ptr<IRemoteConfig> CreateDefault(World& w);

  // Replaces the in-service defaults, used for keys the active set lacks.
  virtual void SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) = 0;
  // The active value, else the in-service default, else an empty static value.
  virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
  // Keys of the active set in the service's order, then keys that only have a default.
  virtual std::vector<std::string> Keys() const = 0;
};

class LocalRemoteConfig : public IRemoteConfig {
 public:
  LocalRemoteConfig() = default;
  // Reads the first of the candidate files that exists; a damaged file is logged and gives no values.
  explicit LocalRemoteConfig(const std::vector<std::string>& candidateFiles);

  void SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) override;
  RemoteConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;

  // Replaces the active set with the members of a JSON object text (tests, and later the fetch).
  // Returns false (logged, set unchanged) when the text is not a JSON object.
  bool SetActiveFromJson(const std::string& jsonText, const std::string& origin = "remote configuration");
  const std::string& loadedFrom() const { return loadedFrom_; }

  static constexpr const char* kFileName = "remote-config.json";

 private:
  std::vector<std::pair<std::string, std::string>> active_;  // in the file's order
  std::map<std::string, std::string> defaults_;
  std::string loadedFrom_;
};

}  // namespace engine::services
