#pragma once
// Stored settings: typed key/value pairs kept in one file in the user's data folder.
// Written crash-safely on Save(), when the app is paused and when it quits. A file that is damaged
// or cannot be read is logged, kept aside for inspection ("settings.json.damaged-<UTC time>"), and
// read as empty; when it cannot be moved aside, saving is refused so it is never written over.
// A file larger than kMaxFileBytes counts as damaged. A stored whole number or float out of its
// range, or a text longer than kMaxTextBytes, reads as the default (logged). At start the
// temporary files a killed save left beside the file are removed (those of ended processes only).
#include <cstddef>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/world_extension.h"

namespace engine {

class StoredSettings : public WorldExtension {
 public:
  explicit StoredSettings(World& w);
  StoredSettings(World& w, std::string filePath);

  // A missing key or a value of another kind gives the default.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int v);
  // Infinity and NaN are refused (logged); the previous value stays.
  void SetFloat(const std::string& key, float v);
  // Stored as valid UTF-8: invalid sequences become U+FFFD (text::ValidUtf8). A text longer than
  // kMaxTextBytes is refused (logged, the previous value stays): false.
  bool SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Returns false (logged) when the file could not be written, or must not be (above); the values
  // stay in memory.
  bool Save();
  bool dirty() const { return dirty_; }
  const std::string& filePath() const { return path_; }

  void OnApplicationPause(bool paused) override {
    if (paused) Save();
  }
  void OnApplicationQuit() override { Save(); }

  static constexpr const char* kFileName = "settings.json";
  static constexpr std::size_t kMaxFileBytes = 4u << 20;
  static constexpr std::size_t kMaxTextBytes = 256u << 10;

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void Take(const std::string& key, const nlohmann::json& stored);
  World& world_;
  std::string path_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool keepOff_ = false;  // the file on disk was not read and could not be moved aside
};

// The stored settings of the current world, in the designers' static style.
struct PlayerPrefs {
  static StoredSettings& Store() { return CurrentExtension<StoredSettings>(); }
  static int GetInt(const std::string& k, int def = 0) { return Store().GetInt(k, def); }
  static float GetFloat(const std::string& k, float def = 0.f) { return Store().GetFloat(k, def); }
  static std::string GetString(const std::string& k, const std::string& def = "") { return Store().GetString(k, def); }
  static void SetInt(const std::string& k, int v) { Store().SetInt(k, v); }
  static void SetFloat(const std::string& k, float v) { Store().SetFloat(k, v); }
  static bool SetString(const std::string& k, const std::string& v) { return Store().SetString(k, v); }
  static bool HasKey(const std::string& k) { return Store().HasKey(k); }
  static void DeleteKey(const std::string& k) { Store().DeleteKey(k); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }
};

}  // namespace engine
