/*
 * Turns a sprite name into a file path and reads or rewrites the root tag of an SVG by plain text
 * search, without an XML parser. ReadSvgLayout finds the root, takes its attributes and turns them
 * into a size and a fit; SizedSvg finds the same root and writes a pixel size into it. Input that
 * does not suit gives an empty result rather than an exception.
 */
#include "engine/render/sprites.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/platform/assets.h"

namespace engine::render {

namespace {
// The value of attribute `name` in the tag text, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: a space before it, '=' after it.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    // A match that turns out not to be a quoted attribute moves the search on, but an unclosed
    // quote ends it, since no later text can be told from the value.
    std::size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i];
    const std::size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

std::vector<float> Numbers(std::string_view s) {
  std::vector<float> out;
  std::size_t i = 0;
  // Eight is more than callers accept, so an overlong list still has a wrong count and is refused
  // without being read to its end.
  while (i < s.size() && out.size() < 8) {
    while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',')) ++i;
    if (i >= s.size()) break;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
    // One bad number voids the whole list: "0 0 64px 64" reads 0, 0 and 64, then fails at "px".
    if (ec != std::errc{} || !std::isfinite(v)) return {};
    out.push_back(v);
    i = static_cast<std::size_t>(end - s.data());
  }
  return out;
}

// The root <svg ...> tag: its text and where it ends (at its '>' or "/>").
std::optional<std::pair<std::size_t, std::size_t>> RootTag(std::string_view svg) {
  for (std::size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 1)) {
    const std::size_t after = at + 4;
    // A longer tag name that merely begins with "<svg" is not the root.
    if (after < svg.size() && !std::isspace(static_cast<unsigned char>(svg[after]))) continue;
    const std::size_t end = svg.find('>', after);
    if (end == std::string_view::npos) return std::nullopt;
    return std::pair{at, end};
  }
  return std::nullopt;
}
}  // namespace

bool IsPlainSpriteName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '/') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '.' || c == '/'))
      return false;
  // Two dots in a row are refused anywhere, even inside "a..b", so no part of the path can climb a
  // folder.
  return name.find("..") == std::string_view::npos;
}

bool IsRuntimeSpriteName(std::string_view name) { return name.starts_with("Downloaded/"); }

std::string SpriteFile(std::string_view name) {
  if (!IsPlainSpriteName(name)) return {};
  for (const char* ending : {".svg", ".png"}) {
    std::string path = Assets::PathOf("Sprites/" + std::string(name) + ending);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

std::optional<SvgLayout> ReadSvgLayout(std::string_view svg) {
  auto root = RootTag(svg);
  if (!root) return std::nullopt;
  const std::string_view tag = svg.substr(root->first, root->second - root->first);
  auto box = Attribute(tag, "viewBox");
  if (!box) return std::nullopt;
  std::vector<float> v = Numbers(*box);
  // Written as !(x > 0) so that zero and negative sizes are both refused. The first two numbers,
  // the box's origin, must be present but are not used.
  if (v.size() != 4 || !(v[2] > 0) || !(v[3] > 0) || v[2] > 1e5f || v[3] > 1e5f) return std::nullopt;
  SvgLayout out;
  out.width = v[2];
  out.height = v[3];
  if (auto slice = Attribute(tag, "data-slice")) {
    std::vector<float> s = Numbers(*slice);
    if (s.size() == 1) s = {s[0], s[0], s[0], s[0]};
    // The borders must leave some middle: in a box 64 wide, 24 + 24 passes and 32 + 32 does not. A
    // refused slice leaves the fit at Contain, and data-stretch is then not looked at.
    if (s.size() == 4 && s[0] >= 0 && s[1] >= 0 && s[2] >= 0 && s[3] >= 0 && s[0] + s[2] < out.width &&
        s[1] + s[3] < out.height) {
      out.fit = SvgLayout::Fit::Slice;
      out.slice = {s[0], s[1], s[2], s[3]};
    }
  } else if (auto stretch = Attribute(tag, "data-stretch"); stretch && *stretch == "1") {
    out.fit = SvgLayout::Fit::Stretch;
  }
  return out;
}

std::string SizedSvg(std::string_view svg, int width, int height, bool keepShape) {
  auto root = RootTag(svg);
  if (!root) return std::string(svg);
  // The new attributes go right after the four characters "<svg"; the text before and after is
  // copied unchanged.
  std::string out(svg.substr(0, root->first + 4));
  out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" preserveAspectRatio=\"" + (keepShape ? "xMidYMid meet" : "none") + "\"";
  out += svg.substr(root->first + 4);
  return out;
}

}  // namespace engine::render
