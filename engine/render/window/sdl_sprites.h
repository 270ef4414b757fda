#pragma once
// The window's sprite pictures: an SVG of ours is read once and rasterised by SDL2_image at each
// size it is drawn at, once per size (kept while used, the least recently used dropped first);
// a PNG is read once and drawn at its own size, scaled. A name without a file is reported once.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/render/sprites.h"

namespace engine::render::sdl {

class SpriteCache {
 public:
  struct Raster {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    SDL_Surface* pixels = nullptr;  // its ARGB8888 copy, when the cache keeps them (a CPU's canvas)
    int width = 0;  // pixels
    int height = 0;
    // A sliced picture whose middle is one colour: drawn as a fill.
    std::optional<SDL_Color> flatMiddle;
    std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;
  };
  struct Sheet;
  struct RasterKey {
    const Sheet* sheet = nullptr;
    int width = 0;
    int height = 0;
    bool operator==(const RasterKey&) const = default;
  };
  struct Sheet {
    bool svg = false;
    SvgLayout layout;   // for a PNG: its size, fitted
    std::string text;   // the SVG
    Raster png;         // the PNG's own texture
    RasterKey last;     // the raster drawn most recently, used while the frame's budget is spent
  };

  // With `keepPixels` every raster keeps a copy of its pixels for the CPU's own drawing.
  SpriteCache(SDL_Renderer* renderer, bool keepPixels);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The sprite's picture file, read; nullptr when it has none or it cannot be read.
  Sheet* Find(const std::string& name);
  // The sheet at width x height pixels (an SVG stretched or fitted as its layout says; a PNG as it
  // is); nullptr when nothing can be drawn. A sliced raster's flat middle is looked for with
  // `slicePixels` (its borders in pixels).
  const Raster* Get(Sheet& sheet, const std::string& name, int width, int height, std::uint64_t frame,
                    const int* slicePixels = nullptr);
  // The sprite at width x height as a new surface (for drawing into a label); nullptr when none.
  SDL_Surface* Surface(const std::string& name, int width, int height);
  // Drops rasters unused for a while, and the oldest when there are too many; opens the next
  // frame's budget of new rasters.
  void EndFrame(std::uint64_t frame);

  // Sprite names that were asked for and have no picture.
  const std::set<std::string>& missing() const { return missing_; }
  std::uint64_t made() const { return made_; }

 private:
  SDL_Surface* Rasterise(const Sheet& sheet, int width, int height, bool keepShape);
  void Keep(Raster& r, SDL_Surface* surface);
  static void Free(Raster& r);

  SDL_Renderer* renderer_;
  bool keepPixels_;
  std::unordered_map<std::string, std::optional<Sheet>> sheets_;
  struct KeyHash {
    std::size_t operator()(const RasterKey& k) const {
      return std::hash<const void*>()(k.sheet) ^ (static_cast<std::size_t>(k.width) * 73856093u) ^
             (static_cast<std::size_t>(k.height) * 19349663u);
    }
  };
  std::unordered_map<RasterKey, Raster, KeyHash> rasters_;
  std::set<std::string> missing_;
  std::size_t bytes_ = 0;
  std::uint64_t made_ = 0;
  int madeThisFrame_ = 0;
};

}  // namespace engine::render::sdl
