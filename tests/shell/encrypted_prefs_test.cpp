/*
 * Checks the digest that EncryptedPrefs keeps beside each PlayerPrefs value. A write stores the
 * plain value under its key, a drawn salt index under the key with _used_key added, and an MD5
 * text under the key with _encryption_check added. A read gives the caller's default unless these
 * three agree. The tests pin known digests, edit the entries by hand and restart the world to see
 * what survives. A test that compares digests has to fix the secrets and the salt draw before its
 * first write.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/app_config.h"
#include "engine/platform/stored_settings.h"
#include "shell/core/encrypted_prefs.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

class EncryptedPrefsTest : public testsupport::WorldTest {
 protected:
  // Known mixing texts and a fixed salt draw, so checks can be compared with known digests.
  void UseKnownSecrets() {
    auto& config = engine::ExtensionOf<AppConfig>(*world);
    config.Set("prefs_private_key", "PRIVATE-KEY#12345678");
    // Index 2 gets the text salt2222, and the fixed source below makes the writes use that index.
    // Adding i to '0' gives a digit only up to 9, so a list of more than ten salts would need
    // another way to build these texts.
    for (int i = 0; i < EncryptedPrefs::kSaltCount; ++i) config.Set("prefs_salt_" + std::to_string(i), "salt" + std::string(4, char('0' + i)));
    engine::RandomOf(*world).SetSource([] { return 2u; });
  }
};

TEST(Md5, MatchesKnownDigests) {
  EXPECT_EQ(EncryptedPrefs::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(EncryptedPrefs::Md5("a"), "0cc175b9c0f1b6a831c399e269772661");
  EXPECT_EQ(EncryptedPrefs::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(EncryptedPrefs::Md5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  // These 80 digits do not fit into one 64-byte MD5 block, so this case also covers the state
  // carried from one block to the next.
  EXPECT_EQ(EncryptedPrefs::Md5("1234567890123456789012345678901234567890123456789012345678901234567890"
                                "1234567890"),
            "57edf4a22be3c955ac49da2e2107b67a");
  EXPECT_EQ(EncryptedPrefs::Md5("w\xc3\xb6rd"), "b6de576f4c149654489d32f403d0493b");  // UTF-8 bytes
}

TEST_F(EncryptedPrefsTest, CheckIsTheDigestOfTypeSecretSaltAndValueText) {
  UseKnownSecrets();
  EncryptedPrefs::SetInt("coins", 750);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 750);  // the value stays in plain form
  EXPECT_EQ(PlayerPrefs::GetInt("coins_used_key"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("coins_encryption_check"), "5ff454c42c056af36b92892c01eb22f9");
  EncryptedPrefs::SetFloat("time", 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("time_encryption_check"), "f6dae26ab1aef3815ef432627ef5840a");
  // A bool is stored as the text True or False, which is why GetBool and GetString can read each
  // other's entries.
  EncryptedPrefs::SetBool("tutorial", true);
  EXPECT_EQ(PlayerPrefs::GetString("tutorial"), "True");
  EXPECT_EQ(PlayerPrefs::GetString("tutorial_encryption_check"), "3dd41f05156b794bf0f6a7e46bdc1109");
}

TEST_F(EncryptedPrefsTest, SecretsComeFromTheBuildSettingsAndAreNeverLogged) {
  EncryptedPrefs::SetInt("coins", 750);
  EXPECT_EQ(EncryptedPrefs::GetInt("coins", 500), 750);
  ASSERT_TRUE(EncryptedPrefs::Save());
  // Another build with other texts can no longer read the value.
  RestartWorld();
  // The text is replaced before the new world's first read. The recomputed digest then differs
  // from the stored one, so the intact 750 reads as the default.
  engine::ExtensionOf<AppConfig>(*world).Set("prefs_private_key", "another-private-text");
  EXPECT_EQ(EncryptedPrefs::GetInt("coins", 500), 500);
  // An empty setting falls back to the built-in text, named in the log without any value.
  RestartWorld();
  engine::ExtensionOf<AppConfig>(*world).Set("prefs_salt_3", "");
  ConsoleCapture log;
  // If the first write drew salt 3, this read succeeds only when the fallback text is the one that
  // world used.
  EXPECT_EQ(EncryptedPrefs::GetInt("coins", 500), 750);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"prefs_salt_3\" is empty"));
  EXPECT_EQ(log.lines().size(), 1u);
}

struct TamperCase {
  const char* name;
  std::function<void()> write;        // stores the value through EncryptedPrefs
  std::function<bool()> readsStored;  // reads it back with a default that differs
  std::function<void()> editValue;    // a hand edit of the plain entry
};

// Crosses four kinds of value with nine edits, 36 rounds in all. Each round first proves that the
// untouched entry reads back, so a later false can only come from the edit.
TEST_F(EncryptedPrefsTest, HandEditedEntriesReadAsTheDefault) {
  const std::vector<TamperCase> kinds = {
      {"int", [] { EncryptedPrefs::SetInt("k", 750); }, [] { return EncryptedPrefs::GetInt("k", 500) == 750; },
       [] { PlayerPrefs::SetInt("k", 900); }},
      {"float", [] { EncryptedPrefs::SetFloat("k", 2.5f); }, [] { return EncryptedPrefs::GetFloat("k", -1.f) == 2.5f; },
       [] { PlayerPrefs::SetFloat("k", 2.6f); }},
      {"string", [] { EncryptedPrefs::SetString("k", "Ann"); },
       [] { return EncryptedPrefs::GetString("k", "default") == "Ann"; }, [] { PlayerPrefs::SetString("k", "Bob"); }},
      {"bool", [] { EncryptedPrefs::SetBool("k", true); }, [] { return EncryptedPrefs::GetBool("k", false); },
       [] { PlayerPrefs::SetString("k", "False"); }},
  };
  struct Edit {
    const char* name;
    std::function<void(const TamperCase&)> apply;
  };
  const std::vector<Edit> edits = {
      {"edited value", [](const TamperCase& c) { c.editValue(); }},
      {"edited check",
       [](const TamperCase&) {
         std::string check = PlayerPrefs::GetString("k_encryption_check");
         // Puts another hex digit in first place, so the check keeps its length and form and only
         // its value is wrong.
         check[0] = check[0] == '0' ? '1' : '0';
         PlayerPrefs::SetString("k_encryption_check", check);
       }},
      {"check in capitals",
       [](const TamperCase&) {
         std::string check = PlayerPrefs::GetString("k_encryption_check");
         // The check is compared as text, so capitals fail although they spell the same number.
         // The unsigned char cast is needed because toupper is undefined for negative values.
         for (char& ch : check) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
         PlayerPrefs::SetString("k_encryption_check", check);
       }},
      {"missing check", [](const TamperCase&) { PlayerPrefs::DeleteKey("k_encryption_check"); }},
      {"missing salt index", [](const TamperCase&) { PlayerPrefs::DeleteKey("k_used_key"); }},
      {"salt index 5", [](const TamperCase&) { PlayerPrefs::SetInt("k_used_key", 5); }},
      {"salt index -1", [](const TamperCase&) { PlayerPrefs::SetInt("k_used_key", -1); }},
      {"salt index far out", [](const TamperCase&) { PlayerPrefs::SetInt("k_used_key", 1 << 30); }},
      {"salt index as text", [](const TamperCase&) { PlayerPrefs::SetString("k_used_key", "2"); }},
  };
  for (auto& kind : kinds)
    for (auto& edit : edits) {
      SCOPED_TRACE(std::string(kind.name) + ", " + edit.name);
      // Clears what the previous round left, including a salt index of the wrong type or a missing
      // check.
      PlayerPrefs::DeleteAll();
      kind.write();
      ASSERT_TRUE(kind.readsStored());
      edit.apply(kind);
      EXPECT_FALSE(kind.readsStored());
      // A failed check changes nothing, and the next write makes the key good again.
      EXPECT_TRUE(PlayerPrefs::HasKey("k"));
      // A write replaces the value, the salt index and the check together, so it mends the key
      // whichever of them was edited.
      kind.write();
      EXPECT_TRUE(kind.readsStored());
    }
}

TEST_F(EncryptedPrefsTest, KindsAndTheirTexts) {
  EncryptedPrefs::SetString("word", "yes");
  EXPECT_FALSE(EncryptedPrefs::GetBool("word", true));  // same type word, does not parse
  // Spaces around the word and its case do not matter when a text is read as a bool.
  EncryptedPrefs::SetString("word", " TRUE ");
  EXPECT_TRUE(EncryptedPrefs::GetBool("word", false));
  EXPECT_EQ(EncryptedPrefs::GetInt("word", 7), 7);  // written as text, asked as a number
  EncryptedPrefs::SetBool("flag", false);
  EXPECT_EQ(EncryptedPrefs::GetString("flag"), "False");
  EXPECT_TRUE(EncryptedPrefs::SetIntWR("n", -42));
  EXPECT_EQ(EncryptedPrefs::GetInt("n"), -42);
  // The kind is part of the digest, so an int asked for as a float gives the default instead of
  // being converted.
  EXPECT_EQ(EncryptedPrefs::GetFloat("n", 1.5f), 1.5f);
  // Defaults when nothing is stored.
  EXPECT_EQ(EncryptedPrefs::GetInt("none"), 0);
  EXPECT_EQ(EncryptedPrefs::GetFloat("none"), 0.f);
  EXPECT_EQ(EncryptedPrefs::GetString("none"), "");
  EXPECT_TRUE(EncryptedPrefs::GetBool("none", true));
  // Plain entry without checks: present, but not trusted.
  PlayerPrefs::SetInt("plain", 3);
  EXPECT_TRUE(EncryptedPrefs::HasKey("plain"));
  EXPECT_EQ(EncryptedPrefs::GetInt("plain", 9), 9);
  // The two companion entries go with the value, or they would stay behind in the store without a
  // key to belong to.
  EncryptedPrefs::DeleteKey("n");
  EXPECT_FALSE(EncryptedPrefs::HasKey("n"));
  EXPECT_FALSE(PlayerPrefs::HasKey("n_encryption_check"));
  EXPECT_FALSE(PlayerPrefs::HasKey("n_used_key"));
  EXPECT_EQ(EncryptedPrefs::GetInt("n", 5), 5);
}

TEST_F(EncryptedPrefsTest, FloatCheckTextIsTheThousandthsRoundedDown) {
  // Rounding goes towards minus infinity: -0.0015 is -1.5 thousandths and gives -2, while 2.5009
  // is 2500.9 and gives 2500. Large results keep seven significant digits, so 123456.789 turns
  // into 1.234568E+08. 3.4e38 times 1000 is beyond the float range and gives Infinity. Negative
  // zero loses its sign.
  const std::vector<std::pair<float, std::string>> cases = {
      {2.5f, "2500"},        {2.5004f, "2500"},          {2.5009f, "2500"},           {-0.0015f, "-2"},
      {0.f, "0"},            {-0.f, "0"},                {0.0004f, "0"},              {-0.0001f, "-1"},
      {180.f, "180000"},     {123456.789f, "1.234568E+08"}, {3.4e38f, "Infinity"},    {-3.4e38f, "-Infinity"},
  };
  for (auto& [value, text] : cases) EXPECT_EQ(EncryptedPrefs::FloatCheckText(value), text) << value;
  // Two floats with the same thousandths share a check: such an edit goes unnoticed.
  EncryptedPrefs::SetFloat("f", 2.5004f);
  PlayerPrefs::SetFloat("f", 2.5009f);
  EXPECT_EQ(EncryptedPrefs::GetFloat("f", -1.f), 2.5009f);
}

TEST_F(EncryptedPrefsTest, FloatsComeBackExactlyAfterARestart) {
  // The check text is coarser than the value: 1e-7 has the check text of 0, and -3.4e38 that of
  // minus infinity. The exact bits therefore have to come from the stored value itself. 16777217
  // has no float of its own and is already 16777216 here.
  const std::vector<float> values = {2.5004f, -0.0015f, 0.1f, 1e-7f, 123456.789f, -3.4e38f, 16777217.f};
  for (std::size_t i = 0; i < values.size(); ++i) EncryptedPrefs::SetFloat(std::string("f").append(std::to_string(i)), values[i]);
  ASSERT_TRUE(EncryptedPrefs::Save());
  RestartWorld();
  // Compares bit patterns, so a value that lost its last digit on disk fails. The default of -1 is
  // not in the list and would show a refused check.
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(EncryptedPrefs::GetFloat(std::string("f").append(std::to_string(i)), -1.f)),
              std::bit_cast<std::uint32_t>(values[i]))
        << values[i];
}

TEST_F(EncryptedPrefsTest, ATextThatIsNotUtf8IsCheckedAsItIsStoredAndSurvivesARestart) {
  // The bytes ff and fe never occur in UTF-8, and c3 opens a character that is not finished. Each
  // comes back as one U+FFFD. The digest has to cover the text after this replacement, or the read
  // after the restart would give the default.
  EncryptedPrefs::SetString("username", "Ann\xff\xfe\xc3");
  ASSERT_TRUE(EncryptedPrefs::Save());
  RestartWorld();
  EXPECT_EQ(EncryptedPrefs::GetString("username", "lost"), "Ann\uFFFD\uFFFD\uFFFD");
}

TEST_F(EncryptedPrefsTest, AFloatTheStoreRefusesKeepsThePreviousValueAndItsCheck) {
  EncryptedPrefs::SetFloat("speed", 1.5f);
  // The store does not take infinity. Were the check rewritten all the same, it would no longer
  // match the 1.5 still in place, and the earlier value would be lost too.
  EncryptedPrefs::SetFloat("speed", std::numeric_limits<float>::infinity());
  EXPECT_EQ(EncryptedPrefs::GetFloat("speed", -1.f), 1.5f);
}

TEST_F(EncryptedPrefsTest, ATextTheStoreRefusesKeepsThePreviousValueAndItsCheck) {
  EncryptedPrefs::SetString("username", "Ann");
  // 10 << 20 is 10485760 characters. The refusal has to leave the old text, its salt index and its
  // check together.
  EncryptedPrefs::SetString("username", std::string(10 << 20, 'n'));  // a name of 10 MB
  EXPECT_EQ(EncryptedPrefs::GetString("username", "lost"), "Ann");
}

TEST_F(EncryptedPrefsTest, SaltIndexIsDrawnOnEveryWrite) {
  std::vector<bool> seen(EncryptedPrefs::kSaltCount);
  // With even draws from a short salt list, 200 writes make a missed index practically impossible.
  // The value changes each time, so a check left over from the write before would fail the read.
  for (int i = 0; i < 200; ++i) {
    EncryptedPrefs::SetInt("k", i);
    int index = PlayerPrefs::GetInt("k_used_key", -1);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, EncryptedPrefs::kSaltCount);
    seen[static_cast<std::size_t>(index)] = true;
    ASSERT_EQ(EncryptedPrefs::GetInt("k", -1), i);
  }
  for (bool s : seen) EXPECT_TRUE(s);
}

}  // namespace
