#include "engine/services/remote_config.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/platform/paths.h"

namespace fs = std::filesystem;

namespace engine::services {

namespace {

std::string Trimmed(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The text a JSON member stands for: strings as they are, everything else in JSON form.
std::string TextOf(const nlohmann::ordered_json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::int64_t RemoteConfigValue::LongValue() const {
  std::string t = Trimmed(text_);
  if (t.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (errno == 0 && end && *end == '\0') return static_cast<std::int64_t>(v);
  // A hand-written "5.0" still means 5.
  errno = 0;
  double d = std::strtod(t.c_str(), &end);
  if (errno == 0 && end && *end == '\0' && std::isfinite(d) && d == std::floor(d) && d >= -9.2e18 && d <= 9.2e18)
    return static_cast<std::int64_t>(d);
  Console::Warning("Remote config: \"" + key_ + "\" is not a whole number; reading 0");
  return 0;
}

double RemoteConfigValue::DoubleValue() const {
  std::string t = Trimmed(text_);
  if (t.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (errno == 0 && end && *end == '\0' && std::isfinite(v)) return v;
  Console::Warning("Remote config: \"" + key_ + "\" is not a number; reading 0");
  return 0;
}

bool RemoteConfigValue::BooleanValue() const {
  std::string t = Lower(Trimmed(text_));
  if (t == "true" || t == "1" || t == "yes" || t == "y" || t == "on" || t == "t") return true;
  if (t.empty() || t == "false" || t == "0" || t == "no" || t == "n" || t == "off" || t == "f") return false;
  Console::Warning("Remote config: \"" + key_ + "\" is not a truth value; reading false");
  return false;
}

std::unique_ptr<IRemoteConfig> IRemoteConfig::CreateDefault(World& w) {
  return std::make_unique<LocalRemoteConfig>(std::vector<std::string>{
      (fs::path(DataDirOf(w)) / LocalRemoteConfig::kFileName).string(),
      (fs::path(ExecutableDir()) / LocalRemoteConfig::kFileName).string()});
}

LocalRemoteConfig::LocalRemoteConfig(const std::vector<std::string>& candidateFiles) {
  for (auto& path : candidateFiles) {
    std::error_code ec;
    if (!fs::exists(path, ec)) continue;
    std::string text;
    if (!ReadFile(path, text)) {
      Console::Warning("Remote config: cannot read " + path + "; using defaults");
      return;
    }
    if (SetActiveFromJson(text, path)) loadedFrom_ = path;
    return;
  }
}

bool LocalRemoteConfig::SetActiveFromJson(const std::string& jsonText, const std::string& origin) {
  try {
    auto j = nlohmann::ordered_json::parse(jsonText);
    if (!j.is_object()) throw std::runtime_error("the top level is not an object");
    std::vector<std::pair<std::string, std::string>> values;
    for (auto& [key, v] : j.items()) {
      if (v.is_null()) continue;
      values.emplace_back(key, TextOf(v));
    }
    active_ = std::move(values);
    return true;
  } catch (const std::exception& ex) {
    Console::Warning("Remote config: " + origin + " is damaged (" + ex.what() + "); keeping the previous values");
    return false;
  }
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) {
  defaults_.clear();
  for (auto& [key, v] : defaults) {
    std::string text = std::visit(
        [](const auto& x) -> std::string {
          using X = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<X, std::string>)
            return x;
          else if constexpr (std::is_same_v<X, bool>)
            return x ? "true" : "false";
          else
            return nlohmann::json(x).dump();
        },
        v);
    defaults_[key] = std::move(text);
  }
}

RemoteConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  for (auto& [k, text] : active_)
    if (k == key) return RemoteConfigValue(key, text, RemoteConfigValue::Source::Remote);
  if (auto it = defaults_.find(key); it != defaults_.end())
    return RemoteConfigValue(key, it->second, RemoteConfigValue::Source::Default);
  return RemoteConfigValue(key, "", RemoteConfigValue::Source::Static);
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  for (auto& [k, text] : active_) keys.push_back(k);
  for (auto& [k, text] : defaults_)
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  return keys;
}

}  // namespace engine::services
