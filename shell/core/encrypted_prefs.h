#pragma once
// EncryptedPrefs: typed stored values with a tamper check beside each. The value stays in plain
// form under its key; K + "_encryption_check" holds an MD5 over the value's text mixed with a
// private text and one of five salts, whose index is kept under K + "_used_key". A value edited
// outside the game no longer matches its check and reads back as the caller's default.
//
// The private text and the salts are build settings ("prefs_private_key", "prefs_salt_0".."4" in
// config/app.json) with built-in defaults; changing them makes every stored value read as its
// default. They are never logged.
#include <string>

class EncryptedPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static bool SetIntWR(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  // A text the stored settings refuse (too long) keeps the previous value and its check.
  static void SetString(const std::string& key, const std::string& value);
  static void SetBool(const std::string& key, bool value);

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool GetBool(const std::string& key, bool defaultValue);

  // Whether the plain entry exists; its check is not looked at.
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);

  // 32 lowercase hexadecimal digits of the MD5 of the text's bytes.
  static std::string Md5(const std::string& text);
  static void SaveEncryption(const std::string& key, const std::string& type, const std::string& value);
  static bool CheckEncryption(const std::string& key, const std::string& type, const std::string& value);

  // Writes the stored settings to disk now (crash-safely). The setters only change them in memory.
  static bool Save();

  // The text a float's check is built from: its thousandths, rounded down, in the general
  // format with up to seven significant digits (2.5 gives "2500", -0.0015 gives "-2").
  static std::string FloatCheckText(float value);

  static constexpr int kSaltCount = 5;
};
