/*
 * Splits marked-up text into runs that each have one style. ParseRichText scans from tag to tag,
 * keeping the current style in one State and the styles to go back to on a stack; ParseColor and
 * ParseSize read tag values and give nothing for one they cannot read. Complete tags are not
 * copied into the text.
 */
#include "engine/render/rich_text.h"

#include <charconv>
#include <cmath>

#include "engine/core/text.h"

namespace engine::render {

namespace {
constexpr std::size_t kMaxDepth = 32;
constexpr float kMinSize = 1, kMaxSize = 500;

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A percentage is taken of the base size, not of the current one: with base 40, "150%" gives 60
// even inside another size tag. The whole value must be a number, so "12px" gives none, while "-5"
// is raised to 1.
std::optional<float> ParseSize(std::string_view v, float base) {
  bool percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  float n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(n)) return std::nullopt;
  return Mathf::Clamp(percent ? base * n / 100.f : n, kMinSize, kMaxSize);
}

struct State {
  bool bold = false, italic = false;
  std::optional<Color> color;
  float size = 0;
};
}  // namespace

// Takes a colour name or a hash sign with 3, 6 or 8 hex digits, with or without double quotes.
// "#f00" has red 15/15; "#ff000080" is the same red with alpha 128/255, and six digits give alpha
// 1.
std::optional<Color> ParseColor(std::string_view s) {
  if (!s.empty() && s.front() == '"' && s.size() >= 2 && s.back() == '"') s = s.substr(1, s.size() - 2);
  if (!s.empty() && s.front() == '#') {
    s.remove_prefix(1);
    int digits[8];
    if (s.size() != 3 && s.size() != 6 && s.size() != 8) return std::nullopt;
    for (std::size_t i = 0; i < s.size(); ++i)
      if ((digits[i] = Hex(s[i])) < 0) return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.f; };
    if (s.size() == 3)
      return Color{static_cast<float>(digits[0]) / 15.f, static_cast<float>(digits[1]) / 15.f,
                   static_cast<float>(digits[2]) / 15.f};
    return Color{byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.f};
  }
  struct Named {
    const char* name;
    Color color;
  };
  static const Named kNames[] = {
      {"black", {0, 0, 0}},           {"white", {1, 1, 1}},        {"red", {1, 0, 0}},
      {"green", {0, 0.502f, 0}},      {"lime", {0, 1, 0}},         {"blue", {0, 0, 1}},
      {"yellow", {1, 1, 0}},          {"cyan", {0, 1, 1}},         {"aqua", {0, 1, 1}},
      {"magenta", {1, 0, 1}},         {"orange", {1, 0.647f, 0}},  {"purple", {0.502f, 0, 0.502f}},
      {"grey", {0.502f, 0.502f, 0.502f}}, {"gray", {0.502f, 0.502f, 0.502f}}, {"brown", {0.647f, 0.165f, 0.165f}},
      {"navy", {0, 0, 0.502f}},       {"teal", {0, 0.502f, 0.502f}}, {"silver", {0.753f, 0.753f, 0.753f}},
      {"maroon", {0.502f, 0, 0}},     {"olive", {0.502f, 0.502f, 0}},
  };
  for (const Named& n : kNames)
    if (text::EqualsIgnoreCase(s, n.name)) return n.color;
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, float fontSize, bool richText) {
  const float base = Mathf::Clamp(std::isfinite(fontSize) ? fontSize : kMinSize, kMinSize, kMaxSize);
  std::vector<TextRun> runs;
  if (!richText) {
    if (!text.empty()) runs.push_back({std::string(text), false, false, std::nullopt, base, {}});
    return runs;
  }
  // One stack of states; each entry remembers the tag that pushed it, so a closing tag pops back
  // to the last opening of its own kind.
  std::vector<std::pair<std::string, State>> stack;
  State cur{false, false, std::nullopt, base};
  // Text joins the last run when the style is the same, so a pair of tags with nothing between
  // them does not split a word.
  auto emit = [&](std::string_view s) {
    if (s.empty()) return;
    TextRun run{std::string(s), cur.bold, cur.italic, cur.color, cur.size, {}};
    if (!runs.empty() && runs.back().SameStyle(run))
      runs.back().text += run.text;
    else
      runs.push_back(std::move(run));
  };
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t lt = text.find('<', i);
    std::size_t gt = lt == std::string_view::npos ? lt : text.find('>', lt);
    // Without a closing bracket the rest is plain text, its opening bracket included.
    if (gt == std::string_view::npos) {
      emit(text.substr(i));
      break;
    }
    emit(text.substr(i, lt - i));
    i = gt + 1;
    std::string tag = text::ToLower(text.substr(lt + 1, gt - lt - 1));
    if (!tag.empty() && tag[0] == '/') {
      std::string name = tag.substr(1);
      // Searches from the newest entry. With b opened and then i inside it, closing b restores the
      // state from before b and drops the entry of i too. A closing tag with no match changes
      // nothing.
      for (std::size_t k = stack.size(); k-- > 0;)
        if (stack[k].first == name) {
          cur = stack[k].second;
          stack.resize(k);
          break;
        }
      continue;
    }
    // A sprite tag becomes a run of its own and leaves the stack alone, so it needs no closing
    // tag.
    if (tag.starts_with("sprite") && tag.size() > 6 && (tag[6] == '=' || tag[6] == ' ')) {
      // name="..." wins over the value after "sprite=".
      std::string_view raw = text.substr(lt + 1, gt - lt - 1);
      std::size_t at = text::ToLower(raw).find("name=");
      // 5 and 7 are the lengths of "name=" and "sprite=". A tag with neither form names no picture
      // and is dropped.
      at = at != std::string::npos ? at + 5 : raw.size() > 7 && raw[6] == '=' ? 7 : std::string_view::npos;
      if (at == std::string_view::npos) continue;
      std::string_view value = raw.substr(at);
      if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        const char quote = value.front();
        value.remove_prefix(1);
        // With no second quote find gives npos, and the rest of the tag is the name.
        value = value.substr(0, value.find(quote));
      } else {
        value = value.substr(0, value.find(' '));
      }
      if (value.empty()) continue;
      TextRun picture{"", cur.bold, cur.italic, cur.color, cur.size, std::string(value)};
      runs.push_back(std::move(picture));
      continue;
    }
    // At the depth limit a further opening tag is dropped without effect, which bounds the stack.
    if (stack.size() >= kMaxDepth) continue;
    auto eq = tag.find('=');
    std::string name = tag.substr(0, eq);
    std::string value = eq == std::string::npos ? "" : std::string(text.substr(lt + 1 + eq + 1, gt - lt - 1 - eq - 1));
    State next = cur;
    if (name == "b" && eq == std::string::npos) {
      next.bold = true;
    } else if (name == "i" && eq == std::string::npos) {
      next.italic = true;
    } else if (name == "color") {
      // An unreadable value changes nothing but still pairs with its closing tag.
      if (auto c = ParseColor(value)) next.color = c;
    } else if (name == "size") {
      if (auto s = ParseSize(value, base)) next.size = *s;
    } else {
      continue;
    }
    // The state from before the tag is what its closing tag must bring back, so it is pushed
    // before cur changes.
    stack.emplace_back(name, cur);
    cur = next;
  }
  return runs;
}

}  // namespace engine::render
