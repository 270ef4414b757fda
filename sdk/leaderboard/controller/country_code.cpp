#include "sdk/leaderboard/controller/country_code.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/world.h"
#include "engine/platform/app_config.h"

namespace TSL::Leaderboard::Controller {

namespace {

// Two ASCII letters, upper-cased; none for anything else.
std::optional<std::string> Code(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  std::string out;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return std::nullopt;
    out += c;
  }
  return out;
}

// "language_TERRITORY.codeset@modifier": the territory.
std::optional<std::string> Territory(const char* locale) {
  if (!locale) return std::nullopt;
  std::string_view text(locale);
  const std::size_t underscore = text.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  text.remove_prefix(underscore + 1);
  return Code(text.substr(0, text.find_first_of(".@")));
}

// The variable that decides the locale's messages, as the C library picks it: the first set one.
const char* LocaleVariable() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return nullptr;
}

}  // namespace

std::string NetworkCountryCode() {
  const auto& config = engine::World::Current().Extension<engine::AppConfig>();
  if (auto code = Code(config.GetString("country_code", ""))) return *code;
  if (auto code = Territory(LocaleVariable())) return *code;
  return kDefaultCountryCode;
}

}  // namespace TSL::Leaderboard::Controller
