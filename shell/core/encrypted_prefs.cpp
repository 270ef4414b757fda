/*
 * Stores each value in plain form and signs it with an MD5 over its type, a private text, a salt
 * and the value's text. A setter writes the value and then, through SaveEncryption, the check and
 * the salt's index; a getter reads the value, rebuilds the same text and returns the caller's
 * default on a mismatch. Setter and getter must therefore turn a value into exactly the same text.
 * Changes stay in memory until Save.
 */
#include "shell/core/encrypted_prefs.h"

#include "engine/core/engine.h"
#include "engine/core/text.h"

#include <openssl/evp.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/console.h"
#include "engine/platform/app_config.h"
#include "engine/platform/stored_settings.h"

namespace {

// Both suffixes are part of the layout of stored files: with either one changed, existing values
// no longer find their check and read as defaults.
constexpr const char* kCheckSuffix = "_encryption_check";
constexpr const char* kUsedKeySuffix = "_used_key";

// Built-in defaults of the mixing texts; stored files depend on them, so they never change.
constexpr const char* kDefaultPrivateText = "w0rdR@ce!Tk7#pQ2$xZ9";
constexpr std::array<const char*, EncryptedPrefs::kSaltCount> kDefaultSalts = {"h7Ks2Lq9", "Zt4mW8rPe", "b3Nc6Vx1",
                                                                               "Q9dF5gJ2k", "m2Yr8Ts4"};

// The mixing texts of one world, read from the build settings once, on first use.
class PrefsSecrets : public engine::WorldExtension {
 public:
  explicit PrefsSecrets(engine::World& w) {
    auto& config = engine::ExtensionOf<engine::AppConfig>(w);
    privateText = Read(config, "prefs_private_key", kDefaultPrivateText);
    for (int i = 0; i < EncryptedPrefs::kSaltCount; ++i)
      salts[static_cast<std::size_t>(i)] =
          Read(config, "prefs_salt_" + std::to_string(i), kDefaultSalts[static_cast<std::size_t>(i)]);
  }
  std::string privateText;
  std::array<std::string, EncryptedPrefs::kSaltCount> salts;

 private:
  static std::string Read(const engine::AppConfig& config, const std::string& key, const char* def) {
    return config.GetNonEmptyString(key, def);
  }
};

PrefsSecrets& Secrets() { return engine::CurrentExtension<PrefsSecrets>(); }

// The type is part of the signed text, so an entry written as "int" with value 5 does not pass a
// check made as "string" for "5".
std::string CheckText(const std::string& type, int saltIndex, const std::string& value) {
  auto& s = Secrets();
  return type + "_" + s.privateText + "_" + s.salts[static_cast<std::size_t>(saltIndex)] + "_" + value;
}

std::string BoolText(bool v) { return v ? "True" : "False"; }

}  // namespace

std::string EncryptedPrefs::Md5(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // The empty text returned on failure cannot pass CheckEncryption, so a value signed this way
  // reads back as its default.
  if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr) != 1 || len != 16) {
    engine::Console::Error("Stored values: MD5 is not available");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (unsigned int i = 0; i < len; ++i) {
    // High half first, so the byte 0x3f becomes "3f" and 16 bytes give 32 digits.
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0f];
  }
  return out;
}

std::string EncryptedPrefs::FloatCheckText(float value) {
  float thousandths = std::floor(value * 1000.0f);
  // Fixed spellings for values that are not finite; "%G" would print NAN or INF instead.
  if (std::isnan(thousandths)) return "NaN";
  if (std::isinf(thousandths)) return thousandths > 0 ? "Infinity" : "-Infinity";
  if (thousandths == 0) return "0";  // -0 too
  char buf[32];
  // From eight digits on the format turns to an exponent: 20000 has 20000000 thousandths and gives
  // "2E+07". Changing the format would invalidate the checks of floats already stored.
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(thousandths));
  return buf;
}

void EncryptedPrefs::SaveEncryption(const std::string& key, const std::string& type, const std::string& value) {
  // The end of the range is excluded, so the index is 0 to 4. It is stored beside the check
  // because CheckEncryption has to pick the same salt again.
  int index = engine::RandomOf(engine::CurrentWorld()).Range(0, kSaltCount);
  engine::PlayerPrefs::SetString(key + kCheckSuffix, Md5(CheckText(type, index, value)));
  engine::PlayerPrefs::SetInt(key + kUsedKeySuffix, index);
}

bool EncryptedPrefs::CheckEncryption(const std::string& key, const std::string& type, const std::string& value) {
  auto& store = engine::PlayerPrefs::Store();
  // A plain entry written without its two companions counts as unchecked, and the getters then
  // return the default.
  if (!store.HasKey(key + kUsedKeySuffix) || !store.HasKey(key + kCheckSuffix)) return false;
  int index = store.GetInt(key + kUsedKeySuffix, -1);
  // Only an edit can put an index outside the table there (or a text in place of a number).
  if (index < 0 || index >= kSaltCount) return false;
  std::string stored = store.GetString(key + kCheckSuffix, "");
  // Md5 gives an empty text when it fails, so without the first test an empty stored check would
  // match a failed hash.
  return !stored.empty() && stored == Md5(CheckText(type, index, value));
}

void EncryptedPrefs::SetInt(const std::string& key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
  SaveEncryption(key, "int", std::to_string(value));
}

bool EncryptedPrefs::SetIntWR(const std::string& key, int value) {
  SetInt(key, value);
  return true;
}

void EncryptedPrefs::SetFloat(const std::string& key, float value) {
  engine::PlayerPrefs::SetFloat(key, value);
  // A value the store refused (not finite) keeps the previous value, so it keeps its check too.
  if (std::isfinite(value)) SaveEncryption(key, "float", FloatCheckText(value));
}

void EncryptedPrefs::SetString(const std::string& key, const std::string& value) {
  // The check is over the text as it is stored, which is always valid UTF-8.
  const std::string stored = engine::text::ValidUtf8(value);
  // A refused text keeps the previous value, and so its check.
  if (engine::PlayerPrefs::SetString(key, stored)) SaveEncryption(key, "string", stored);
}

void EncryptedPrefs::SetBool(const std::string& key, bool value) {
  // A bool is stored and signed as the string "True" or "False"; GetBool must check it with the
  // type "string" as well.
  engine::PlayerPrefs::SetString(key, BoolText(value));
  SaveEncryption(key, "string", BoolText(value));
}

int EncryptedPrefs::GetInt(const std::string& key, int defaultValue) {
  // What the store returns for a key never set does not matter: such a key has no check, so the
  // caller's default is returned.
  int v = engine::PlayerPrefs::GetInt(key);
  return CheckEncryption(key, "int", std::to_string(v)) ? v : defaultValue;
}

float EncryptedPrefs::GetFloat(const std::string& key, float defaultValue) {
  float v = engine::PlayerPrefs::GetFloat(key);
  return CheckEncryption(key, "float", FloatCheckText(v)) ? v : defaultValue;
}

std::string EncryptedPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  std::string v = engine::PlayerPrefs::GetString(key);
  return CheckEncryption(key, "string", v) ? v : defaultValue;
}

bool EncryptedPrefs::GetBool(const std::string& key, bool defaultValue) {
  std::string v = engine::PlayerPrefs::GetString(key);
  if (!CheckEncryption(key, "string", v)) return defaultValue;
  return engine::text::EqualsIgnoreCase(engine::text::Trim(v), "true");  // "false" and anything unreadable give false
}

bool EncryptedPrefs::HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }

void EncryptedPrefs::DeleteKey(const std::string& key) {
  // The check and the salt index belong to the value, so all three entries go together.
  engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::DeleteKey(key + kCheckSuffix);
  engine::PlayerPrefs::DeleteKey(key + kUsedKeySuffix);
}

bool EncryptedPrefs::Save() { return engine::PlayerPrefs::Store().Save(); }
