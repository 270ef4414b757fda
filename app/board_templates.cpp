// The letter board's templates (tile, blank, star), the particle effects and their pool.
#include <memory>
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/media/particle_system.h"
#include "engine/render/particles.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "race/board/blank_space_container.h"
#include "race/board/option.h"
#include "race/world/ps_manager.h"

namespace app {

using builders::Box;
using builders::FullRect;
using builders::Label;
using engine::GameObject;
using engine::World;
namespace ui = engine::ui;

namespace {

ui::RectTransform* Rect(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }

// A particle system drawn on the canvas it lies on; its units are UI units.
engine::ParticleSystem* UiEffect(GameObject* go, const char* sprite) {
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->sprite = sprite;
  ps->flat = true;
  go->AddComponent<engine::render::UiParticles>();
  return ps;
}

// An effect that only shows while its object is active.
GameObject* Effect(World& w, const std::string& name, engine::Transform* parent, float seconds, const char* sprite) {
  GameObject* go = w.CreateObject<ui::RectTransform>(name, parent);
  auto* ps = UiEffect(go, sprite);
  ps->duration = seconds;
  ps->loop = true;
  go->SetActive(false);
  return go;
}

// Sparks left behind a flying letter.
GameObject* Trail(World& w, engine::Transform* parent) {
  GameObject* go = Effect(w, "Trail", parent, 1, "Particles/spark");
  auto* ps = go->GetComponent<engine::ParticleSystem>();
  ps->rate = 45;
  ps->lifetime = 0.45f;
  ps->speed = 40;
  ps->emitRadius = 24;
  ps->startSize = 40;
  ps->endSize = 8;
  ps->colors = {{1, 0.84f, 0.42f}, {1, 1, 1}, {0.98f, 0.72f, 0.3f}};
  ps->fadeOut = 0.5f;
  return go;
}

// The tile's cell is its lower-left corner (anchors and pivot at the board's lower left); its
// first child, the letter, sits at its centre.
GameObject* BuildOption(World& w) {
  GameObject* go = Box(w, "Option", nullptr, {}, {kTileSize, kTileSize});
  ui::RectTransform* rt = Rect(go);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  auto* tile = go->AddComponent<Option>();
  auto* bg = go->AddComponent<ui::Image>();
  bg->SetSprite("tile");
  tile->BGImage = bg;
  tile->originalBGSprite = "tile";
  tile->greenBGSprite = "tile_green";
  tile->yellowBGSprite = "tile_yellow";
  tile->redBGSprite = "tile_red";
  auto* button = go->AddComponent<ui::Button>();
  button->targetGraphic = bg;
  button->onClick.Add(tile, [tile] { tile->OnClicked(); });
  tile->alphabetText = Label(w, "Letter", go->transform(), "", {}, {kTileSize, kTileSize}, 80);
  tile->alphabetText->color = tile->originalTextColor;
  tile->trailPS = Trail(w, go->transform());
  // Rings that widen from a tile the hint placed.
  tile->waveEffect = Effect(w, "Wave", go->transform(), 0.5f, "Particles/ring");
  auto* wave = tile->waveEffect->GetComponent<engine::ParticleSystem>();
  wave->rate = 2.5f;
  wave->burst = 1;
  wave->lifetime = 0.6f;
  wave->lifetimeSpread = 0;
  wave->startSize = 150;
  wave->endSize = 290;
  wave->colors = {{1, 0.9f, 0.55f, 0.9f}};
  wave->fadeOut = 1;
  // Across steadily, up in an arc that overshoots a little before it settles on the block.
  static const auto across = std::make_shared<const engine::tween::EaseCurve>(
      std::vector<std::pair<float, float>>{{0, 0}, {0.3f, 0.2f}, {1, 1}});
  static const auto up = std::make_shared<const engine::tween::EaseCurve>(
      std::vector<std::pair<float, float>>{{0, 0}, {0.6f, 1.15f}, {1, 1}});
  tile->xCurve = across;
  tile->yCurve = up;
  return go;
}

// A placed tile (scaled to 0.75) lands with its corner on the fill point, centred in the blank.
GameObject* BuildBlankSpace(World& w) {
  GameObject* go = Box(w, "BlankSpace", nullptr, {}, {120, 140});
  auto* blank = go->AddComponent<BlankSpace>();
  GameObject* dashed = FullRect(w, "Dashed", go->transform());
  auto* outline = dashed->AddComponent<ui::Image>();
  outline->SetSprite("blank_dashed");
  outline->raycastTarget = false;
  blank->dashedBG = dashed;
  GameObject* imprint = FullRect(w, "Imprint", go->transform());
  auto* back = imprint->AddComponent<ui::Image>();
  back->SetSprite("blank_imprint");
  back->raycastTarget = false;
  auto* group = imprint->AddComponent<ui::CanvasGroup>();
  group->SetAlpha(0.5f);
  group->blocksRaycasts = false;
  blank->imprintCanvasGroup = group;
  blank->letterText = Label(w, "Letter", imprint->transform(), "", {}, {120, 140}, 70);
  imprint->SetActive(false);
  blank->imprintBG = imprint;
  blank->trailPS = Trail(w, go->transform());
  const float corner = -kTileSize * 0.75f / 2;
  blank->fillPosition = Box(w, "Fill", go->transform(), {corner, corner}, {0, 0})->transform();
  return go;
}

GameObject* BuildStar(World& w) {
  GameObject* go = Box(w, "Star", nullptr, {}, {60, 60});
  ui::RectTransform* rt = Rect(go);
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  auto* image = go->AddComponent<ui::Image>();
  image->SetSprite("star");
  image->raycastTarget = false;
  return go;
}

// The pool's effects, on the effects canvas: the bull's-eye's burst of sparks with a widening
// ring, the praise's bursts of stars and sparks (four kinds), the miss's falling grey puffs.
GameObject* BuildParticle(World& w, const std::string& name, float seconds) {
  GameObject* go = w.CreateObject<ui::RectTransform>(name);
  const bool bullseye = name == "bullseyedestroy", miss = name == "Negative";
  const char* sprite = bullseye ? "Particles/spark" : miss ? "Particles/puff" : name == "Positive_1" ? "Particles/star"
                       : name == "Positive_2"                                ? "Particles/spark"
                       : name == "Positive_3"                                ? "Particles/confetti"
                                                                             : "Particles/star";
  auto* ps = UiEffect(go, sprite);
  ps->duration = seconds;
  ps->lifetime = 0.7f;
  ps->spin = bullseye || miss || name == "Positive_2" ? 0 : 240;  // stars and confetti turn
  ps->fadeOut = 0.5f;
  if (bullseye) {
    ps->burst = 24;
    ps->speed = 560;
    ps->speedSpread = 0.45f;
    ps->gravity = {0, -900, 0};
    ps->drag = 1.5f;
    ps->lifetime = 0.6f;
    ps->startSize = 48;
    ps->endSize = 10;
    ps->colors = {{0.9f, 0.22f, 0.27f}, {1, 1, 1}, {0.96f, 0.73f, 0.26f}};
    GameObject* ring = w.CreateObject<ui::RectTransform>("Ring", go->transform());
    auto* wave = UiEffect(ring, "Particles/ring");
    wave->playOnAwake = false;
    wave->duration = seconds;
    wave->burst = 1;
    wave->lifetime = 0.4f;
    wave->lifetimeSpread = 0;
    wave->startSize = 60;
    wave->endSize = 300;
    wave->colors = {{1, 0.9f, 0.8f, 0.9f}};
    wave->fadeOut = 1;
  } else if (miss) {
    ps->burst = 10;
    ps->speed = 160;
    ps->gravity = {0, -260, 0};
    ps->emitRadius = 40;
    ps->startSize = 70;
    ps->endSize = 120;
    ps->colors = {{0.54f, 0.58f, 0.65f, 0.8f}, {0.9f, 0.3f, 0.33f, 0.6f}};
    ps->fadeOut = 0.8f;
  } else {
    ps->burst = 18;
    ps->direction = engine::Vector3::up();
    ps->spreadAngle = 70;
    ps->speed = 640;
    ps->gravity = {0, -1100, 0};
    ps->drag = 0.8f;
    ps->lifetime = 0.85f;
    ps->startSize = name == "Positive_3" ? 30 : 44;
    ps->endSize = 16;
    ps->colors = name == "Positive_2" ? std::vector<engine::Color>{{0.32f, 0.72f, 0.53f}, {1, 1, 1}}
                 : name == "Positive_3"
                     ? std::vector<engine::Color>{{0.9f, 0.22f, 0.27f}, {0.96f, 0.73f, 0.26f}, {0.24f, 0.49f, 0.85f}, {0.32f, 0.72f, 0.53f}}
                     : std::vector<engine::Color>{{0.96f, 0.73f, 0.26f}, {1, 0.84f, 0.42f}, {1, 1, 1}};
  }
  return go;
}

constexpr const char* kEffectNames[] = {"bullseyedestroy", "Positive_1", "Positive_2",
                                        "Positive_3",      "Positive_4", "Negative"};

}  // namespace

void RegisterBoardTemplates(World& world) {
  world.RegisterTemplate(kOptionTemplate, BuildOption);
  world.RegisterTemplate(kBlankSpaceTemplate, BuildBlankSpace);
  world.RegisterTemplate(kStarTemplate, BuildStar);
  for (const char* name : kEffectNames)
    world.RegisterTemplate(std::string("Effects/") + name, [name](World& w) { return BuildParticle(w, name, 1); });
}

PSManager* BuildParticleEffects(World& w) {
  GameObject* go = w.CreateObject("PSManager");
  auto* manager = go->AddComponent<PSManager>();
  // The effects play at points of the screens, over them: a canvas of their own, scaled as the
  // screens are, between the screens and the overlays.
  GameObject* canvas = w.CreateObject<ui::RectTransform>("EffectsCanvas");
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 10;
  auto* scaler = canvas->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->screenMatchMode = ui::ScreenMatchMode::Expand;  // the whole laid-out portrait shows on any screen
  manager->particlesContainer = FullRect(w, "Particles", canvas->transform())->transform();
  for (const char* name : kEffectNames) manager->particlesInfo.push_back({name, std::string("Effects/") + name, 2, {}});
  return manager;
}

}  // namespace app
