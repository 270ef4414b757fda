#pragma once
// Labels for the window: DejaVu Sans in its four styles, laid out (alignment, wrapping, rich-text
// runs) and rendered into textures that are kept by their content and size, not rebuilt each frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine::render::sdl {

inline SDL_Color ToSdl(Color c) {
  auto u8 = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

// Where an alignment puts a text in the room left around it: shares from the left and from the top.
inline Vector2 AlignmentShares(ui::TextAnchor a) {
  const int i = static_cast<int>(a);  // rows upper, middle, lower; each left, centre, right
  return {0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};
}

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The face of that style at `px` pixels (regular, slanted or emboldened when a style's file is
  // missing); nullptr when no font file could be opened at all (logged once).
  TTF_Font* Get(bool bold, bool italic, int px);

 private:
  std::string files_[4];  // regular, bold, italic, bold italic; empty when missing
  std::map<int, TTF_Font*> open_;
  bool reported_ = false;
};

class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // its ARGB8888 copy, when the cache keeps them (a CPU's canvas)
    int width = 0;   // pixels
    int height = 0;
    std::uint64_t serial = 0;  // a new one for every texture made
    bool ownColours = false;   // drawn in its colours already (colour tags): not tinted again
    std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;
  };

  // With `keepPixels` every texture keeps a copy of its pixels for the CPU's own drawing.
  TextCache(SDL_Renderer* renderer, Fonts& fonts, bool keepPixels = false);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label's text at `pxPerUnit` pixels per UI unit, its lines wrapped at `wrapWidth` pixels
  // (0: no wrapping); nullptr when there is nothing to show.
  const Entry* Get(const ui::Text& text, float pxPerUnit, int wrapWidth, std::uint64_t frame);
  // `text` in white bold, fitted into width x height pixels, centred (a label in the 3D world).
  const Entry* Fitted(const std::string& text, int width, int height, std::uint64_t frame);
  // Drops what has not been used for a while, and the oldest when there are too many.
  void EndFrame(std::uint64_t frame);

  std::uint64_t made() const { return made_; }

  // Draws the sprites a text shows inline: the picture at a side's pixels, as a new surface the
  // cache frees (nullptr: a gap of its size).
  std::function<SDL_Surface*(const std::string& sprite, int side)> pictures;
  std::size_t size() const { return entries_.size(); }

 private:
  Entry Make(const ui::Text& text, float pxPerUnit, int wrapWidth, bool ownColours);

  static void Free(Entry& e);

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  bool keepPixels_;
  std::unordered_map<std::string, Entry> entries_;
  std::size_t bytes_ = 0;
  std::uint64_t made_ = 0;
};

// Serials for textures of every kind, so a freed texture's address never passes for a new one.
std::uint64_t NextTextureSerial();

}  // namespace engine::render::sdl
