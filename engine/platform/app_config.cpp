#include "engine/platform/app_config.h"

#include <filesystem>

#include "engine/core/console.h"
#include "engine/platform/paths.h"

namespace fs = std::filesystem;

namespace engine {

AppConfig::AppConfig(World& w) {
  std::string path = (fs::path(ConfigDirOf(w)) / kFileName).string();
  std::error_code ec;
  if (fs::exists(path, ec)) LoadFrom(path);
}

void AppConfig::LoadFrom(const std::string& path) {
  std::string text;
  if (!ReadFile(path, text)) {
    Console::Warning("Build settings: cannot read " + path + "; using built-in defaults");
    return;
  }
  try {
    auto j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("the top level is not an object");
    values_ = std::move(j);
  } catch (const std::exception& ex) {
    Console::Warning("Build settings: " + path + " is damaged (" + ex.what() + "); using built-in defaults");
    values_ = nlohmann::json::object();
  }
}

const nlohmann::json* AppConfig::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

bool AppConfig::Has(const std::string& key) const { return Find(key) != nullptr; }

std::string AppConfig::GetString(const std::string& key, const std::string& def) const {
  auto* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : def;
}

std::string AppConfig::GetNonEmptyString(const std::string& key, const std::string& def) const {
  std::string v = GetString(key, def);
  if (!v.empty()) return v;
  // Name the setting only, never a value: some are secrets.
  Console::Warning("Build settings: \"" + key + "\" is empty; using the built-in value");
  return def;
}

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
