/*
 * Draws one textured triangle by hand into a surface's memory. AppendSpans lists the covered
 * pixels row by row, and each span then walks through the picture in fixed-point steps derived
 * from the corners' texture coordinates. Every texel is tinted and either skipped, written
 * straight or blended, depending on its alpha. The caller lends the span buffer, which is cleared
 * on each call so its memory can be reused.
 */
#include "engine/render/window/sdl_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::render::sdl {

namespace {
// Multiplies two 0..255 values as if 255 were one, without a division: 255 * 255 gives 65280 >> 8
// = 255, and anything times 0 gives 0.
inline Uint32 Mul(Uint32 x, Uint32 y) { return (x * y + 255) >> 8; }
}  // namespace

void BlitTriangle(SDL_Surface* canvas, const SDL_Surface* picture, const SDL_Vertex& a, const SDL_Vertex& b,
                  const SDL_Vertex& c, std::vector<Span>& scratch) {
  if (!canvas || !picture || canvas->format->BytesPerPixel != 4 || picture->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      picture->w <= 0 || picture->h <= 0)
    return;
  // The tint is taken from corner a alone; the colours of b and c are not read, so a gradient
  // across the triangle is not drawn.
  const SDL_Color tint = a.color;
  if (tint.a == 0) return;
  const float det = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    (c.position.x - a.position.x) * (b.position.y - a.position.y);
  // The determinant is twice the signed area and divides the slopes below. The negated test
  // refuses slivers and a NaN alike.
  if (!(std::fabs(det) > 1e-6f)) return;
  // Texel coordinates as planes over the screen.
  const float W = static_cast<float>(picture->w), H = static_cast<float>(picture->h);
  const float au = a.tex_coord.x * W, bu = b.tex_coord.x * W, cu = c.tex_coord.x * W;
  const float av = a.tex_coord.y * H, bv = b.tex_coord.y * H, cv = c.tex_coord.y * H;
  const float e1x = b.position.x - a.position.x, e1y = b.position.y - a.position.y;
  const float e2x = c.position.x - a.position.x, e2y = c.position.y - a.position.y;
  // Solves for the texel change per pixel right and down. With corners (0, 0), (10, 0), (0, 10)
  // and u of 0, 20, 0, det is 100, dudx is 2 and dudy is 0.
  const float dudx = ((bu - au) * e2y - (cu - au) * e1y) / det, dudy = ((cu - au) * e1x - (bu - au) * e2x) / det;
  const float dvdx = ((bv - av) * e2y - (cv - av) * e1y) / det, dvdy = ((cv - av) * e1x - (bv - av) * e2x) / det;

  scratch.clear();
  AppendSpans({a.position.x, a.position.y}, {b.position.x, b.position.y}, {c.position.x, c.position.y}, canvas->w,
              canvas->h, scratch);
  const SDL_PixelFormat* f = canvas->format;
  const Uint32 rs = f->Rshift, gs = f->Gshift, bs = f->Bshift;
  const Uint32 keep = ~(f->Rmask | f->Gmask | f->Bmask);  // alpha or padding bits stay as they are
  const int maxX = picture->w - 1, maxY = picture->h - 1;
  const auto* texels = static_cast<const Uint8*>(picture->pixels);
  auto* pixels = static_cast<Uint8*>(canvas->pixels);
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255;
  const Uint32 ta = tint.a;
  // Texel places in 16.16 fixed point, kept within the picture.
  constexpr float kOne = 65536.f;
  const auto limitU = static_cast<std::int64_t>(maxX) << 16, limitV = static_cast<std::int64_t>(maxY) << 16;
  const auto du = static_cast<std::int64_t>(dudx * kOne), dv = static_cast<std::int64_t>(dvdx * kOne);
  for (const Span& s : scratch) {
    // Sampled at the pixel's centre, relative to corner a, where u is au and v is av. Starting
    // afresh for each span keeps stepping errors from building up down the triangle.
    const float px = static_cast<float>(s.x) + 0.5f - a.position.x, py = static_cast<float>(s.y) + 0.5f - a.position.y;
    auto u = static_cast<std::int64_t>((au + dudx * px + dudy * py) * kOne);
    auto v = static_cast<std::int64_t>((av + dvdx * px + dvdy * py) * kOne);
    auto* row = reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(s.y) * canvas->pitch) + s.x;
    // u and v advance in the loop header, so the continue statements below still move to the next
    // texel.
    for (int i = 0; i < s.width; ++i, u += du, v += dv) {
      // Clamped before the shift, because rounding at an edge can put the place just outside the
      // picture.
      const auto tx = static_cast<int>(std::clamp<std::int64_t>(u, 0, limitU) >> 16);
      const auto ty = static_cast<int>(std::clamp<std::int64_t>(v, 0, limitV) >> 16);
      const Uint32 t = reinterpret_cast<const Uint32*>(texels + static_cast<std::ptrdiff_t>(ty) * picture->pitch)[tx];
      const Uint32 alpha = ta == 255 ? t >> 24 : Mul(t >> 24, ta);
      if (alpha == 0) continue;
      Uint32 sr = (t >> 16) & 255, sg = (t >> 8) & 255, sb = t & 255;
      if (!plain) {
        sr = Mul(sr, tint.r);
        sg = Mul(sg, tint.g);
        sb = Mul(sb, tint.b);
      }
      const Uint32 d = row[i];
      if (alpha == 255) {
        row[i] = (d & keep) | (sr << rs) | (sg << gs) | (sb << bs);
        continue;
      }
      const Uint32 inv = 255 - alpha;
      // The weights sum to 255, so white over white stays white: at alpha 128 the parts are 128
      // and 127.
      const Uint32 r = Mul(sr, alpha) + Mul((d >> rs) & 255, inv);
      const Uint32 g = Mul(sg, alpha) + Mul((d >> gs) & 255, inv);
      const Uint32 bl = Mul(sb, alpha) + Mul((d >> bs) & 255, inv);
      row[i] = (d & keep) | (std::min<Uint32>(r, 255) << rs) | (std::min<Uint32>(g, 255) << gs) | (std::min<Uint32>(bl, 255) << bs);
    }
  }
}

}  // namespace engine::render::sdl
