#pragma once
// Settings of the build (keys, links, local service settings): "app.json" in the config folder,
// each with a built-in default at the call site. Values are never written to the log. A file
// larger than kMaxFileBytes counts as damaged.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/world_extension.h"

namespace engine {

class AppConfig : public WorldExtension {
 public:
  explicit AppConfig(World& w);
  // Reads a file other than the default (tests).
  void LoadFrom(const std::string& path);

  std::string GetString(const std::string& key, const std::string& def) const;
  // As GetString, but an empty setting also gives the default (warned, naming only the key).
  std::string GetNonEmptyString(const std::string& key, const std::string& def) const;
  std::int64_t GetInt(const std::string& key, std::int64_t def) const;
  double GetDouble(const std::string& key, double def) const;
  bool GetBool(const std::string& key, bool def) const;
  bool Has(const std::string& key) const;
  // The value as written (a list, an object...); null when absent. The caller checks its shape.
  const nlohmann::json* Value(const std::string& key) const { return Find(key); }
  // Overrides one value in memory (tests, command-line options).
  void Set(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }

  static constexpr const char* kFileName = "app.json";
  static constexpr std::size_t kMaxFileBytes = 64u << 10;

 private:
  const nlohmann::json* Find(const std::string& key) const;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
