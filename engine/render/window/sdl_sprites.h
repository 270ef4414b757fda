#pragma once
// The window's sprite pictures: an SVG of ours is read once and rasterised by SDL2_image at each
// size it is drawn at, once per size (kept while used, the least recently used dropped first);
// a PNG is read once and drawn at its own size, scaled. A name without a file is reported once.
#include <SDL.h>

#include <cstdint>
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
    int width = 0;  // pixels
    int height = 0;
    // A sliced picture whose middle is one colour: drawn as a fill.
    std::optional<SDL_Color> flatMiddle;
    std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;
  };
  struct Sheet {
    bool svg = false;
    SvgLayout layout;   // for a PNG: its size, fitted
    std::string text;   // the SVG
    Raster png;         // the PNG's own texture
    std::string lastKey;  // the raster drawn most recently, used while the frame's budget is spent
  };

  explicit SpriteCache(SDL_Renderer* renderer);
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

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, std::optional<Sheet>> sheets_;
  std::unordered_map<std::string, Raster> rasters_;
  std::set<std::string> missing_;
  std::size_t bytes_ = 0;
  std::uint64_t made_ = 0;
  int madeThisFrame_ = 0;
};

}  // namespace engine::render::sdl
