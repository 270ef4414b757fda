/*
 * Keeps the game's settings in step across three places: the built-in defaults table, the
 * encrypted prefs and the public fields the game reads. Awake loads the fields from the prefs,
 * with the table's defaults as fallback. When a remote fetch succeeds, the fetched values of known
 * keys are written to the prefs, saved, and read back into the fields by the same GetAllValues,
 * after which OnConfigurationsUpdated is raised. The type of a setting's default steers each of
 * these steps, so a value is stored and read with the same type.
 */
#include "shell/core/configurations.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/services/remote_config.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"

engine::Event<bool> Configurations::RemoteConfigFetched;
engine::Event<> Configurations::OnConfigurationsUpdated;

namespace {

// Subscribers belong to one world.
const bool g_resetRegistered = [] {
  engine::AddTeardownHook(&Configurations::RemoteConfigFetched, [] { Configurations::RemoteConfigFetched.Clear(); });
  engine::AddTeardownHook(&Configurations::OnConfigurationsUpdated,
                                 [] { Configurations::OnConfigurationsUpdated.Clear(); });
  return true;
}();

// Joins several lambdas into one visitor, so std::visit picks the lambda by the type the variant
// holds.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// One setting: its value field and built-in default. The default's type decides how the key is
// read, stored and refreshed.
template <class V>
struct Field {
  // A pointer to member, so that one shared table can serve whichever Configurations object
  // applies it with this->*.
  V Configurations::*member;
  V def;
};

struct Setting {
  std::string key;
  std::variant<Field<std::string>, Field<std::int32_t>, Field<float>, Field<bool>> field;
};

// V is deduced from the member alone; type_identity_t keeps the default out of deduction and
// converts it instead. For MainScreenRace, V is std::string and the literal "Let's Race" becomes a
// string, where deducing from both would not compile.
template <class V>
Setting S(std::string key, V Configurations::*member, std::type_identity_t<V> def) {
  return {std::move(key), Field<V>{member, std::move(def)}};
}

// Every setting once, in the order the defaults have always been listed.
const std::vector<Setting>& Settings() {
  // A key names both the remote value and the prefs entry, so respelling one loses touch with
  // values already stored and falls back to the default. A new setting needs a row here; its
  // default must have the field's own type, since that type picks the prefs getter and setter.
  static const std::vector<Setting> table = {
      S("homebuttonsorder", &Configurations::HomeButtonsOrder, R"({"home_buttons":[{"type":0,"text":"Race"},{"type":1,"text":"Torvelin"},{"type":2,"text":"Daily Challenge"}]})"),
      S("t_progression", &Configurations::SPWrongCount, R"({"wrongcount":[{"lc":5,"wc":1},{"lc":15,"wc":2},{"lc":30,"wc":3},{"lc":50,"wc":4}]})"),
      S("torvelin", &Configurations::torvelinMode, true),
      S("torvelinbonusinterval", &Configurations::torvelinBonusInterval, 4),
      S("t_level", &Configurations::torvelinLevels, 187),
      S("t_word_reward", &Configurations::torvelinCoins, 20),
      S("dc_game_rewardsNew", &Configurations::dailyChallengeRewards, R"({"rewards":[{"no":4,"is_ad_enabled":"true"},{"no":10,"is_ad_enabled":"true"},{"no":25,"is_ad_enabled":"false"}]})"),
      S("dc_game_coins", &Configurations::dailyChallengeCoinRewards, R"({"rewards":[10,40,100,200]})"),
      S("dc_calendar_rewadrds", &Configurations::dailyChallengeCalendarRewards, R"({"rewards":[{"target":30,"coin":1000},{"target":50,"coin":2000},{"target":70,"coin":5000}]})"),
      S("mainname", &Configurations::MainScreenRace, "Let's Race"),
      S("resultname", &Configurations::ResScreenRace, "Next Race"),
      S("shopdata", &Configurations::ShopData, ""),
      S("botdata", &Configurations::BotData, ""),
      S("dbname", &Configurations::DBName, "word_list"),
      S("duelplaylist", &Configurations::DuelPlayList, "137656,137657,137658,137659,137660,137693,137694,137695,137696,137697"),
      S("maxlevel", &Configurations::DuelMaxLevel, 10),
      S("botlevel", &Configurations::DuelBotLevels, 10),
      S("duel_bot_rewards", &Configurations::DuelBotGameRewards, "50,30,15,0"),
      S("gobutton", &Configurations::GoButton, false),
      S("wrongcount", &Configurations::WrongAlphabet, 0),
      S("global_level_time", &Configurations::GlobalLevelTime, 180.f),
      S("lives_per_race", &Configurations::LivesPerRace, 3),
      S("pw_bull_free", &Configurations::FreeBullPower, 5),
      S("pw_hint_free", &Configurations::FreeHintPower, 5),
      S("ISDelay", &Configurations::InterstitialDelay, 0),
      S("ISMenu", &Configurations::InterstitialMenu, true),
      S("ISGameEnd", &Configurations::InterstitialGameEnd, true),
      S("level_delay", &Configurations::InterstitialLevelDelay, 0),
      S("cooldown_enabled", &Configurations::PowerUpCooldown, true),
      S("hint_cooldown_timer", &Configurations::HintCooldownTime, 20.f),
      S("bullseye_cooldown_timer", &Configurations::BullseyeCooldownTime, 15.f),
      S("freeze_cooldown_timer", &Configurations::FreezeCooldownTime, 30.f),
      S("leveldata", &Configurations::LevelData, R"({"leveldata":{"2022-10-10":{"size":{"rows":4,"col":4},"alphabets":"a,e,r,t,y,u","reward":{"1":20,"2":50,"3":100}}}})"),
      S("dc_time_limit", &Configurations::DailyChallengeTime, 180),
      S("dc_bonus_time", &Configurations::DailyChallengeBonusTime, 60),
      S("extra_life_cost", &Configurations::ExtraLifeCost, 150),
      S("extra_time_cost", &Configurations::ExtraTimeCost, 200),
      S("extra_life_delta_cost", &Configurations::ExtraLifeDeltaCost, 50),
      S("daily_bonus", &Configurations::DailyBonusData, R"({"bonus":[)"
      R"({"day":1,"coins":10,"powerups":[{"name":"hintPower","count":0},{"name":"bullPower","count":0}]},)"
      R"({"day":2,"coins":0,"powerups":[{"name":"hintPower","count":0},{"name":"bullPower","count":2}]},)"
      R"({"day":3,"coins":40,"powerups":[{"name":"hintPower","count":0},{"name":"bullPower","count":0}]},)"
      R"({"day":4,"coins":0,"powerups":[{"name":"hintPower","count":0},{"name":"bullPower","count":2}]},)"
      R"({"day":5,"coins":60,"powerups":[{"name":"hintPower","count":0},{"name":"bullPower","count":0}]},)"
      R"({"day":6,"coins":0,"powerups":[{"name":"hintPower","count":2},{"name":"bullPower","count":0}]},)"
      R"({"day":7,"coins":80,"powerups":[{"name":"hintPower","count":2},{"name":"bullPower","count":2}]})"
      R"(]})"),
      S("daily_bonus_delay", &Configurations::DailyBonusDelay, 86400),
  };
  return table;
}

// Returns null for a key outside the table. The pointers stay valid because the table is a
// constant static that is not resized once built.
const Setting* Find(const std::string& key) {
  static const std::unordered_map<std::string, const Setting*> byKey = [] {
    std::unordered_map<std::string, const Setting*> map;
    for (const Setting& s : Settings()) map.emplace(s.key, &s);
    return map;
  }();
  auto it = byKey.find(key);
  return it == byKey.end() ? nullptr : it->second;
}

// A fetched value by the type of the key's default. A number outside its type's range is
// refused (nothing is stored, so the previous value stays), logged.
Configurations::Value FromRemote(const Field<std::string>&, const engine::services::RemoteConfigValue& v) {
  return v.StringValue();
}
Configurations::Value FromRemote(const Field<bool>&, const engine::services::RemoteConfigValue& v) {
  return v.BooleanValue();
}
Configurations::Value FromRemote(const Field<std::int32_t>&, const engine::services::RemoteConfigValue& v) {
  std::int64_t n = v.LongValue();
  // The range is checked on the 64-bit value, before the cast could change it. 3000000000 is above
  // 2147483647, so it gives monostate, which SetValue ignores.
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
    engine::Console::Warning("Remote config: \"" + v.key() + "\" is outside the 32-bit range; keeping the previous value");
    return std::monostate{};
  }
  return static_cast<std::int32_t>(n);
}
Configurations::Value FromRemote(const Field<float>&, const engine::services::RemoteConfigValue& v) {
  double d = v.DoubleValue();
  // Written as a negated "<=" so that NaN, for which every such comparison is false, is refused
  // along with infinities and values such as 1e39.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
    engine::Console::Warning("Remote config: \"" + v.key() + "\" is outside the float range; keeping the previous value");
    return std::monostate{};
  }
  return static_cast<float>(d);
}

}  // namespace

// Loads the fields at once, so they hold stored or default values before any fetch has finished.
void Configurations::Awake() { GetAllValues(); }

void Configurations::OnEnable() {
  // The handler captures this, so it must be removed again in OnDisable; the id kept here is what
  // Remove needs.
  fetchSubscription_ = RemoteConfigFetched.Add(this, [this](bool success) { OnRemoteConfigFetchCompleted(success); });
}

void Configurations::OnDisable() {
  RemoteConfigFetched.Remove(fetchSubscription_);
  fetchSubscription_ = 0;
}

void Configurations::SetValue(const std::string& KeyData, const Value& Keyvalue) {
  // The held type chooses the prefs setter, and a monostate writes nothing, which is how a refused
  // remote value leaves the stored one alone. A 64-bit number is stored as decimal text, the form
  // getValue parses.
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](const std::string& v) { EncryptedPrefs::SetString(KeyData, v); },
                 [&](std::int32_t v) { EncryptedPrefs::SetInt(KeyData, v); },
                 [&](float v) { EncryptedPrefs::SetFloat(KeyData, v); },
                 [&](bool v) { EncryptedPrefs::SetBool(KeyData, v); },
                 [&](std::uint64_t v) { EncryptedPrefs::SetString(KeyData, std::to_string(v)); },
             },
             Keyvalue);
}

std::string Configurations::DefaultText(const std::string& key) const {
  const Setting* s = Find(key);
  // A key that is unknown, or whose default is not text, gives an empty string; "maxlevel", an
  // integer setting, is such a case.
  const auto* text = s ? std::get_if<Field<std::string>>(&s->field) : nullptr;
  return text ? text->def : std::string();
}

Configurations::Value Configurations::getValue(const std::string& key, const Value& defaultValue) const {
  // The default does double duty: its type picks the getter and its value is the fallback. A
  // monostate default therefore reads nothing and comes back as monostate.
  return std::visit(Overloaded{
                        [](std::monostate) -> Value { return std::monostate{}; },
                        [&](const std::string& d) -> Value { return EncryptedPrefs::GetString(key, d); },
                        [&](std::int32_t d) -> Value { return EncryptedPrefs::GetInt(key, d); },
                        [&](float d) -> Value { return EncryptedPrefs::GetFloat(key, d); },
                        [&](bool d) -> Value { return EncryptedPrefs::GetBool(key, d); },
                        [&](std::uint64_t d) -> Value {
                          std::string text = EncryptedPrefs::GetString(key, std::to_string(d));
                          std::uint64_t v = 0;
                          auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
                          // The whole text must be a number that fits. "12x" stops before the x,
                          // empty text has no digits and 18446744073709551616 overflows, so all
                          // three give the default.
                          return ec == std::errc() && end == text.data() + text.size() ? v : d;
                        },
                    },
                    defaultValue);
}

void Configurations::GetAllValues() {
  for (const Setting& s : Settings()) {
    std::visit(
        [&](const auto& f) {
          using V = std::remove_cvref_t<decltype(f.def)>;
          Value v = getValue(s.key, Value(f.def));
          // The field is assigned only if the value came back in the default's own type; otherwise
          // it keeps what it had.
          if (const V* read = std::get_if<V>(&v)) this->*f.member = *read;
        },
        s.field);
  }
}

void Configurations::OnRemoteConfigFetchCompleted(bool success) {
  // A failed fetch leaves the prefs and fields as they are, and OnConfigurationsUpdated is not
  // raised.
  if (!success) return;
  auto& remote = engine::services::Get<engine::services::IRemoteConfig>();
  for (const std::string& key : remote.Keys()) {
    engine::services::RemoteConfigValue value = remote.GetValue(key);
    DebugLog::Log(key);
    DebugLog::Log(value.StringValue());
    const Setting* s = Find(key);
    // A remote key without a row in the table is not stored, as there is no type to read it by.
    if (!s) continue;
    // The row's type selects the FromRemote overload. A fetched "maxlevel" of 12 is read as a
    // 64-bit number, passes the range check and is stored as an integer.
    SetValue(key, std::visit([&](const auto& f) { return FromRemote(f, value); }, s->field));
  }
  // Fetched values must outlast a crash as well as a clean quit.
  EncryptedPrefs::Save();
  // Reading everything back from the prefs gives the fields the new values where they were
  // accepted and the earlier ones where they were refused or not fetched.
  GetAllValues();
  // Raised last, so subscribers find the fields already refreshed.
  OnConfigurationsUpdated.Invoke();
}
