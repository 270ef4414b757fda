/*
 * Reads build settings from one JSON file when constructed and serves them through typed getters.
 * A missing file is passed over silently, while an unreadable or damaged one logs a warning. Each
 * getter returns the caller's default when the key is absent or its value has another type.
 */
#include "engine/platform/app_config.h"

#include <filesystem>

#include "engine/core/console.h"
#include "engine/json/parse.h"
#include "engine/platform/paths.h"

namespace fs = std::filesystem;

namespace engine {

AppConfig::AppConfig(World& w) {
  std::string path = (fs::path(ConfigDirOf(w)) / kFileName).string();
  // With an error code, exists() reports failure instead of throwing; a path that cannot be
  // examined counts as absent.
  std::error_code ec;
  if (fs::exists(path, ec)) LoadFrom(path);
}

// A failed read leaves values_ untouched, whereas damaged content replaces it with an empty
// object.
void AppConfig::LoadFrom(const std::string& path) {
  std::string text;
  std::string problem;
  if (!ReadFile(path, text, &problem, kMaxFileBytes)) {
    Console::Warning("Build settings: cannot read " + path + " (" + problem + "); using built-in defaults");
    return;
  }
  // The problem names a byte offset, never the text there: the file holds secrets.
  auto j = json::ParseLimited<nlohmann::json>(text, problem);
  if (j && !j->is_object()) problem = "the top level is not an object";
  if (!j || !j->is_object()) {
    Console::Warning("Build settings: " + path + " is damaged (" + problem + "); using built-in defaults");
    values_ = nlohmann::json::object();
    return;
  }
  values_ = std::move(*j);
}

// The pointer refers into values_, so it does not outlive the next successful LoadFrom.
const nlohmann::json* AppConfig::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

bool AppConfig::Has(const std::string& key) const { return Find(key) != nullptr; }

std::string AppConfig::GetString(const std::string& key, const std::string& def) const {
  auto* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : def;
}

// A missing key yields `def` without a warning, unless `def` is itself empty.
std::string AppConfig::GetNonEmptyString(const std::string& key, const std::string& def) const {
  std::string v = GetString(key, def);
  if (!v.empty()) return v;
  // Name the setting only, never a value: some are secrets.
  Console::Warning("Build settings: \"" + key + "\" is empty; using the built-in value");
  return def;
}

// A value written as 3.0 is not an integer here and gives `def`; GetDouble accepts both 3 and 3.0.
std::int64_t AppConfig::GetInt(const std::string& key, std::int64_t def) const {
  auto* v = Find(key);
  return v && v->is_number_integer() ? v->get<std::int64_t>() : def;
}

double AppConfig::GetDouble(const std::string& key, double def) const {
  auto* v = Find(key);
  return v && v->is_number() ? v->get<double>() : def;
}

bool AppConfig::GetBool(const std::string& key, bool def) const {
  auto* v = Find(key);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

}  // namespace engine
