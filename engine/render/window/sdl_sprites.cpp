/*
 * Loads sprites by name and keeps them as textures, with SVGs rasterised once for each size they
 * are shown at. Find loads a name into a sheet and remembers failures too; Get turns a sheet into
 * a texture of the wanted size, and Surface makes a separate picture outside the cache. Get stamps
 * each raster it hands out with the frame number, and EndFrame uses those stamps to drop old ones.
 * EndFrame also resets the count of new rasters, so it has to run once every frame.
 */
#include "engine/render/window/sdl_sprites.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/console.h"

namespace engine::render::sdl {

std::uint64_t NextTextureSerial();  // sdl_text.cpp

namespace {
constexpr int kMaxPixels = 4096;  // per side
// Both limits are enforced in EndFrame, so a single frame may go past them for a while. PNG
// textures belong to their sheets and count towards neither.
constexpr std::size_t kMaxRasters = 768;
constexpr std::size_t kMaxBytes = 128u << 20;
constexpr std::uint64_t kUnusedFrames = 600;
// New rasters a frame may make; past that, a sprite whose size changes every frame (a scale
// tween) is drawn from the raster it had, scaled, until the next frame.
constexpr int kRastersPerFrame = 24;

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  // Asks for one byte more than allowed: getting it proves the file too long, while a file of
  // exactly `limit` bytes still passes.
  text.resize(limit + 1);
  in.read(text.data(), static_cast<std::streamsize>(limit + 1));
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got > limit) return std::nullopt;
  text.resize(got);
  return text;
}

// The colour of every pixel of the rectangle, when they are all one; RGBA32 surfaces only.
std::optional<SDL_Color> OneColour(const SDL_Surface* s, SDL_Rect r) {
  // The rectangle must lie within the surface; an empty one has no colour to give.
  if (r.w <= 0 || r.h <= 0 || s->format->format != SDL_PIXELFORMAT_RGBA32) return std::nullopt;
  const auto* base = static_cast<const Uint8*>(s->pixels);
  Uint32 first = 0;
  std::memcpy(&first, base + static_cast<std::ptrdiff_t>(r.y) * s->pitch + r.x * 4, 4);
  for (int y = r.y; y < r.y + r.h; ++y) {
    const Uint8* row = base + static_cast<std::ptrdiff_t>(y) * s->pitch + r.x * 4;
    for (int x = 0; x < r.w; ++x) {
      Uint32 p = 0;
      std::memcpy(&p, row + x * 4, 4);
      if (p != first) return std::nullopt;
    }
  }
  // RGBA32 names the order of bytes in memory, so they can be read as r, g, b, a on any machine.
  const Uint8* p = base + static_cast<std::ptrdiff_t>(r.y) * s->pitch + r.x * 4;
  return SDL_Color{p[0], p[1], p[2], p[3]};
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {}

// The renderer must still exist here, since SDL destroys a renderer's textures along with it.
SpriteCache::~SpriteCache() {
  for (auto& [key, r] : rasters_) Free(r);
  for (auto& [name, sheet] : sheets_)
    if (sheet) Free(sheet->png);
}

void SpriteCache::Free(Raster& r) {
  if (r.texture) SDL_DestroyTexture(r.texture);
  if (r.pixels) SDL_FreeSurface(r.pixels);
  r.texture = nullptr;
  r.pixels = nullptr;
}

// The copy is in ARGB8888, the one picture format BlitTriangle accepts. It is made only when there
// is a texture to go with it.
void SpriteCache::Keep(Raster& r, SDL_Surface* surface) {
  if (keepPixels_ && r.texture) r.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
}

SpriteCache::Sheet* SpriteCache::Find(const std::string& name) {
  // An empty entry means an earlier failure, so a missing sprite is searched for and reported
  // once, not every frame.
  if (auto it = sheets_.find(name); it != sheets_.end()) return it->second ? &*it->second : nullptr;
  std::optional<Sheet> sheet;
  const std::string file = SpriteFile(name);
  const std::string shown = name.substr(0, 64);
  if (file.empty()) {
    if (!IsPlainSpriteName(name))
      Console::Warning("Sprite name '" + shown + "' is not a plain asset name; drawn without a picture");
    else if (!IsRuntimeSpriteName(name))
      Console::Error("Sprite '" + shown + "' has no picture under assets/Sprites; drawn as a flat shape");
    // Run-time names get no message above but are still listed as missing.
    missing_.insert(shown);
  } else if (file.ends_with(".svg")) {
    auto text = ReadSmallFile(file, kMaxSvgBytes);
    auto layout = text ? ReadSvgLayout(*text) : std::nullopt;
    if (!layout) {
      Console::Error("Sprite '" + shown + "' is not an SVG of ours (a root with a viewBox, at most " +
                     std::to_string(kMaxSvgBytes / 1024) + " KB)");
      missing_.insert(shown);
    } else {
      sheet.emplace();
      sheet->svg = true;
      sheet->text = std::move(*text);
      sheet->layout = *layout;
    }
  } else if (SDL_Surface* surface = IMG_Load(file.c_str())) {
    if (surface->w <= kMaxPixels && surface->h <= kMaxPixels) {
      if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface)) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        sheet.emplace();
        sheet->png.texture = t;
        Keep(sheet->png, surface);
        sheet->png.serial = NextTextureSerial();
        sheet->png.width = surface->w;
        sheet->png.height = surface->h;
        sheet->layout.width = static_cast<float>(surface->w);
        sheet->layout.height = static_cast<float>(surface->h);
      }
    } else {
      Console::Warning("Sprite '" + shown + "' is larger than " + std::to_string(kMaxPixels) + " pixels a side");
    }
    SDL_FreeSurface(surface);
    if (!sheet) missing_.insert(shown);
  } else {
    Console::Warning("Sprite '" + shown + "' could not be read: " + IMG_GetError());
    missing_.insert(shown);
  }
  // Stored even when empty; that entry is what stops the next call from trying again.
  auto& slot = sheets_.emplace(name, std::move(sheet)).first->second;
  return slot ? &*slot : nullptr;
}

// SDL reads straight from `sized` without copying it, so the string has to live until the load is
// done. The loader does not close the stream, hence the explicit close. The caller owns the
// surface returned.
SDL_Surface* SpriteCache::Rasterise(const Sheet& sheet, int width, int height, bool keepShape) {
  const std::string sized = SizedSvg(sheet.text, width, height, keepShape);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  return surface;
}

const SpriteCache::Raster* SpriteCache::Get(Sheet& sheet, const std::string& name, int width, int height,
                                            std::uint64_t frame, const int* slicePixels) {
  // A PNG has a single texture at its own size, so the requested size and the frame make no
  // difference to it.
  if (!sheet.svg) return sheet.png.texture ? &sheet.png : nullptr;
  width = std::clamp(width, 1, kMaxPixels);
  height = std::clamp(height, 1, kMaxPixels);
  const bool keepShape = sheet.layout.fit == SvgLayout::Fit::Contain;
  // The sheet's address is part of the key, so a sheet must stay where it is for as long as
  // rasters made from it are kept.
  const RasterKey key{&sheet, width, height};
  auto it = rasters_.find(key);
  if (it == rasters_.end()) {
    // Once 24 rasters have been made in a frame, a further new size borrows the sheet's last
    // raster. A sheet without one still gets its raster made, so a sprite seen for the first time
    // is not held back.
    if (madeThisFrame_ >= kRastersPerFrame)
      if (auto last = rasters_.find(sheet.last); last != rasters_.end()) {
        // The borrowed raster is stamped as well, or EndFrame could drop it while it is still
        // being drawn.
        last->second.lastUsed = frame;
        return &last->second;
      }
    ++madeThisFrame_;
    Raster r;
    SDL_Surface* surface = Rasterise(sheet, width, height, keepShape);
    if (surface) {
      if (slicePixels) {
        // Borders are in pixels, in the order left, top, right, bottom. A 64 x 64 surface with 8
        // on each side leaves a 48 x 48 middle at (8, 8).
        const SDL_Rect middle{slicePixels[0], slicePixels[1], surface->w - slicePixels[0] - slicePixels[2],
                              surface->h - slicePixels[1] - slicePixels[3]};
        r.flatMiddle = OneColour(surface, middle);
      }
      r.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      Keep(r, surface);
      r.width = surface->w;
      r.height = surface->h;
      SDL_FreeSurface(surface);
    } else {
      Console::Error("Sprite '" + name.substr(0, 64) + "' could not be drawn: " + IMG_GetError());
    }
    if (r.texture) {
      SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
      r.serial = NextTextureSerial();
      // Four bytes a pixel for the texture and four more for a kept copy: 256 x 256 with both
      // counts as 512 KB.
      r.bytes = static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * (r.pixels ? 8 : 4);
      bytes_ += r.bytes;
      ++made_;
    }
    // A failed raster is stored without a texture, so the same size is not drawn and reported
    // again on every call while the entry lasts.
    it = rasters_.emplace(key, r).first;
  }
  it->second.lastUsed = frame;
  sheet.last = key;
  return it->second.texture ? &it->second : nullptr;
}

// Returns a new surface that the caller must free, or null. It bypasses the rasters and their
// limits.
SDL_Surface* SpriteCache::Surface(const std::string& name, int width, int height) {
  Sheet* sheet = Find(name);
  if (!sheet) return nullptr;
  width = std::clamp(width, 1, kMaxPixels);
  height = std::clamp(height, 1, kMaxPixels);
  if (!sheet->svg) {
    // The sheet holds a texture rather than the original surface, so the file is read again.
    const std::string file = SpriteFile(name);
    SDL_Surface* png = file.empty() ? nullptr : IMG_Load(file.c_str());
    if (!png) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
      // With blending off, the picture's alpha is copied instead of being mixed into the empty
      // target. The PNG is stretched to the requested size, whereas an SVG keeps its shape.
      SDL_SetSurfaceBlendMode(png, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(png, nullptr, out, nullptr);
    }
    SDL_FreeSurface(png);
    return out;
  }
  return Rasterise(*sheet, width, height, true);
}

void SpriteCache::EndFrame(std::uint64_t frame) {
  madeThisFrame_ = 0;
  // Returns the iterator after the erased entry so the loop can go on. Free clears the pointers
  // but leaves `bytes`, which is why it can be subtracted afterwards.
  auto drop = [&](auto it) {
    Free(it->second);
    bytes_ -= it->second.bytes;
    return rasters_.erase(it);
  };
  // A raster last used in frame 100 survives frame 700 and goes in frame 701.
  for (auto it = rasters_.begin(); it != rasters_.end();)
    it = it->second.lastUsed + kUnusedFrames < frame ? drop(it) : std::next(it);
  // Drops the least recently used raster until both limits hold, searching the whole map each
  // time.
  while (rasters_.size() > kMaxRasters || bytes_ > kMaxBytes) {
    auto oldest = rasters_.end();
    for (auto it = rasters_.begin(); it != rasters_.end(); ++it)
      if (it->second.lastUsed < frame && (oldest == rasters_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    // Rasters used in this frame are never chosen. If only those remain, the cache stays over its
    // limit instead of looping forever.
    if (oldest == rasters_.end()) break;
    drop(oldest);
  }
}

}  // namespace engine::render::sdl
