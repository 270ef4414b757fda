#include "engine/platform/stored_settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/platform/paths.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {

StoredSettings::StoredSettings(World& w)
    : StoredSettings(w, (fs::path(DataDirOf(w)) / kFileName).string()) {}

StoredSettings::StoredSettings(World&, std::string filePath) : path_(std::move(filePath)) { Load(); }

void StoredSettings::Load() {
  std::string text;
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  if (!ReadFile(path_, text)) {
    Console::Error("Stored settings: cannot read " + path_ + "; starting with none");
    return;
  }
  try {
    json root = json::parse(text);
    const json& vals = root.at("values");
    if (!vals.is_object()) throw std::runtime_error("\"values\" is not an object");
    for (auto& [key, v] : vals.items()) {
      if (!v.is_object() || v.size() != 1) continue;
      if (auto it = v.find("int"); it != v.end() && it->is_number_integer())
        values_[key] = it->get<int>();
      else if (auto f = v.find("float"); f != v.end() && f->is_number())
        values_[key] = static_cast<float>(f->get<double>());
      else if (auto s = v.find("string"); s != v.end() && s->is_string())
        values_[key] = s->get<std::string>();
    }
  } catch (const std::exception& ex) {
    values_.clear();
    // Keep the damaged file aside so nothing is silently overwritten.
    std::string aside = path_ + ".damaged";
    fs::rename(path_, aside, ec);
    Console::Error("Stored settings: " + path_ + " is damaged (" + ex.what() + "); kept as " + aside +
                   ", starting with none");
  }
}

int StoredSettings::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* p = std::get_if<int>(&it->second)) return *p;
  return def;
}

float StoredSettings::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* p = std::get_if<float>(&it->second)) return *p;
  return def;
}

std::string StoredSettings::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* p = std::get_if<std::string>(&it->second)) return *p;
  return def;
}

void StoredSettings::SetInt(const std::string& key, int v) {
  values_[key] = v;
  dirty_ = true;
}
void StoredSettings::SetFloat(const std::string& key, float v) {
  values_[key] = v;
  dirty_ = true;
}
void StoredSettings::SetString(const std::string& key, const std::string& v) {
  values_[key] = v;
  dirty_ = true;
}
void StoredSettings::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}
void StoredSettings::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool StoredSettings::Save() {
  json vals = json::object();
  for (auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v))
      vals[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v))
      vals[key] = {{"float", static_cast<double>(*f)}};  // a float is exact as a double
    else
      vals[key] = {{"string", std::get<std::string>(v)}};
  }
  json root = {{"version", 1}, {"values", vals}};
  std::string err;
  std::string text;
  try {
    // Replace invalid UTF-8 rather than failing the whole save.
    text = root.dump(1, ' ', false, json::error_handler_t::replace);
  } catch (const std::exception& ex) {
    Console::Error(std::string("Stored settings: cannot encode: ") + ex.what());
    return false;
  }
  if (!WriteFileAtomic(path_, text, &err)) {
    Console::Error("Stored settings: save failed (" + err + ")");
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
