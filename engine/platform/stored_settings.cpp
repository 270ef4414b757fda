/*
 * Keeps typed settings in memory and moves them to and from one JSON file. Construction loads the
 * file; after that the getters and setters work on the map alone, and changes reach the disk only
 * through Save. Each value is stored under the name of its kind, which lets Take restore the same
 * type and check its range. A file that exists but cannot be used is moved aside, and if even that
 * fails, keepOff_ makes Save refuse, so its contents are not lost.
 */
#include "engine/platform/stored_settings.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/text.h"
#include "engine/json/parse.h"
#include "engine/platform/paths.h"
#include "engine/platform/wall_clock.h"

namespace fs = std::filesystem;

namespace engine {

StoredSettings::StoredSettings(World& w)
    : StoredSettings(w, (fs::path(DataDirOf(w)) / kFileName).string()) {}

StoredSettings::StoredSettings(World& w, std::string filePath) : world_(w), path_(std::move(filePath)) { Load(); }

void StoredSettings::Load() {
  // Done before the file itself is looked at, so leftovers go even when there is no settings file
  // yet.
  for (const std::string& name : RemoveLeftoverTemporaries(path_))
    Console::Log("Stored settings: removed " + name + ", left by a save that never finished");
  std::error_code ec;
  const fs::file_status st = fs::status(path_, ec);
  // A missing file is the normal first start, not damage. The type is tested before ec because a
  // missing file may set the error code as well.
  if (st.type() == fs::file_type::not_found) return;
  std::string text;
  std::string problem;
  // Each branch that fails leaves its reason in problem and falls through to the common handling
  // below; only a successful load returns from inside the chain.
  if (ec) {
    problem = "cannot be looked at (" + ec.message() + ")";
  } else if (std::string err; !ReadFile(path_, text, &err, kMaxFileBytes)) {
    problem = "cannot be read (" + err + ")";
  } else if (auto root = json::ParseLimited<nlohmann::json>(text, problem)) {
    // A root that is no object yields end(), so the next test catches both a wrong root and an
    // absent "values".
    auto vals = root->is_object() ? root->find("values") : root->end();
    if (vals == root->end() || !vals->is_object()) {
      problem = "holds no \"values\" object";
    } else {
      // An entry that Take passes over does not stop the others, but it is missing from the map
      // and so from the file after the next Save.
      for (auto& [key, v] : vals->items()) Take(key, v);
      return;
    }
  }
  // What was not read is never written over: keep it aside, or refuse to save over it.
  values_.clear();
  std::string err;
  std::string aside = MoveAside(path_, "damaged", ExtensionOf<WallClock>(world_).Now(), &err);
  if (aside.empty()) {
    // With the damaged file still under its own name, a save would destroy it; this flag makes
    // Save refuse.
    keepOff_ = true;
    Console::Error("Stored settings: " + path_ + " " + problem + " and cannot be moved aside (" + err +
                   "); starting with none and not saving over it");
  } else {
    Console::Error("Stored settings: " + path_ + " " + problem + "; kept as " + aside + ", starting with none");
  }
}

void StoredSettings::Take(const std::string& key, const nlohmann::json& v) {
  // An entry must hold exactly one kind, such as {"int": 5}; anything else is skipped without a
  // warning.
  if (!v.is_object() || v.size() != 1) return;
  auto refuse = [&](const char* kind) {
    Console::Warning("Stored settings: \"" + key + "\" holds " + v.begin()->dump() + ", out of range for " + kind +
                     "; reading the default");
  };
  // For example, 18446744073709551615 read as signed would be -1 and pass for an int. A fraction
  // under "int" matches no branch and is dropped.
  if (auto i = v.find("int"); i != v.end() && i->is_number_integer()) {
    // A signed read of a large unsigned value wraps; compare in the value's own kind.
    const bool fits = i->is_number_unsigned() ? std::in_range<int>(i->get<std::uint64_t>())
                                              : std::in_range<int>(i->get<std::int64_t>());
    if (!fits) return refuse("a whole number");
    values_[key] = static_cast<int>(i->get<std::int64_t>());
  } else if (auto f = v.find("float"); f != v.end() && f->is_number()) {
    const double d = f->get<double>();
    // Written as a negated comparison so that NaN would be refused too. 1e39 lies beyond the
    // largest float, about 3.4e38, and converting it would be undefined.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return refuse("a float");
    values_[key] = static_cast<float>(d);
  } else if (auto t = v.find("string"); t != v.end() && t->is_string()) {
    // The text itself is never logged: it may be anything, of any length.
    if (t->get_ref<const std::string&>().size() > kMaxTextBytes) {
      Console::Warning("Stored settings: \"" + key + "\" holds a text longer than " + SizeText(kMaxTextBytes) +
                       "; reading the default");
      return;
    }
    values_[key] = t->get<std::string>();
  }
}

// Kinds are not converted: a key stored as a float gives the default here, just as an absent one
// does. The other getters follow the same rule.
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

// Replaces whatever the key held, even a value of another kind, and marks the map as changed
// without comparing.
void StoredSettings::SetInt(const std::string& key, int v) {
  values_[key] = v;
  dirty_ = true;
}
void StoredSettings::SetFloat(const std::string& key, float v) {
  // JSON holds no infinity or NaN: written, it would come back as nothing.
  if (!std::isfinite(v)) {
    Console::Warning("Stored settings: \"" + key + "\" cannot hold " + std::to_string(v) + "; keeping the previous value");
    return;
  }
  values_[key] = v;
  dirty_ = true;
}
bool StoredSettings::SetString(const std::string& key, const std::string& v) {
  // The limit applies to the text in the form that is stored, and it is the limit Take applies, so
  // a text accepted here is not refused for its length on loading.
  std::string valid = text::ValidUtf8(v);
  if (valid.size() > kMaxTextBytes) {
    Console::Warning("Stored settings: \"" + key + "\" cannot hold " + std::to_string(valid.size()) +
                     " bytes of text (at most " + SizeText(kMaxTextBytes) + "); keeping the previous value");
    return false;
  }
  values_[key] = std::move(valid);
  dirty_ = true;
  return true;
}
void StoredSettings::DeleteKey(const std::string& key) {
  // Deleting a key that is not there changes nothing and leaves dirty_ as it was.
  if (values_.erase(key)) dirty_ = true;
}
void StoredSettings::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool StoredSettings::Save() {
  // Checked first, so that no later step can touch a file whose contents were neither read nor
  // moved aside.
  if (keepOff_) {
    Console::Error("Stored settings: not saving over " + path_ + ", which was not read");
    return false;
  }
  nlohmann::json vals = nlohmann::json::object();
  // The kind is written with the value because JSON has one number type: the int 3 becomes {"int":
  // 3} and the float 3 {"float": 3.0}.
  for (auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v))
      vals[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v))
      vals[key] = {{"float", static_cast<double>(*f)}};  // a float is exact as a double
    else
      vals[key] = {{"string", std::get<std::string>(v)}};
  }
  nlohmann::json root = {{"version", 1}, {"values", vals}};
  std::string err;
  std::string text;
  try {
    // Texts are valid UTF-8 once set; a key that is not is replaced rather than failing the save.
    text = root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception& ex) {
    Console::Error(std::string("Stored settings: cannot encode: ") + ex.what());
    return false;
  }
  // On failure the old file stays and dirty_ is not cleared, so unsaved changes remain marked for
  // another try.
  if (!WriteFileAtomic(path_, text, &err)) {
    Console::Error("Stored settings: save failed (" + err + ")");
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
