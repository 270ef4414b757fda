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
#include <unordered_map>

#include "engine/core/console.h"
#include "engine/core/game_object.h"
#include "engine/core/text.h"
#include "engine/platform/assets.h"
#include "engine/render/back_button.h"
#include "engine/render/look.h"
#include "engine/render/shapes.h"
#include "engine/render/spans.h"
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
constexpr int kMaxSpritePixels = 4096;  // per side
bool g_open = false;                    // one window at a time: SDL's video state is process-wide

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// A sprite's name becomes a path under assets/Sprites: only plain relative names are looked up.
bool IsPlainSpriteName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '/') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '.' || c == '/'))
      return false;
  return name.find("..") == std::string_view::npos;
}

// One frame as drawing commands: runs of triangles that share a texture (none for flat colour),
// filled rectangles, and runs of opaque flat triangles, which are filled as rows of pixels when
// drawn (rows are far cheaper than triangles for a CPU that draws). Comparing two frames compares
// the commands and corners, so an unchanged frame costs no rasterising.
struct Geometry {
  enum class Kind : std::uint8_t { Triangles, Fill, Flat };
  struct Command {
    Kind kind = Kind::Triangles;
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    int first = 0;  // vertices of triangles or corners of flat ones
    int count = 0;
    SDL_Rect rect{};
    SDL_Color color{};

    bool operator==(const Command& o) const {
      return kind == o.kind && serial == o.serial && first == o.first && count == o.count &&
             SDL_RectEquals(&rect, &o.rect) && SameColour(color, o.color);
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
  void Triangle(SDL_Texture* texture, std::uint64_t serial, const SDL_Vertex& a, const SDL_Vertex& b,
                const SDL_Vertex& c) {
    if (commands.empty() || commands.back().kind != Kind::Triangles || commands.back().serial != serial) {
      Command run;
      run.texture = texture;
      run.serial = serial;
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
      Triangle(nullptr, 0, {a, color, {0, 0}}, {b, color, {0, 0}}, {c, color, {0, 0}});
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
};
}  // namespace

struct Window::Impl {
  explicit Impl(World& w) : world(w) {}
  ~Impl() {
    DropTextures();
    fonts.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (canvas) SDL_FreeSurface(canvas);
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
    for (auto& [name, s] : sprites)
      if (s.texture) SDL_DestroyTexture(s.texture);
    sprites.clear();
  }

  // Without a graphics card the frame is drawn on a surface of our own, the window's size, and
  // copied to the window once: opaque fills are written straight into its memory, where SDL's own
  // fills stream past the cache and cost more than everything else when shapes overlap. On a new
  // size the canvas, its renderer and their textures are made again; when that fails the old ones
  // stay (the picture is cut or padded until the next size).
  bool MakeCanvas() {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return false;
    if (canvas && canvas->w == target->w && canvas->h == target->h) return true;
    Uint32 format = target->format->BytesPerPixel == 4 ? target->format->format : Uint32{SDL_PIXELFORMAT_XRGB8888};
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, format);
    SDL_Renderer* drawer = made ? SDL_CreateSoftwareRenderer(made) : nullptr;
    if (!drawer) {
      Console::Error(std::string("No canvas could be made for the window: ") + SDL_GetError());
      if (made) SDL_FreeSurface(made);
      return false;
    }
    SDL_SetSurfaceBlendMode(made, SDL_BLENDMODE_NONE);  // copied as it is, alpha or not
    SDL_SetRenderDrawBlendMode(drawer, SDL_BLENDMODE_BLEND);
    DropTextures();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (canvas) SDL_FreeSurface(canvas);
    canvas = made;
    renderer = drawer;
    texts = std::make_unique<sdl::TextCache>(renderer, *fonts);
    return true;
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

  const Sprite& SpriteFor(const std::string& name) {
    auto it = sprites.find(name);
    if (it != sprites.end()) return it->second;
    Sprite s;
    if (!IsPlainSpriteName(name)) {
      Console::Warning("Sprite name '" + name.substr(0, 64) + "' is not a plain asset name; drawn without art");
    } else {
      std::string path = Assets::PathOf("Sprites/" + name + ".png");
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) {
        if (SDL_Surface* surface = IMG_Load(path.c_str())) {
          if (surface->w <= kMaxSpritePixels && surface->h <= kMaxSpritePixels) {
            s.texture = SDL_CreateTextureFromSurface(renderer, surface);
            if (s.texture) {
              SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
              s.serial = sdl::NextTextureSerial();
            }
          } else {
            Console::Warning("Sprite '" + name + "' is larger than " + std::to_string(kMaxSpritePixels) +
                             " pixels a side; drawn without art");
          }
          SDL_FreeSurface(surface);
        } else {
          Console::Warning("Sprite '" + name + "' could not be read: " + IMG_GetError());
        }
      }
    }
    return sprites.emplace(name, s).first->second;
  }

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
    if (!tex) {
      auto at = [&](Vector2 p) { return ToWindow(o + ex * p.x + ey * p.y); };
      fan.ForEachTriangle([&](Vector2 a, Vector2 b, Vector2 d) {
        frame.FlatTriangle(at(a), at(b), at(d), c);
      });
      return;
    }
    fan.ForEachTriangle([&](Vector2 a, Vector2 b, Vector2 d) { frame.Triangle(tex, serial, vertex(a), vertex(b), vertex(d)); });
  }

  void AddImage(const ui::Image& img, float alpha) {
    auto* rt = img.rectTransform();
    if (!rt) return;
    auto corners = rt->GetWorldCorners();
    float w = (corners[3] - corners[0]).magnitude(), h = (corners[1] - corners[0]).magnitude();
    if (w < 0.25f || h < 0.25f) return;
    const Sprite* sprite = img.hasSprite() ? &SpriteFor(img.sprite) : nullptr;
    if (sprite && !sprite->texture) sprite = nullptr;
    look::Style style = look::StyleOf(img);
    Shape shape = sprite ? Shape::Rect : style.shape;
    Color color = sprite ? img.color : style.color;
    color.a *= alpha;
    if (color.a <= 1.f / 512.f) return;
    const float radius = style.cornerRadius * UnitsToPixels(*rt, w);
    if (sprite || !AddSquareImage(img, shape, corners, radius, ToSdl(color))) {
      auto outline = ShapeOutline(shape, w, h, radius);
      Fan fan = img.type == ui::Image::Type::Filled
                    ? FilledShape(outline, img.fillMethod, img.fillOrigin, img.fillClockwise, img.fillAmount())
                    : WholeShape(outline);
      AddFan(fan, corners, ToSdl(color), sprite);
    }
    if (!sprite && (style.kind == look::Kind::SwitchOn || style.kind == look::Kind::SwitchOff))
      AddKnob(corners, w, h, style.kind == look::Kind::SwitchOn, color.a);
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
    const Sprite* sprite = raw.texture.empty() ? nullptr : &SpriteFor(raw.texture);
    if (sprite && !sprite->texture) sprite = nullptr;
    AddFan(WholeShape(ShapeOutline(Shape::Rect, 1, 1, 0)), rt->GetWorldCorners(), ToSdl(*color), sprite);
  }

  void AddText(const ui::Text& text, float alpha) {
    auto visible = Visible(text, alpha);
    if (!visible) return;
    const Color color = *visible;
    auto* rt = text.rectTransform();
    ui::Canvas* uiCanvas = text.canvas();
    const float scale = uiCanvas ? uiCanvas->scaleFactor() : 1.f;
    const Rect r = rt->rect();
    int wrap = text.horizontalOverflow == ui::HorizontalWrapMode::Wrap && r.width > 0
                   ? std::max(1, static_cast<int>(std::floor(r.width * scale + 0.5f)))
                   : 0;
    const sdl::TextCache::Entry* e = texts->Get(text, scale, wrap, frameNumber);
    if (!e) return;
    // The block in the rectangle's own units, placed by the alignment; the transform takes it to
    // the screen, so a scaled or moved label moves its texture without a new one.
    float bw = static_cast<float>(e->width) / scale, bh = static_cast<float>(e->height) / scale;
    const Vector2 align = sdl::AlignmentShares(text.alignment);
    float left = r.xMin() + (r.width - bw) * align.x;
    float top = r.yMax() - (r.height - bh) * align.y;
    std::array<Vector3, 4> corners{rt->TransformPoint({left, top - bh, 0}), rt->TransformPoint({left, top, 0}),
                                   rt->TransformPoint({left + bw, top, 0}), rt->TransformPoint({left + bw, top - bh, 0})};
    SDL_Color tint = e->ownColours ? ToSdl({1, 1, 1, color.a}) : ToSdl(color);
    Sprite texture{e->texture, e->serial};
    AddFan(WholeShape(ShapeOutline(Shape::Rect, 1, 1, 0)), corners, tint, &texture);
  }

  void Build() {
    frame.Clear();
    const Vector2 screen{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    for (const ScreenTriangle& t : CollectWorld(world, screen)) {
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
            AppendSpans({p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, pixelWidth, pixelHeight, spans);
          }
          for (const Span& sp : spans) FillCanvas({sp.x, sp.y, sp.width, 1}, c.color);
          break;
        case Geometry::Kind::Triangles:
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
          SDL_RenderGeometry(renderer, c.texture, frame.vertices.data() + c.first, c.count, nullptr, 0);
          queued = true;
          break;
      }
    }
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
    ++frameNumber;
    Build();
    texts->EndFrame(frameNumber);
    stats.textTexturesMade = texts->made();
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
      SDL_Surface* target = SDL_GetWindowSurface(window);
      if (target && SDL_BlitSurface(canvas, nullptr, target, nullptr) == 0) SDL_UpdateWindowSurface(window);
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
  bool ttf = false;
  bool image = false;
  std::unique_ptr<sdl::Fonts> fonts;
  std::unique_ptr<sdl::TextCache> texts;
  std::unordered_map<std::string, Sprite> sprites;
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
      impl->texts = std::make_unique<sdl::TextCache>(impl->renderer, *impl->fonts);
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
  bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Console::Error("The screenshot could not be written to " + path + ": " + IMG_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

int Window::width() const { return impl_->pixelWidth; }
int Window::height() const { return impl_->pixelHeight; }
const WindowStats& Window::stats() const { return impl_->stats; }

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
