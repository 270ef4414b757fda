/*
 * Turns a label's text into a texture ready to draw and keeps it for later frames. A lookup builds
 * a key from everything that changes the pixels; on a miss the text is split into runs, measured
 * into lines with faces from the font table, drawn onto a clear surface and uploaded. Results
 * without a texture are kept as well, so a text that cannot be drawn is not laid out again each
 * frame. The caller passes its frame number to each lookup and then to the end-of-frame call,
 * which drops old entries by it.
 */
#include "engine/render/window/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/text.h"
#include "engine/render/rich_text.h"
#include "engine/ui/graphic.h"

namespace engine::render::sdl {

namespace {
// Limits on what one label can ask for: its texts come from the game's data and the server.
constexpr std::size_t kMaxCharacters = 4096;
// Also part of the font key in Fonts::Get, which multiplies the style by this plus one.
constexpr int kMaxFontPixels = 512;
constexpr int kMaxTexturePixels = 4096;  // per side
constexpr std::size_t kMaxEntries = 512;
constexpr std::size_t kMaxBytes = 96u << 20;
constexpr std::uint64_t kUnusedFrames = 600;

// Searched in this order; the first folder that has a style's file wins.
const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                 "/usr/share/fonts/dejavu"};
// The order must match the style number in Fonts::Get: 1 for bold plus 2 for italic, so bold
// italic is 3.
const char* const kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                  "DejaVuSans-BoldOblique.ttf"};

// Adds the value's raw bytes, so two keys match only when the values are equal bit for bit.
template <class T>
void AppendBytes(std::string& key, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>, "only plain values make a cache key");
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  key.append(b, sizeof(T));
}

// A stretch of one run on one line. The font is borrowed from Fonts, x counts pixels from the
// line's start before alignment, and the text stays empty for an inline picture.
struct Span {
  std::size_t run;
  TTF_Font* font;
  std::string text;
  int x;
};
struct Line {
  std::vector<Span> spans;
  int width = 0;  // without trailing spaces
  int ascent = 0;
  int height = 0;
};

// Width in pixels; an empty string or a failed measurement counts as 0.
int Width(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}
}  // namespace

// Starts at 1 because the window's untextured triangles use serial 0, and triangles with equal
// serials are joined into one run. The counter has no lock, so calls must come from one thread.
std::uint64_t NextTextureSerial() {
  static std::uint64_t next = 1;
  return next++;
}

// ---------------------------------------------------------------- fonts

Fonts::Fonts() {
  for (int style = 0; style < 4; ++style)
    for (const char* dir : kFontDirs) {
      std::filesystem::path p = std::filesystem::path(dir) / kFontFiles[style];
      // With an error code, a folder that cannot be examined counts as lacking the file instead of
      // throwing.
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) {
        files_[style] = p.string();
        break;
      }
    }
}

// Must run before TTF_Quit; the window resets its fonts first for this reason.
Fonts::~Fonts() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
}

// Opens a face on first use and keeps it until destruction, so callers must not close it.
TTF_Font* Fonts::Get(bool bold, bool italic, int px) {
  px = std::clamp(px, 1, kMaxFontPixels);
  int style = (bold ? 1 : 0) + (italic ? 2 : 0);
  // Gives every style its own range of 513 numbers: regular at 512 pixels is 512, bold at 1 pixel
  // is 514.
  int key = style * (kMaxFontPixels + 1) + px;
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const std::string& file = files_[style].empty() ? files_[0] : files_[style];
  TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
  // Only the regular file standing in for a missing style is slanted or emboldened; a real bold
  // file would otherwise be thickened twice.
  if (f && files_[style].empty()) TTF_SetFontStyle(f, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  if (!f) {
    if (!reported_)
      Console::Error("No DejaVu Sans font could be opened (the fonts-dejavu-core package); texts are not drawn");
    reported_ = true;
    // Failures are not stored, so the next call tries to open the file again, but the message is
    // logged once.
    return nullptr;
  }
  open_.emplace(key, f);
  return f;
}

// ---------------------------------------------------------------- texts

TextCache::TextCache(SDL_Renderer* renderer, Fonts& fonts, bool keepPixels)
    : renderer_(renderer), fonts_(fonts), keepPixels_(keepPixels) {}

// The textures belong to the renderer, so the cache has to go before the renderer is destroyed.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_) Free(e);
}

// Leaves the entry's byte count alone; EndFrame still subtracts it afterwards.
void TextCache::Free(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.pixels) SDL_FreeSurface(e.pixels);
  e.texture = nullptr;
  e.pixels = nullptr;
}

// The returned entry belongs to the cache and stays valid until an EndFrame drops it; adding other
// entries does not move it.
const TextCache::Entry* TextCache::Get(const ui::Text& text, float pxPerUnit, int wrapWidth, std::uint64_t frame) {
  // Written as a negated comparison so that NaN is refused too.
  if (text.text.empty() || !(pxPerUnit > 0) || !std::isfinite(pxPerUnit)) return nullptr;
  const std::string shown = text.text.get().substr(0, engine::text::Utf8Prefix(text.text.get(), kMaxCharacters));
  // A text with colour tags is drawn in its colours (the label's own included); others in white,
  // tinted when drawn, so a colour or fade tween does not make new textures.
  const bool ownColours = text.richText && engine::text::ToLower(shown).find("<color") != std::string::npos;
  std::string key = shown;
  key.push_back('\0');
  AppendBytes(key, text.fontSize.get());
  AppendBytes(key, pxPerUnit);
  AppendBytes(key, wrapWidth);
  AppendBytes(key, text.alignment);
  AppendBytes(key, text.richText.get());
  if (ownColours) AppendBytes(key, ToSdl(text.color));
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::move(key), Make(text, pxPerUnit, wrapWidth, ownColours)).first;
    bytes_ += it->second.bytes;
  }
  it->second.lastUsed = frame;
  return it->second.texture ? &it->second : nullptr;
}

// Works in three passes: runs are broken into lines, the lines are measured for the surface's
// size, then each span is drawn. A return before the texture is made gives an entry without one,
// which Get reports as nullptr.
TextCache::Entry TextCache::Make(const ui::Text& text, float pxPerUnit, int wrapWidth, bool ownColours) {
  Entry e;
  e.ownColours = ownColours;
  const std::string shown = text.text.get().substr(0, engine::text::Utf8Prefix(text.text.get(), kMaxCharacters));
  std::vector<TextRun> runs = ParseRichText(shown, text.fontSize, text.richText);
  auto px = [&](float size) { return std::clamp(static_cast<int>(std::lround(size * pxPerUnit)), 1, kMaxFontPixels); };
  TTF_Font* baseFont = fonts_.Get(false, false, px(text.fontSize));
  if (!baseFont) return e;

  // Lines of spans; a span is a stretch of one run on one line. Words keep their trailing spaces.
  std::vector<Line> lines(1);
  int x = 0;
  auto newLine = [&] {
    lines.emplace_back();
    x = 0;
  };
  for (std::size_t r = 0; r < runs.size(); ++r) {
    TTF_Font* font = fonts_.Get(runs[r].bold, runs[r].italic, px(runs[r].size));
    if (!font) return e;
    if (!runs[r].sprite.empty()) {  // a picture as wide as the line is high, then a thin gap
      // For a 24 pixel font the picture takes 24 and the pen moves 27; the gap is left out of the
      // line's width.
      const int side = TTF_FontHeight(font), w = side + side / 8;
      if (wrapWidth > 0 && !lines.back().spans.empty() && x + side > wrapWidth) newLine();
      lines.back().spans.push_back({r, font, "", x});
      lines.back().width = x + side;
      x += w;
      continue;
    }
    const std::string& s = runs[r].text;
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        newLine();
        ++i;
        continue;
      }
      // Each pass takes at least one character, a word with its trailing spaces or spaces alone,
      // so the loop always moves on.
      std::size_t end = i;
      while (end < s.size() && s[end] != ' ' && s[end] != '\n') ++end;
      std::size_t wordEnd = end;
      while (end < s.size() && s[end] == ' ') ++end;
      std::string piece = s.substr(i, end - i), word = s.substr(i, wordEnd - i);
      int w = Width(font, piece), wordWidth = Width(font, word);
      // Trailing spaces do not count: with wrapping at 100 and the pen at 70, a 30 pixel word
      // still fits even if its space passes the edge. The first word on a line is never wrapped,
      // however wide, so no empty line is made for it.
      if (wrapWidth > 0 && !lines.back().spans.empty() && x + wordWidth > wrapWidth) newLine();
      // Taken after newLine, because growing the vector may move the lines.
      Line& line = lines.back();
      if (!line.spans.empty() && line.spans.back().run == r)
        line.spans.back().text += piece;
      else
        line.spans.push_back({r, font, piece, x});
      line.width = x + wordWidth;
      x += w;
      i = end;
    }
  }
  int width = 1, height = 0;
  for (Line& line : lines) {
    for (const Span& sp : line.spans) {
      line.ascent = std::max(line.ascent, TTF_FontAscent(sp.font));
      line.height = std::max(line.height, TTF_FontLineSkip(sp.font));
    }
    // A blank line has no span to measure, so it takes the regular face's height and still
    // separates its neighbours.
    if (line.spans.empty()) {
      line.ascent = TTF_FontAscent(baseFont);
      line.height = TTF_FontLineSkip(baseFont);
    }
    width = std::max(width, line.width);
    height += line.height;
  }
  // Spaces or line breaks alone need no texture.
  bool visible = std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.width > 0; });
  if (!visible) return e;
  width = std::min(width, kMaxTexturePixels);
  height = std::clamp(height, 1, kMaxTexturePixels);

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return e;
  SDL_FillRect(target, nullptr, 0);
  const float align = AlignmentShares(text.alignment).x;
  int top = 0;
  for (const Line& line : lines) {
    if (top >= height) break;
    // The spare room is shared out by alignment: a 120 pixel line in a 200 pixel texture starts at
    // 0, 40 or 80. A line wider than the capped texture gets a negative start when centred or
    // right-aligned and is clipped by the blit.
    int left = static_cast<int>(std::lround(static_cast<float>(width - line.width) * align));
    for (const Span& sp : line.spans) {
      const TextRun& run = runs[sp.run];
      if (!run.sprite.empty()) {
        const int side = TTF_FontHeight(sp.font);
        if (SDL_Surface* picture = pictures ? pictures(run.sprite, side) : nullptr) {
          SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
          // Lines up the baselines: in a line with ascent 30, a span whose font has ascent 18
          // starts 12 pixels lower.
          SDL_Rect at{left + sp.x, top + line.ascent - TTF_FontAscent(sp.font), side, side};
          SDL_BlitSurface(picture, nullptr, target, &at);
          SDL_FreeSurface(picture);
        }
        continue;
      }
      // A run's own colour comes first, then the label's. White is for labels tinted when drawn,
      // since tinting multiplies and leaves exactly the tint.
      Color c = run.color ? *run.color : ownColours ? text.color : Color::white();
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(sp.font, sp.text.c_str(), ToSdl(c));
      if (!glyphs) continue;
      // Copied, not blended: blending onto the clear surface would darken the glyphs' edges.
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
      SDL_Rect at{left + sp.x, top + line.ascent - TTF_FontAscent(sp.font), glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, target, &at);
      SDL_FreeSurface(glyphs);
    }
    top += line.height;
  }
  e.texture = SDL_CreateTextureFromSurface(renderer_, target);
  if (e.texture && keepPixels_) {
    e.pixels = target;  // ARGB8888 already
    // The entry owns the surface now; clearing the pointer keeps the free below from releasing it.
    target = nullptr;
  }
  if (target) SDL_FreeSurface(target);
  if (!e.texture) return e;
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  e.width = width;
  e.height = height;
  e.serial = NextTextureSerial();
  // Four bytes a pixel for the texture and four more for a kept copy: 200 x 50 counts as 40000 or
  // 80000.
  e.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (e.pixels ? 8 : 4);
  ++made_;
  return e;
}

// Shares the entries, limits and ageing of Get, but sizes the font from the height and shrinks the
// result to the box instead of wrapping.
const TextCache::Entry* TextCache::Fitted(const std::string& text, int width, int height, std::uint64_t frame) {
  if (text.empty() || width <= 0 || height <= 0) return nullptr;
  width = std::min(width, kMaxTexturePixels);
  height = std::min(height, kMaxTexturePixels);
  const std::string shown = text.substr(0, engine::text::Utf8Prefix(text, 64));
  std::string key(1, '\0');  // labels' keys start with their text
  key += shown;
  key.push_back('\0');
  AppendBytes(key, width);
  AppendBytes(key, height);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    TTF_Font* font = fonts_.Get(true, false, std::max(1, height * 9 / 10));
    SDL_Surface* glyphs = font ? TTF_RenderUTF8_Blended(font, shown.c_str(), {255, 255, 255, 255}) : nullptr;
    SDL_Surface* target = glyphs ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (target) {
      SDL_FillRect(target, nullptr, 0);
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
      // The glyphs' box fitted in, its shape kept; centred.
      const float s = std::min(1.f, std::min(static_cast<float>(width) / static_cast<float>(glyphs->w),
                                             static_cast<float>(height) / static_cast<float>(glyphs->h)));
      // Never enlarged: glyphs of 200 x 40 in a box of 100 x 32 get the scale 0.5, become 100 x 20
      // and sit 6 pixels from the top. The minimum of 1 keeps a very thin result from vanishing.
      SDL_Rect at{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(glyphs->w) * s))),
                  std::max(1, static_cast<int>(std::lround(static_cast<float>(glyphs->h) * s)))};
      at.x = (width - at.w) / 2;
      at.y = (height - at.h) / 2;
      if (at.w == glyphs->w && at.h == glyphs->h)
        SDL_BlitSurface(glyphs, nullptr, target, &at);
      else
        SDL_BlitScaled(glyphs, nullptr, target, &at);
      e.texture = SDL_CreateTextureFromSurface(renderer_, target);
      if (e.texture && keepPixels_) {
        e.pixels = target;
        target = nullptr;
      }
      if (target) SDL_FreeSurface(target);
    }
    if (glyphs) SDL_FreeSurface(glyphs);
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      e.width = width;
      e.height = height;
      e.serial = NextTextureSerial();
      e.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (e.pixels ? 8 : 4);
      ++made_;
    }
    it = entries_.emplace(std::move(key), e).first;
    bytes_ += it->second.bytes;
  }
  it->second.lastUsed = frame;
  return it->second.texture ? &it->second : nullptr;
}

// The window calls this after building a frame but before drawing it, while its commands still
// hold raw texture pointers. Entries used in this very frame must therefore survive, even when the
// limits are exceeded.
void TextCache::EndFrame(std::uint64_t frame) {
  auto drop = [&](auto it) {
    Free(it->second);
    bytes_ -= it->second.bytes;
    return entries_.erase(it);
  };
  // An entry last used in frame 100 is still kept in frame 700 and goes in frame 701.
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.lastUsed + kUnusedFrames < frame ? drop(it) : std::next(it);
  // Each round scans for the least recently used entry and drops it, until both the count and the
  // bytes are within limits.
  while (entries_.size() > kMaxEntries || bytes_ > kMaxBytes) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed < frame && (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == entries_.end()) break;  // everything is on screen now
    drop(oldest);
  }
}

}  // namespace engine::render::sdl
