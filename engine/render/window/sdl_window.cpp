#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <set>
#include <unordered_map>

#include "engine/core/console.h"
#include "engine/core/game_object.h"
#include "engine/core/text.h"
#include "engine/platform/assets.h"
#include "engine/render/back_button.h"
#include "engine/media/particle_system.h"
#include "engine/render/look.h"
#include "engine/render/particles.h"
#include "engine/render/shapes.h"
#include "engine/render/spans.h"
#include "engine/render/window/sdl_raster.h"
#include "engine/render/window/sdl_sprites.h"
#include "engine/render/window/sdl_text.h"
#include "engine/render/window/window.h"
#include "engine/render/world_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_system.h"

namespace engine::render {

using sdl::ToSdl;

namespace {
constexpr Vector2 kReference{1080, 1920};  // the portrait shape the game is laid out for
constexpr int kOffscreenWidth = 540, kOffscreenHeight = 960;
bool g_open = false;                    // one window at a time: SDL's video state is process-wide

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// One frame as drawing commands: runs of triangles that share a texture (none for flat colour),
// filled rectangles, runs of opaque flat triangles, which are filled as rows of pixels when drawn
// (rows are far cheaper than triangles for a CPU that draws), and copies of a texture's rectangle
// to a screen rectangle (pictures lying square on the screen). Comparing two frames compares the
// commands and corners, so an unchanged frame costs no rasterising.
struct Geometry {
  enum class Kind : std::uint8_t { Triangles, Fill, Flat, Copy };
  struct Command {
    Kind kind = Kind::Triangles;
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    const SDL_Surface* pixels = nullptr;  // the texture's pixels, when the CPU draws its triangles itself
    int first = 0;  // vertices of triangles or corners of flat ones
    int count = 0;
    SDL_Rect rect{};
    SDL_Rect source{};  // of a copy
    SDL_Color color{};

    bool operator==(const Command& o) const {
      return kind == o.kind && serial == o.serial && first == o.first && count == o.count &&
             SDL_RectEquals(&rect, &o.rect) && SDL_RectEquals(&source, &o.source) && SameColour(color, o.color);
    }
  };
  std::vector<SDL_Vertex> vertices;
  std::vector<SDL_FPoint> flats;
  std::vector<Command> commands;

  void Clear() {
    vertices.clear();
    flats.clear();
    commands.clear();
  }
  void Triangle(SDL_Texture* texture, std::uint64_t serial, const SDL_Surface* pixels, const SDL_Vertex& a,
                const SDL_Vertex& b, const SDL_Vertex& c) {
    if (commands.empty() || commands.back().kind != Kind::Triangles || commands.back().serial != serial) {
      Command run;
      run.texture = texture;
      run.serial = serial;
      run.pixels = pixels;
      run.first = static_cast<int>(vertices.size());
      commands.push_back(run);
    }
    vertices.insert(vertices.end(), {a, b, c});
    commands.back().count += 3;
  }
  // A triangle of one colour, corners in window pixels.
  void FlatTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color) {
    if (color.a == 0) return;
    if (color.a < 255) {
      Triangle(nullptr, 0, nullptr, {a, color, {0, 0}}, {b, color, {0, 0}}, {c, color, {0, 0}});
      return;
    }
    if (commands.empty() || commands.back().kind != Kind::Flat || !SameColour(commands.back().color, color)) {
      Command run;
      run.kind = Kind::Flat;
      run.color = color;
      run.first = static_cast<int>(flats.size());
      commands.push_back(run);
    }
    flats.insert(flats.end(), {a, b, c});
    commands.back().count += 3;
  }
  void Fill(SDL_Rect r, SDL_Color c) {
    if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
    Command f;
    f.kind = Kind::Fill;
    f.rect = r;
    f.color = c;
    commands.push_back(f);
  }
  // The texture's `source` rectangle drawn over `target` (window pixels), tinted.
  void Copy(SDL_Texture* texture, std::uint64_t serial, SDL_Rect source, SDL_Rect target, SDL_Color c) {
    if (!texture || target.w <= 0 || target.h <= 0 || source.w <= 0 || source.h <= 0 || c.a == 0) return;
    Command k;
    k.kind = Kind::Copy;
    k.texture = texture;
    k.serial = serial;
    k.source = source;
    k.rect = target;
    k.color = c;
    commands.push_back(k);
  }
  bool SameAs(const Geometry& o) const { return commands == o.commands && SameBytes(vertices, o.vertices) && SameBytes(flats, o.flats); }
  template <class T>
  static bool SameBytes(const std::vector<T>& x, const std::vector<T>& y) {
    return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0);
  }
  static bool SameColour(SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

struct Sprite {
  SDL_Texture* texture = nullptr;
  std::uint64_t serial = 0;
  const SDL_Surface* pixels = nullptr;
};
}  // namespace

struct Window::Impl {
  explicit Impl(World& w) : world(w) {}
  ~Impl() {
    DropTextures();
    fonts.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (canvas && ownCanvas) SDL_FreeSurface(canvas);
    if (window) SDL_DestroyWindow(window);
    if (ttf) TTF_Quit();
    if (image) IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    g_open = false;
  }

  // Textures belong to the renderer that made them.
  void DropTextures() {
    texts.reset();
    if (sprites) {
      missingBefore.insert(sprites->missing().begin(), sprites->missing().end());
      spritesMadeBefore += sprites->made();
    }
    sprites.reset();
  }
  // On a CPU's canvas the caches keep their pixels: the presenter draws textured triangles itself.
  void MakeCaches() {
    texts = std::make_unique<sdl::TextCache>(renderer, *fonts, canvas != nullptr);
    sprites = std::make_unique<sdl::SpriteCache>(renderer, canvas != nullptr);
    texts->pictures = [this](const std::string& sprite, int side) { return sprites->Surface(sprite, side, side); };
  }

  // Without a graphics card the frame is drawn on a surface of our own, the window's size, and
  // copied to the window once: opaque fills are written straight into its memory, where SDL's own
  // fills stream past the cache and cost more than everything else when shapes overlap. On a new
  // size the canvas, its renderer and their textures are made again; when that fails the old ones
  // stay (the picture is cut or padded until the next size).
  // The canvas is the window's own surface when that has four bytes a pixel (nothing to copy at
  // the end); SDL replaces that surface on a new size, so the canvas is made again then.
  bool MakeCanvas(bool allowDirect = true) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return false;
    // (SDL may give the new surface the old one's address.)
    if (canvas && canvasWidth == target->w && canvasHeight == target->h && (ownCanvas || canvas == target)) return true;
    const bool direct = allowDirect && target->format->BytesPerPixel == 4;
    SDL_Surface* made = direct ? target : SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* drawer = made ? SDL_CreateSoftwareRenderer(made) : nullptr;
    if (!drawer) {
      if (made && !direct) SDL_FreeSurface(made);
      if (direct) return MakeCanvas(false);
      Console::Error(std::string("No canvas could be made for the window: ") + SDL_GetError());
      // An old canvas on the window's replaced surface cannot be drawn on any more.
      if (canvas && !ownCanvas) Unbind();
      return false;
    }
    if (!direct) SDL_SetSurfaceBlendMode(made, SDL_BLENDMODE_NONE);  // copied as it is, alpha or not
    SDL_SetRenderDrawBlendMode(drawer, SDL_BLENDMODE_BLEND);
    Unbind();
    canvas = made;
    ownCanvas = !direct;
    canvasWidth = made->w;
    canvasHeight = made->h;
    renderer = drawer;
    MakeCaches();
    return true;
  }
  void Unbind() {
    DropTextures();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (canvas && ownCanvas) SDL_FreeSurface(canvas);
    renderer = nullptr;
    canvas = nullptr;
  }

  // The spans (within the canvas) written in one opaque colour.
  void FillSpans(SDL_Color c) {
    const Uint32 pixel = SDL_MapRGBA(canvas->format, c.r, c.g, c.b, 255);
    auto* base = static_cast<Uint8*>(canvas->pixels);
    for (const Span& sp : spans)
      std::fill_n(reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(sp.y) * canvas->pitch) + sp.x, sp.width, pixel);
  }

  // An opaque rectangle written into the canvas, cut to it.
  void FillCanvas(SDL_Rect r, SDL_Color c) {
    const SDL_Rect whole{0, 0, canvas->w, canvas->h};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &whole, &cut)) return;
    const Uint32 pixel = SDL_MapRGBA(canvas->format, c.r, c.g, c.b, 255);
    auto* base = static_cast<Uint8*>(canvas->pixels);
    for (int y = cut.y; y < cut.y + cut.h; ++y)
      std::fill_n(reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * canvas->pitch) + cut.x, cut.w, pixel);
  }

  void UpdateSize() {
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
    if (canvas) MakeCanvas();
    if (SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight) != 0) {
      pixelWidth = pointWidth;
      pixelHeight = pointHeight;
    }
    ui::ScreenInfo s = ExtensionOf<ui::UiSystem>(world).screen();
    s.width = std::max(pixelWidth, 1);
    s.height = std::max(pixelHeight, 1);
    s.orientation = s.height >= s.width ? ui::ScreenOrientation::Portrait : ui::ScreenOrientation::LandscapeLeft;
    ExtensionOf<ui::UiSystem>(world).SetScreen(s);
    mustDraw = true;
  }

  Vector2 ToScreen(int x, int y) const {
    float sx = pointWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pointWidth) : 1.f;
    float sy = pointHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(pointHeight) : 1.f;
    return {static_cast<float>(x) * sx, static_cast<float>(pixelHeight) - static_cast<float>(y) * sy};
  }

  SDL_FPoint ToWindow(Vector2 screenPoint) const { return {screenPoint.x, static_cast<float>(pixelHeight) - screenPoint.y}; }
  SDL_Vertex Vertex(Vector2 screenPoint, SDL_Color c, Vector2 uv = {}) const { return {ToWindow(screenPoint), c, {uv.x, uv.y}}; }

  // Pixels per UI unit along the rectangle's width as it stands now (tweens included).
  static float UnitsToPixels(const ui::RectTransform& rt, float widthPx) {
    float w = rt.rect().width;
    return w > 1e-4f ? widthPx / w : 1.f;
  }

  void AddFan(const Fan& fan, const std::array<Vector3, 4>& corners, SDL_Color c, const Sprite* sprite) {
    Vector2 o = corners[0].xy(), ex = corners[3].xy() - o, ey = corners[1].xy() - o;
    auto vertex = [&](Vector2 p) { return Vertex(o + ex * p.x + ey * p.y, c, {p.x, 1 - p.y}); };
    SDL_Texture* tex = sprite ? sprite->texture : nullptr;
    std::uint64_t serial = sprite ? sprite->serial : 0;
    const SDL_Surface* pixels = sprite ? sprite->pixels : nullptr;
    if (!tex) {
      auto at = [&](Vector2 p) { return ToWindow(o + ex * p.x + ey * p.y); };
      fan.ForEachTriangle([&](Vector2 a, Vector2 b, Vector2 d) {
        frame.FlatTriangle(at(a), at(b), at(d), c);
      });
      return;
    }
    fan.ForEachTriangle([&](Vector2 a, Vector2 b, Vector2 d) { frame.Triangle(tex, serial, pixels, vertex(a), vertex(b), vertex(d)); });
  }

  void AddImage(const ui::Image& img, float alpha) {
    auto* rt = img.rectTransform();
    if (!rt) return;
    auto corners = rt->GetWorldCorners();
    float w = (corners[3] - corners[0]).magnitude(), h = (corners[1] - corners[0]).magnitude();
    if (w < 0.25f || h < 0.25f) return;
    if (img.hasSprite())
      if (sdl::SpriteCache::Sheet* sheet = sprites->Find(img.sprite)) {
        Color color = img.color;
        color.a *= alpha;
        if (color.a <= 1.f / 512.f) return;
        const bool filled = img.type == ui::Image::Type::Filled && img.fillAmount() < 1;
        if (filled || !AddSquarePicture(*sheet, img.sprite, corners, UnitsToPixels(*rt, w), ToSdl(color))) {
          const Fan fan = filled ? FilledShape(ShapeOutline(Shape::Rect, w, h, 0), img.fillMethod, img.fillOrigin,
                                               img.fillClockwise, img.fillAmount())
                                 : WholeShape(ShapeOutline(Shape::Rect, w, h, 0));
          AddTurnedPicture(*sheet, img.sprite, fan, corners, w, h, ToSdl(color));
        }
        return;
      }
    // No sprite, or one without a picture (reported): the look's flat shapes.
    look::Style style = look::StyleOf(img);
    Color color = style.color;
    color.a *= alpha;
    if (color.a <= 1.f / 512.f) return;
    const float radius = style.cornerRadius * UnitsToPixels(*rt, w);
    if (!AddSquareImage(img, style.shape, corners, radius, ToSdl(color))) {
      auto outline = ShapeOutline(style.shape, w, h, radius);
      Fan fan = img.type == ui::Image::Type::Filled
                    ? FilledShape(outline, img.fillMethod, img.fillOrigin, img.fillClockwise, img.fillAmount())
                    : WholeShape(outline);
      AddFan(fan, corners, ToSdl(color), nullptr);
    }
    if (style.kind == look::Kind::SwitchOn || style.kind == look::Kind::SwitchOff)
      AddKnob(corners, w, h, style.kind == look::Kind::SwitchOn, color.a);
  }

  // A picture on a rectangle that lies square on the screen, as copies of its rasters: sliced in
  // nine (the middle a fill when it is one colour), stretched, or fitted with its shape kept.
  // `pxPerUnit` is the rectangle's pixels per UI unit. False (nothing added) for a turned rectangle.
  bool AddSquarePicture(sdl::SpriteCache::Sheet& sheet, const std::string& name, const std::array<Vector3, 4>& corners,
                        float pxPerUnit, SDL_Color tint) {
    Vector2 ll = corners[0].xy(), ul = corners[1].xy(), lr = corners[3].xy();
    if (std::fabs(ll.x - ul.x) > 0.01f || std::fabs(ll.y - lr.y) > 0.01f || lr.x <= ll.x || ul.y <= ll.y) return false;
    const float screenTop = static_cast<float>(pixelHeight);
    const int x0 = static_cast<int>(std::lround(ll.x)), x1 = static_cast<int>(std::lround(lr.x));
    const int y0 = static_cast<int>(std::lround(screenTop - ul.y)), y1 = static_cast<int>(std::lround(screenTop - ll.y));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return true;
    const SvgLayout& layout = sheet.layout;
    const SvgLayout::Fit fit = sheet.svg ? layout.fit : SvgLayout::Fit::Contain;
    if (fit == SvgLayout::Fit::Stretch) {
      if (const auto* r = sprites->Get(sheet, name, w, h, frameNumber))
        frame.Copy(r->texture, r->serial, {0, 0, r->width, r->height}, {x0, y0, w, h}, tint);
      return true;
    }
    if (fit == SvgLayout::Fit::Contain) {
      const float s = std::min(static_cast<float>(w) / layout.width, static_cast<float>(h) / layout.height);
      const int fw = std::max(1, static_cast<int>(std::lround(layout.width * s)));
      const int fh = std::max(1, static_cast<int>(std::lround(layout.height * s)));
      if (const auto* r = sprites->Get(sheet, name, fw, fh, frameNumber))
        frame.Copy(r->texture, r->serial, {0, 0, r->width, r->height}, {x0 + (w - fw) / 2, y0 + (h - fh) / 2, fw, fh},
                   tint);
      return true;
    }
    // Sliced: the raster is the whole picture at the rectangle's pixels per unit (in steps of a
    // 32nd, so a slow scale makes few rasters); its borders keep their pixels, shrunk in
    // proportion when the rectangle is smaller than they are.
    const float k = std::max(1.f / 32.f, std::round(pxPerUnit * 32.f) / 32.f);
    const int rw = std::max(3, static_cast<int>(std::lround(layout.width * k)));
    const int rh = std::max(3, static_cast<int>(std::lround(layout.height * k)));
    int b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<int>(std::lround(layout.slice[static_cast<std::size_t>(i)] * k));
    b[0] = std::min(b[0], rw - 1 - b[2]);
    b[1] = std::min(b[1], rh - 1 - b[3]);
    const auto* r = sprites->Get(sheet, name, rw, rh, frameNumber, b);
    if (!r) return true;
    if (r->width != rw || r->height != rh)  // another size's raster, while this frame's budget is spent
      for (int i = 0; i < 4; ++i) b[i] = b[i] * (i % 2 == 0 ? r->width : r->height) / (i % 2 == 0 ? rw : rh);
    const float fx = b[0] + b[2] > w ? static_cast<float>(w) / static_cast<float>(b[0] + b[2]) : 1.f;
    const float fy = b[1] + b[3] > h ? static_cast<float>(h) / static_cast<float>(b[1] + b[3]) : 1.f;
    auto shrink = [](int v, float f) { return static_cast<int>(std::lround(static_cast<float>(v) * f)); };
    const int src[2][4] = {{0, b[0], r->width - b[2], r->width}, {0, b[1], r->height - b[3], r->height}};
    const int dst[2][4] = {{x0, x0 + shrink(b[0], fx), x1 - shrink(b[2], fx), x1},
                           {y0, y0 + shrink(b[1], fy), y1 - shrink(b[3], fy), y1}};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        const SDL_Rect from{src[0][col], src[1][row], src[0][col + 1] - src[0][col], src[1][row + 1] - src[1][row]};
        const SDL_Rect to{dst[0][col], dst[1][row], dst[0][col + 1] - dst[0][col], dst[1][row + 1] - dst[1][row]};
        if (row == 1 && col == 1 && r->flatMiddle) {
          const SDL_Color m = *r->flatMiddle;
          auto mul = [](Uint8 a, Uint8 t) { return static_cast<Uint8>((a * t + 127) / 255); };
          frame.Fill(to, {mul(m.r, tint.r), mul(m.g, tint.g), mul(m.b, tint.b), mul(m.a, tint.a)});
          continue;
        }
        frame.Copy(r->texture, r->serial, from, to, tint);
      }
    return true;
  }

  // A picture on any rectangle, or on the part of it a fill shows: its raster at the rectangle's
  // size drawn on the shape's triangles.
  void AddTurnedPicture(sdl::SpriteCache::Sheet& sheet, const std::string& name, const Fan& fan,
                        const std::array<Vector3, 4>& corners, float w, float h, SDL_Color tint) {
    const int pw = std::max(1, static_cast<int>(std::lround(w))), ph = std::max(1, static_cast<int>(std::lround(h)));
    const auto* r = sprites->Get(sheet, name, pw, ph, frameNumber);
    if (!r) return;
    Sprite texture{r->texture, r->serial, r->pixels};
    AddFan(fan, corners, tint, &texture);
  }

  // An untextured image whose rectangle lies square on the screen: whole-pixel fills, and small
  // fans for rounded corners. False (nothing added) for any other image.
  bool AddSquareImage(const ui::Image& img, Shape shape, const std::array<Vector3, 4>& corners, float radius,
                      SDL_Color c) {
    if (shape != Shape::Rect && shape != Shape::Rounded && shape != Shape::Pill) return false;
    Vector2 ll = corners[0].xy(), ul = corners[1].xy(), lr = corners[3].xy();
    if (std::fabs(ll.x - ul.x) > 0.01f || std::fabs(ll.y - lr.y) > 0.01f || lr.x <= ll.x || ul.y <= ll.y) return false;
    float left = ll.x, right = lr.x, bottom = ll.y, top = ul.y;
    if (img.type == ui::Image::Type::Filled && img.fillAmount() < 1) {
      if (shape != Shape::Rect || img.fillMethod == ui::Image::FillMethod::Radial360) return false;
      const float a = img.fillAmount();
      const bool fromFar = img.fillOrigin == 1;  // right, or top
      if (img.fillMethod == ui::Image::FillMethod::Horizontal) {
        if (fromFar)
          left = right - (right - left) * a;
        else
          right = left + (right - left) * a;
      } else {
        if (fromFar)
          bottom = top - (top - bottom) * a;
        else
          top = bottom + (top - bottom) * a;
      }
    }
    const float screenTop = static_cast<float>(pixelHeight);
    const int x0 = static_cast<int>(std::lround(left)), x1 = static_cast<int>(std::lround(right));
    const int y0 = static_cast<int>(std::lround(screenTop - top)), y1 = static_cast<int>(std::lround(screenTop - bottom));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return true;
    int r = shape == Shape::Rect ? 0
            : shape == Shape::Pill ? std::min(w, h) / 2
                                   : static_cast<int>(std::lround(std::min(radius, static_cast<float>(std::min(w, h)) / 2)));
    if (r < 1) {
      frame.Fill({x0, y0, w, h}, c);
      return true;
    }
    frame.Fill({x0 + r, y0, w - 2 * r, h}, c);
    frame.Fill({x0, y0 + r, r, h - 2 * r}, c);
    frame.Fill({x1 - r, y0 + r, r, h - 2 * r}, c);
    const int steps = std::clamp(r / 2, 4, 16);
    const float fr = static_cast<float>(r);
    struct Corner {
      float x, y, from;  // the arc's centre (window pixels) and its first angle (y up)
    };
    const Corner arcs[] = {{static_cast<float>(x1 - r), static_cast<float>(y0 + r), 0},
                           {static_cast<float>(x0 + r), static_cast<float>(y0 + r), Mathf::PI / 2},
                           {static_cast<float>(x0 + r), static_cast<float>(y1 - r), Mathf::PI},
                           {static_cast<float>(x1 - r), static_cast<float>(y1 - r), Mathf::PI * 1.5f}};
    for (const Corner& k : arcs) {
      auto at = [&](int i) {
        float a = k.from + Mathf::PI / 2 * static_cast<float>(i) / static_cast<float>(steps);
        return SDL_FPoint{k.x + fr * std::cos(a), k.y - fr * std::sin(a)};
      };
      for (int i = 0; i < steps; ++i) frame.FlatTriangle({k.x, k.y}, at(i), at(i + 1), c);
    }
    return true;
  }

  // A switch's knob: a light disc in the end of the pill its state points to.
  void AddKnob(const std::array<Vector3, 4>& corners, float w, float h, bool on, float alpha) {
    float d = 0.8f * std::min(w, h), du = d / w, dv = d / h;
    float end = 0.5f * std::min(w, h) / w;
    Vector2 c{on ? 1 - end : end, 0.5f};
    Fan knob = WholeShape(ShapeOutline(Shape::Circle, d, d, 0));
    for (Vector2& p : knob.rim) p = {c.x + (p.x - 0.5f) * du, c.y + (p.y - 0.5f) * dv};
    AddFan(knob, corners, ToSdl({0.96f, 0.97f, 0.98f, alpha}), nullptr);
  }

  // A graphic's colour with the alpha of its groups, when it shows at all.
  static std::optional<Color> Visible(const ui::Graphic& g, float alpha) {
    Color c = g.color;
    c.a *= alpha;
    if (c.a <= 1.f / 512.f || !g.rectTransform()) return std::nullopt;
    return c;
  }

  void AddRawImage(const ui::RawImage& raw, float alpha) {
    auto color = Visible(raw, alpha);
    if (!color) return;
    auto* rt = raw.rectTransform();
    const auto corners = rt->GetWorldCorners();
    sdl::SpriteCache::Sheet* sheet = raw.texture.empty() ? nullptr : sprites->Find(raw.texture);
    if (!sheet) {
      AddFan(WholeShape(ShapeOutline(Shape::Rect, 1, 1, 0)), corners, ToSdl(*color), nullptr);
      return;
    }
    const float w = (corners[3] - corners[0]).magnitude(), h = (corners[1] - corners[0]).magnitude();
    if (!AddSquarePicture(*sheet, raw.texture, corners, UnitsToPixels(*rt, w), ToSdl(*color)))
      AddTurnedPicture(*sheet, raw.texture, WholeShape(ShapeOutline(Shape::Rect, 1, 1, 0)), corners, w, h, ToSdl(*color));
  }

  // The label's texture as drawn: at its canvas's scale, wrapped at its rectangle's width.
  const sdl::TextCache::Entry* TextEntry(const ui::Text& text, float& scale) {
    ui::Canvas* uiCanvas = text.canvas();
    scale = uiCanvas ? uiCanvas->scaleFactor() : 1.f;
    const Rect r = text.rectTransform()->rect();
    int wrap = text.horizontalOverflow == ui::HorizontalWrapMode::Wrap && r.width > 0
                   ? std::max(1, static_cast<int>(std::floor(r.width * scale + 0.5f)))
                   : 0;
    return texts ? texts->Get(text, scale, wrap, frameNumber) : nullptr;
  }

  void AddText(const ui::Text& text, float alpha) {
    auto visible = Visible(text, alpha);
    if (!visible) return;
    const Color color = *visible;
    auto* rt = text.rectTransform();
    float scale = 1;
    const sdl::TextCache::Entry* e = TextEntry(text, scale);
    if (!e) return;
    const Rect r = rt->rect();
    // The block in the rectangle's own units, placed by the alignment; the transform takes it to
    // the screen, so a scaled or moved label moves its texture without a new one.
    float bw = static_cast<float>(e->width) / scale, bh = static_cast<float>(e->height) / scale;
    const Vector2 align = sdl::AlignmentShares(text.alignment);
    float left = r.xMin() + (r.width - bw) * align.x;
    float top = r.yMax() - (r.height - bh) * align.y;
    std::array<Vector3, 4> corners{rt->TransformPoint({left, top - bh, 0}), rt->TransformPoint({left, top, 0}),
                                   rt->TransformPoint({left + bw, top, 0}), rt->TransformPoint({left + bw, top - bh, 0})};
    SDL_Color tint = e->ownColours ? ToSdl({1, 1, 1, color.a}) : ToSdl(color);
    if (AddSquareCopy(e->texture, e->serial, e->width, e->height, corners, tint)) return;
    Sprite texture{e->texture, e->serial, e->pixels};
    AddFan(WholeShape(ShapeOutline(Shape::Rect, 1, 1, 0)), corners, tint, &texture);
  }

  // A whole texture over corners that lie square on the screen, as a copy (its own size when
  // that is within a pixel, so a label stays sharp); false for turned corners.
  bool AddSquareCopy(SDL_Texture* texture, std::uint64_t serial, int tw, int th, const std::array<Vector3, 4>& corners,
                     SDL_Color tint) {
    Vector2 ll = corners[0].xy(), ul = corners[1].xy(), lr = corners[3].xy();
    if (std::fabs(ll.x - ul.x) > 0.01f || std::fabs(ll.y - lr.y) > 0.01f || lr.x <= ll.x || ul.y <= ll.y) return false;
    const float screenTop = static_cast<float>(pixelHeight);
    SDL_Rect to{static_cast<int>(std::lround(ll.x)), static_cast<int>(std::lround(screenTop - ul.y)),
                static_cast<int>(std::lround(lr.x - ll.x)), static_cast<int>(std::lround(ul.y - ll.y))};
    if (std::abs(to.w - tw) <= 1 && std::abs(to.h - th) <= 1) {
      to.w = tw;
      to.h = th;
    }
    frame.Copy(texture, serial, {0, 0, tw, th}, to, tint);
    return true;
  }

  // A picture's raster side for `pixels` on the screen: a few sizes, so that a picture moving in
  // depth makes few rasters.
  static int PictureBucket(float pixels) {
    static constexpr int kSizes[] = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};
    for (int s : kSizes)
      if (pixels <= static_cast<float>(s) * 1.1f) return s;
    return 256;
  }

  // A textured triangle of the world: a letter or a particle's sprite.
  void AddWorldPicture(const ScreenTriangle& t) {
    const WorldPicture* picture = ExtensionOf<WorldPictures>(world).Find(t.picture);
    if (!picture) return;
    const float w = std::max({t.a.x, t.b.x, t.c.x}) - std::min({t.a.x, t.b.x, t.c.x});
    const float h = std::max({t.a.y, t.b.y, t.c.y}) - std::min({t.a.y, t.b.y, t.c.y});
    if (w < 0.5f && h < 0.5f) return;
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    const SDL_Surface* pixels = nullptr;
    if (picture->kind == WorldPicture::Kind::Text) {
      const float aspect = TextAspect(picture->name);
      const int ph = PictureBucket(std::max(h, w / aspect));
      const auto* e = texts->Fitted(picture->name, std::max(1, static_cast<int>(std::lround(static_cast<float>(ph) * aspect))),
                                    ph, frameNumber);
      if (!e) return;
      texture = e->texture;
      serial = e->serial;
      pixels = e->pixels;
    } else {
      sdl::SpriteCache::Sheet* sheet = sprites->Find(picture->name);
      const int side = PictureBucket(std::max(w, h));
      const auto* r = sheet ? sprites->Get(*sheet, picture->name, side, side, frameNumber) : nullptr;
      if (!r) return;
      texture = r->texture;
      serial = r->serial;
      pixels = r->pixels;
    }
    const SDL_Color c = ToSdl(t.color);
    frame.Triangle(texture, serial, pixels, Vertex(t.a, c, t.uv[0]), Vertex(t.b, c, t.uv[1]), Vertex(t.c, c, t.uv[2]));
  }

  // A canvas's particles: each its sprite on a square around its place (UI world points are pixels).
  void AddUiParticles(const UiParticles& graphic, float alpha) {
    const ParticleSystem* ps = graphic.system();
    if (!ps || ps->particles().empty() || ps->sprite.empty()) return;
    sdl::SpriteCache::Sheet* sheet = sprites->Find(ps->sprite);
    if (!sheet) return;
    for (const ParticleSystem::Particle& p : ps->particles()) {
      Color c = ps->ColorOf(p);
      c = {c.r * graphic.color.r, c.g * graphic.color.g, c.b * graphic.color.b, c.a * graphic.color.a * alpha};
      const float size = ps->SizeOf(p);
      if (c.a <= 1.f / 256.f || size < 0.5f) continue;
      const int side = PictureBucket(size);
      const auto* r = sprites->Get(*sheet, ps->sprite, side, side, frameNumber);
      if (!r) continue;
      const float a = p.rotation * Mathf::Deg2Rad, half = size * 0.5f;
      const Vector2 centre = p.position.xy();
      const SDL_Color tint = ToSdl(c);
      if (p.rotation == 0) {  // upright: a copy, far cheaper than two triangles for a CPU
        const int px = static_cast<int>(std::lround(size));
        frame.Copy(r->texture, r->serial, {0, 0, r->width, r->height},
                   {static_cast<int>(std::lround(centre.x - half)),
                    static_cast<int>(std::lround(static_cast<float>(pixelHeight) - centre.y - half)), px, px},
                   tint);
        continue;
      }
      const Vector2 right{std::cos(a) * half, std::sin(a) * half}, up{-std::sin(a) * half, std::cos(a) * half};
      const SDL_Vertex bl = Vertex(centre - right - up, tint, {0, 1}), tl = Vertex(centre - right + up, tint, {0, 0});
      const SDL_Vertex tr = Vertex(centre + right + up, tint, {1, 0}), br = Vertex(centre + right - up, tint, {1, 1});
      frame.Triangle(r->texture, r->serial, r->pixels, bl, tl, tr);
      frame.Triangle(r->texture, r->serial, r->pixels, bl, tr, br);
    }
  }

  void Build() {
    frame.Clear();
    const Vector2 screen{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    for (const ScreenTriangle& t : CollectWorld(world, screen)) {
      if (t.picture != 0)
        AddWorldPicture(t);
      else
        frame.FlatTriangle(ToWindow(t.a), ToWindow(t.b), ToWindow(t.c), ToSdl(t.color));
    }
    for (ui::Graphic* g : ExtensionOf<ui::UiSystem>(world).DrawOrder()) {
      if (!g->isActiveAndEnabled()) continue;
      float alpha = ui::CanvasGroup::EffectiveAlpha(g->transform());
      if (alpha <= 0) continue;
      if (auto* img = dynamic_cast<ui::Image*>(g))
        AddImage(*img, alpha);
      else if (auto* text = dynamic_cast<ui::Text*>(g))
        AddText(*text, alpha);
      else if (auto* raw = dynamic_cast<ui::RawImage*>(g))
        AddRawImage(*raw, alpha);
      else if (auto* particles = dynamic_cast<UiParticles*>(g))
        AddUiParticles(*particles, alpha);
    }
  }

  void Submit() {
    // Full-screen fills at the bottom (backgrounds, dimmers) are folded into the clearing colour.
    float bg[3] = {look::kBackground.r * 255.f, look::kBackground.g * 255.f, look::kBackground.b * 255.f};
    std::size_t first = 0;
    for (; first < frame.commands.size(); ++first) {
      const auto& c = frame.commands[first];
      if (c.kind != Geometry::Kind::Fill || c.rect.x > 0 || c.rect.y > 0 || c.rect.x + c.rect.w < pixelWidth || c.rect.y + c.rect.h < pixelHeight)
        break;
      float a = static_cast<float>(c.color.a) / 255.f;
      const Uint8 rgb[3] = {c.color.r, c.color.g, c.color.b};
      for (int k = 0; k < 3; ++k) bg[k] = static_cast<float>(rgb[k]) * a + bg[k] * (1 - a);
    }
    auto u8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 255.f))); };
    const SDL_Color clear{u8(bg[0]), u8(bg[1]), u8(bg[2]), 255};
    if (canvas)
      SubmitToCanvas(first, clear);
    else
      SubmitToCard(first, clear);
  }

  // The CPU's way: opaque fills and flat triangles (as rows of pixels) are written into the
  // canvas; blended fills and textured triangles are SDL's, drawn before the next direct write.
  void SubmitToCanvas(std::size_t first, SDL_Color clear) {
    bool queued = false;
    auto direct = [&] {
      if (queued) SDL_RenderFlush(renderer);
      queued = false;
    };
    FillCanvas({0, 0, canvas->w, canvas->h}, clear);
    for (std::size_t i = first; i < frame.commands.size(); ++i) {
      const auto& c = frame.commands[i];
      switch (c.kind) {
        case Geometry::Kind::Fill:
          if (c.color.a == 255) {
            direct();
            FillCanvas(c.rect, c.color);
          } else {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(renderer, &c.rect);
            queued = true;
          }
          break;
        case Geometry::Kind::Flat:
          direct();
          spans.clear();
          for (int k = c.first; k + 2 < c.first + c.count; k += 3) {
            const SDL_FPoint* p = &frame.flats[static_cast<std::size_t>(k)];
            AppendSpans({p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, canvas->w, canvas->h, spans);
          }
          FillSpans(c.color);
          break;
        case Geometry::Kind::Triangles:
          if (c.pixels) {  // ours: the CPU's own triangles
            direct();
            for (int k = c.first; k + 2 < c.first + c.count; k += 3) {
              const SDL_Vertex* v = frame.vertices.data() + k;
              sdl::BlitTriangle(canvas, c.pixels, v[0], v[1], v[2], spans);
            }
            break;
          }
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
          SDL_RenderGeometry(renderer, c.texture, frame.vertices.data() + c.first, c.count, nullptr, 0);
          queued = true;
          break;
        case Geometry::Kind::Copy:
          SubmitCopy(c);
          queued = true;
          break;
      }
    }
  }

  void SubmitCopy(const Geometry::Command& c) {
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_RenderCopy(renderer, c.texture, &c.source, &c.rect);
  }

  // A graphics card draws every command as triangles or rectangles.
  void SubmitToCard(std::size_t first, SDL_Color clear) {
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    for (std::size_t i = first; i < frame.commands.size(); ++i) {
      const auto& c = frame.commands[i];
      if (c.kind == Geometry::Kind::Triangles) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, c.texture, frame.vertices.data() + c.first, c.count, nullptr, 0);
        continue;
      }
      if (c.kind == Geometry::Kind::Copy) {
        SubmitCopy(c);
        continue;
      }
      SDL_SetRenderDrawBlendMode(renderer, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      if (c.kind == Geometry::Kind::Fill) {
        SDL_RenderFillRect(renderer, &c.rect);
        continue;
      }
      flatVertices.clear();
      for (int k = c.first; k < c.first + c.count; ++k)
        flatVertices.push_back({frame.flats[static_cast<std::size_t>(k)], c.color, {0, 0}});
      SDL_RenderGeometry(renderer, nullptr, flatVertices.data(), static_cast<int>(flatVertices.size()), nullptr, 0);
    }
  }

  // Builds the frame; draws it when it differs from the last one drawn (or when forced).
  bool Render(bool force, Picture* capture) {
    if (!renderer) return false;  // the canvas was lost with the window's surface
    ++frameNumber;
    Build();
    texts->EndFrame(frameNumber);
    sprites->EndFrame(frameNumber);
    stats.textTexturesMade = texts->made();
    stats.spriteRastersMade = spritesMadeBefore + sprites->made();
    bool same = !mustDraw && frame.SameAs(last);
    if (same && !force && !capture) {
      ++stats.framesSkipped;
      return false;
    }
    Submit();
    if (capture) {
      capture->width = pixelWidth;
      capture->height = pixelHeight;
      capture->rgba.assign(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) * 4, 0);
      if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, capture->rgba.data(), pixelWidth * 4) != 0) {
        Console::Error(std::string("The frame could not be read back: ") + SDL_GetError());
        *capture = {};
      }
    }
    SDL_RenderPresent(renderer);
    if (canvas) {
      SDL_Surface* target = ownCanvas ? SDL_GetWindowSurface(window) : canvas;
      if (target && (!ownCanvas || SDL_BlitSurface(canvas, nullptr, target, nullptr) == 0)) SDL_UpdateWindowSurface(window);
    }
    std::swap(frame, last);
    mustDraw = false;
    ++stats.framesDrawn;
    return true;
  }

  World& world;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* canvas = nullptr;  // drawn on by the CPU; nullptr with a graphics card
  bool ownCanvas = false;         // a surface of ours, copied to the window's after each frame
  int canvasWidth = 0, canvasHeight = 0;
  bool ttf = false;
  bool image = false;
  std::unique_ptr<sdl::Fonts> fonts;
  std::unique_ptr<sdl::TextCache> texts;
  std::unique_ptr<sdl::SpriteCache> sprites;
  std::set<std::string> missingBefore;  // reported by caches of an earlier canvas
  std::uint64_t spritesMadeBefore = 0;
  Geometry frame, last;
  std::vector<Span> spans;  // drawing scratch
  std::vector<SDL_Vertex> flatVertices;
  bool mustDraw = true;  // the window's picture was lost or resized
  bool closed = false;
  std::uint64_t frameNumber = 0;
  int pointWidth = 0, pointHeight = 0;  // window coordinates (mouse)
  int pixelWidth = 0, pixelHeight = 0;  // drawing pixels (the UI's screen)
  WindowStats stats;
};


bool Window::Available() { return true; }

std::unique_ptr<Window> Window::Open(World& world, const WindowOptions& options) {
  if (g_open) {
    Console::Error("A window is open already; only one at a time");
    return nullptr;
  }
  const bool offscreenAsked = options.offscreen || (!HasDisplay() && !std::getenv("SDL_VIDEODRIVER"));
  if (offscreenAsked) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the frame loop has its own
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Console::Error(std::string("No window could be opened: ") + SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  g_open = true;
  auto impl = std::make_unique<Impl>(world);
  const bool offscreen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
  // Without a display, draw in memory: no GL context is made for the window's picture.
  if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) {
    w = kOffscreenWidth;
    h = kOffscreenHeight;
    SDL_Rect usable;
    if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      float fit = std::min({1.f, 0.9f * static_cast<float>(usable.w) / kReference.x,
                            0.9f * static_cast<float>(usable.h) / kReference.y});
      w = std::max(1, static_cast<int>(kReference.x * fit));
      h = std::max(1, static_cast<int>(kReference.y * fit));
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  impl->ttf = TTF_Init() == 0;
  if (!impl->ttf) Console::Error(std::string("The font library did not start; texts are not drawn: ") + TTF_GetError());
  impl->image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  impl->fonts = std::make_unique<sdl::Fonts>();
  if (impl->window && !offscreen) {
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    if (impl->renderer && SDL_GetRendererInfo(impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
      SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
      impl->MakeCaches();
    } else if (impl->renderer) {
      SDL_DestroyRenderer(impl->renderer);
      impl->renderer = nullptr;
    }
  }
  if (impl->window && !impl->renderer) impl->MakeCanvas();
  if (!impl->window || !impl->renderer) {
    Console::Error(std::string("No window could be opened: ") + SDL_GetError());
    return nullptr;
  }
  impl->UpdateSize();
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

bool Window::PumpEvents() {
  Impl& m = *impl_;
  const Uint32 id = SDL_GetWindowID(m.window);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: m.closed = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != id) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) m.closed = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.UpdateSize();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) m.mustDraw = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.windowID == id) ui::Pointer::Press(m.ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.windowID == id && ui::Pointer::pressed()) ui::Pointer::Drag(m.ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.windowID == id) ui::Pointer::Release(m.ToScreen(e.button.x, e.button.y));
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) PressBack(m.world);
        if (e.key.keysym.sym == SDLK_BACKSPACE) ui::TextInput::Backspace();
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) ui::TextInput::Submit();
        break;
      case SDL_TEXTINPUT:
        ui::TextInput::Type(e.text.text);
        break;
      default: break;
    }
  }
  return !m.closed;
}

bool Window::Present(bool force) { return impl_->Render(force, nullptr); }

Picture Window::Capture() {
  Picture p;
  impl_->Render(true, &p);
  return p;
}

bool Window::SaveScreenshot(const std::string& path) {
  Picture p = Capture();
  if (p.empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), p.width, p.height, 32, p.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  // Without its alpha, which is opaque everywhere: a smaller file.
  SDL_Surface* rgb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  bool ok = rgb && IMG_SavePNG(rgb, path.c_str()) == 0;
  if (!ok) Console::Error("The screenshot could not be written to " + path + ": " + IMG_GetError());
  if (rgb) SDL_FreeSurface(rgb);
  if (s) SDL_FreeSurface(s);
  return ok;
}

int Window::width() const { return impl_->pixelWidth; }
int Window::height() const { return impl_->pixelHeight; }
const WindowStats& Window::stats() const { return impl_->stats; }

Vector2 Window::TextSize(const ui::Text& text) {
  if (!text.rectTransform()) return {};
  float scale = 1;
  const sdl::TextCache::Entry* e = impl_->TextEntry(text, scale);
  return e ? Vector2{static_cast<float>(e->width), static_cast<float>(e->height)} : Vector2{};
}

std::vector<std::string> Window::MissingSprites() const {
  std::set<std::string> all = impl_->missingBefore;
  if (impl_->sprites) all.insert(impl_->sprites->missing().begin(), impl_->sprites->missing().end());
  return {all.begin(), all.end()};
}

void Window::PostMouse(MouseAction action, Vector2 windowPoint) {
  SDL_Event e{};
  const Uint32 id = SDL_GetWindowID(impl_->window);
  const int x = static_cast<int>(std::lround(windowPoint.x)), y = static_cast<int>(std::lround(windowPoint.y));
  if (action == MouseAction::Move) {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = ui::Pointer::pressed() ? SDL_BUTTON_LMASK : 0;
  } else {
    e.type = action == MouseAction::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = action == MouseAction::Press ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

void Window::PostKey(Key key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(impl_->window);
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key == Key::Escape ? SDLK_ESCAPE : key == Key::Backspace ? SDLK_BACKSPACE : SDLK_RETURN;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  SDL_PushEvent(&e);
}

void Window::PostText(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(impl_->window);
  // One event holds a few characters; longer text goes as several, cut between characters.
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t n = text::Utf8Prefix(std::string_view(utf8).substr(at), 7);
    n = std::min(n, sizeof(e.text.text) - 1);
    std::memset(e.text.text, 0, sizeof(e.text.text));
    std::memcpy(e.text.text, utf8.data() + at, n);
    SDL_PushEvent(&e);
    at += std::max<std::size_t>(n, 1);
  }
}

void Window::PostClose() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(impl_->window);
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
}

void Window::Resize(int width, int height) { SDL_SetWindowSize(impl_->window, std::max(1, width), std::max(1, height)); }

}  // namespace engine::render
