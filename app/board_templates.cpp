// The letter board's templates (tile, blank, star), the particle effects and their pool.
#include <memory>
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/media/particle_system.h"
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

// An effect that only shows while its object is active.
GameObject* Effect(World& w, const std::string& name, engine::Transform* parent, float seconds) {
  GameObject* go = w.CreateObject<ui::RectTransform>(name, parent);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->duration = seconds;
  ps->loop = true;
  go->SetActive(false);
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
  tile->trailPS = Effect(w, "Trail", go->transform(), 1);
  tile->waveEffect = Effect(w, "Wave", go->transform(), 0.5f);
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
  blank->trailPS = Effect(w, "Trail", go->transform(), 1);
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

GameObject* BuildParticle(World& w, const std::string& name, float seconds) {
  GameObject* go = w.CreateObject(name);
  go->AddComponent<engine::ParticleSystem>()->duration = seconds;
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
  manager->particlesContainer = w.CreateObject("Particles", go->transform())->transform();
  for (const char* name : kEffectNames) manager->particlesInfo.push_back({name, std::string("Effects/") + name, 2, {}});
  return manager;
}

}  // namespace app
