// The race world as an editor would have authored it: the track, runner, block, runner and
// spectator model templates, the runners' animator controller, the main scene's race objects
// (pool, tracks, camera rig) and the beach and city environment scenes.
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "race/session/game_play_controller.h"
#include "race/world/block.h"
#include "race/world/blocks_generator.h"
#include "race/world/camera_controller.h"
#include "race/world/environment.h"
#include "race/world/environment_manager.h"
#include "race/world/figure_pose.h"
#include "race/world/idle_behaviour.h"
#include "race/world/npc_controller.h"
#include "race/world/player_controller.h"
#include "race/world/pool_manager.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::World;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::MeshRenderer;
using engine::render::MeshShape;

namespace {

constexpr float kBlockMeshScale = 1.f;
constexpr float kBlockSpacing = 0.1f;
// The distance from one block's centre to the next, 1 + 0.1 = 1.1. BuildTrack gives the generator
// the two parts and uses the sum for the first block, so the gap after the start block matches the
// others.
constexpr float kBlockLength = kBlockMeshScale + kBlockSpacing;
// Tracks lie at z = 0, 2, 4 and 6, which is why 1.5 times this value, 3, appears below as the
// middle of the four.
constexpr float kTrackSpacing = 2.f;
constexpr float kPieceLength = 33.6f;  // two pieces leapfrog by the environment's 67.2
// Sizes the spectators' shirt table and bounds the loops that name and register the models.
// Raising it calls for another shirt colour too, or the new model gets a default one.
constexpr int kSpectatorModels = 3;

std::shared_ptr<const Mesh> BoxMesh(Vector3 size) { return std::make_shared<const Mesh>(Mesh::Box(size)); }

// `at` is relative to the parent. Layers used here are 0 for the ground, 1 for blocks and scenery,
// and 2 for figures, the runner's arrow and the finish line.
MeshShape* Shape(World& w, const std::string& name, Transform* parent, Vector3 at, Vector3 size, Color color,
                 int layer = 1) {
  GameObject* go = w.CreateObject(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* shape = go->AddComponent<MeshShape>();
  shape->mesh = BoxMesh(size);
  shape->color = color;
  shape->layer = layer;
  return shape;
}

std::shared_ptr<const Material> MakeMaterial(const char* name, Color color) {
  return std::make_shared<const Material>(Material{name, color});
}

// One set of materials, made on first use and shared by all blocks. They are const, so a block
// changes colour by switching to another material and never by editing one, which would recolour
// the others.
struct BlockMaterials {
  std::shared_ptr<const Material> white = MakeMaterial("Block_White", {0.92f, 0.92f, 0.9f});
  std::shared_ptr<const Material> green = MakeMaterial("Block_Green", {0.35f, 0.8f, 0.35f});
  std::shared_ptr<const Material> lastMine = MakeMaterial("Block_Last_Mine", {1.f, 0.8f, 0.15f});
  std::shared_ptr<const Material> last = MakeMaterial("Block_Last", {0.85f, 0.3f, 0.3f});
};
const BlockMaterials& Materials() {
  static const BlockMaterials materials;
  return materials;
}

// A burst of sand-coloured dust where a block lands.
void AddLandingDust(GameObject* go) {
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->sprite = "Particles/puff";
  // A puff born at the delay dies at 0.6 of the pop time plus 0.55 seconds, while the duration is
  // the full pop time plus 0.6, so the effect outlasts its dust.
  ps->duration = Block::kPopSeconds + 0.6f;
  ps->startDelay = Block::kPopSeconds * 0.6f;  // when the falling block first meets the ground
  ps->burst = 8;
  ps->lifetime = 0.55f;
  ps->speed = 1.4f;
  ps->spreadAngle = 75;
  ps->emitRadius = 0.45f;
  ps->gravity = {0, -1.5f, 0};
  ps->drag = 2;
  ps->startSize = 0.35f;
  ps->endSize = 0.7f;
  ps->colors = {{0.98f, 0.95f, 0.86f, 0.8f}, {0.92f, 0.88f, 0.78f, 0.7f}};
  ps->fadeOut = 0.8f;
  go->AddComponent<engine::render::WorldParticles>();
}

// The block's parts: mesh (first child, with the letter lying on its top face), pop-up effect
// (second child).
Block* BuildBlockParts(World& w, GameObject* go) {
  // Works on an object the caller supplies, so the block template and each track's fixed start
  // block get the same parts. Mesh must be created before PopEffect, since they are told apart by
  // their place among the children.
  auto* block = go->AddComponent<Block>();
  const BlockMaterials& m = Materials();
  block->whiteMat = m.white;
  block->greenMat = m.green;
  block->lastBlockMat_MyPlayer = m.lastMine;
  block->lastBlockMat = m.last;
  block->startYLocalPosition = 1.5f;
  block->letterColor = Color::white();
  block->letterBlackColor = Color::black();
  GameObject* mesh = w.CreateObject("Mesh", go->transform());
  auto* renderer = mesh->AddComponent<MeshRenderer>();
  // At 1 long and 1.2 across, blocks keep a gap of 0.1 along the track and 0.8 between tracks 2
  // apart. The height of 0.5 puts the top face at 0.25, a number that returns in the letter, the
  // start point and the end spots.
  renderer->mesh = BoxMesh({kBlockMeshScale, 0.5f, 1.2f});
  renderer->layer = 1;
  renderer->SetMaterial(m.white);
  AddLandingDust(w.CreateObject("PopEffect", go->transform()));
  // Read from above by the race camera, which looks along +x: the text's up is +x, its right -z.
  GameObject* letter = w.CreateObject("Letter", mesh->transform());
  // Just 0.01 above the top face, so the letter doesn't flicker against it. As a child of the mesh
  // it moves along when the block drops.
  letter->transform()->SetLocalPosition({0, 0.26f, 0});
  letter->transform()->SetLocalRotation(Quaternion::LookRotation({0, -1, 0}, {1, 0, 0}));
  auto* label = w.CreateObject("Text", letter->transform())->AddComponent<engine::render::TextMesh>();
  label->fontSize = 48;
  label->characterSize = 0.72f;
  label->layer = 1;
  label->depthBias = 0.6f;
  block->letterContainer = letter;
  block->letterText = label;
  letter->SetActive(false);
  return block;
}

GameObject* BuildBlock(World& w) {
  GameObject* go = w.CreateObject("Block");
  BuildBlockParts(w, go);
  return go;
}

// Describes the runners' states and the moves between them. The static is built on the first call
// and then shared by all runner models, so it is returned as const.
std::shared_ptr<const engine::AnimatorController> RunnerController() {
  using engine::AnimatorCondition;
  using engine::AnimatorParameterType;
  using Mode = AnimatorCondition::Mode;
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Runner";
    for (const char* b : {"move", "completed"}) c->parameters[b] = AnimatorParameterType::Bool;
    for (const char* i : {"victoryindex", "victorydanceindex", "defeatindex"}) c->parameters[i] = AnimatorParameterType::Int;
    for (const char* f : {"RunState", "IdleStateX", "IdleStateY"}) c->parameters[f] = AnimatorParameterType::Float;
    for (const char* t : {"final", "rightturn", "leftturn", "victory", "defeat"})
      c->parameters[t] = AnimatorParameterType::Trigger;
    engine::AnimatorStateDefinition idle{"Idle", 2.f, true, {}};
    // A factory and not an object: each call makes a fresh IdleBehaviour, so its timers need not
    // be shared between runners.
    idle.behaviours.push_back([] {
      auto b = std::make_unique<IdleBehaviour>();
      // Not a whole number of idle loops: a check at a loop's end would end its variant at once.
      b->timeInterval = 5;
      b->timeToStartBored = 15;
      return b;
    });
    // Idle, Run and Dance loop; the others play once and rely on a transition to leave them.
    c->states = {idle,
                 {"Run", 0.7f, true, {}},
                 {"Final", 1.f, false, {}},
                 {"Victory", 1.5f, false, {}},
                 {"Dance", 3.f, true, {}},
                 {"Defeat", 1.5f, false, {}},
                 {"TurnRight", 0.85f, false, {}},
                 {"TurnLeft", 0.85f, false, {}}};
    auto trigger = [](const char* name) { return AnimatorCondition{name, Mode::If, 0}; };
    // An empty source name stands for any state, so those triggers can cut into a run or a dance.
    // The last number is how much of the source state must have played: 0 leaves at once, 1 waits
    // for its end.
    c->transitions = {
        {"", "Final", {trigger("final")}, 0},
        {"", "TurnRight", {trigger("rightturn")}, 0},
        {"", "TurnLeft", {trigger("leftturn")}, 0},
        {"", "Victory", {trigger("victory")}, 0},
        {"", "Defeat", {trigger("defeat")}, 0},
        {"Idle", "Run", {{"move", Mode::If, 0}}, 0},
        {"Final", "Run", {{"move", Mode::If, 0}}, 0},
        {"Run", "Idle", {{"move", Mode::IfNot, 0}}, 0},
        {"Final", "Idle", {}, 1},
        {"Victory", "Dance", {{"completed", Mode::If, 0}}, 1},
        {"Victory", "Idle", {}, 1},
        {"Defeat", "Idle", {}, 1},
        {"TurnRight", "Idle", {}, 1},
        {"TurnLeft", "Idle", {}, 1},
    };
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

struct FigureLook {
  Color shirt, shorts, skin, hair;
};

// A figure of boxes on `go`: a turning root ("Figure", facing +z) with the hips, torso and shorts,
// the head on its neck and the arms and legs on their joints, posed by `pose`.
void BuildFigure(World& w, GameObject* go, const FigureLook& look, FigurePose* pose) {
  // `pose->hipsHeight` must be set before the call, because it is read here to place the hips.
  // Everything else hangs from the hips, so moving them moves the whole body.
  GameObject* figure = w.CreateObject("Figure", go->transform());
  GameObject* hips = w.CreateObject("Hips", figure->transform());
  hips->transform()->SetLocalPosition({0, pose->hipsHeight, 0});
  Transform* h = hips->transform();
  Shape(w, "Torso", h, {0, 0.26f, 0}, {0.42f, 0.5f, 0.25f}, look.shirt, 2);
  Shape(w, "Shorts", h, {0, -0.08f, 0}, {0.4f, 0.24f, 0.24f}, look.shorts, 2);
  GameObject* head = w.CreateObject("Head", h);
  head->transform()->SetLocalPosition({0, 0.53f, 0});
  Shape(w, "Face", head->transform(), {0, 0.15f, 0}, {0.3f, 0.3f, 0.28f}, look.skin, 2);
  Shape(w, "Hair", head->transform(), {0, 0.31f, -0.02f}, {0.32f, 0.07f, 0.31f}, look.hair, 2);
  // The joint sits at the shoulder or hip and the limb's box is shifted down from it, so turning
  // the joint swings the limb from its top end. For a leg the foot ends at 0.78 - 0.02 - 0.37 -
  // 0.38 = 0.01, just above the ground.
  auto joint = [&](const char* name, Vector3 at, Vector3 limb, Vector3 size, Color colour) {
    GameObject* j = w.CreateObject(name, h);
    j->transform()->SetLocalPosition(at);
    Shape(w, "Limb", j->transform(), limb, size, colour, 2);
    return j->transform();
  };
  pose->parts.figure = figure->transform();
  pose->parts.hips = h;
  pose->parts.head = head->transform();
  pose->parts.armLeft = joint("ArmLeft", {-0.28f, 0.47f, 0}, {0, -0.21f, 0}, {0.12f, 0.46f, 0.13f}, look.skin);
  pose->parts.armRight = joint("ArmRight", {0.28f, 0.47f, 0}, {0, -0.21f, 0}, {0.12f, 0.46f, 0.13f}, look.skin);
  pose->parts.legLeft = joint("LegLeft", {-0.11f, -0.02f, 0}, {0, -0.37f, 0}, {0.16f, 0.76f, 0.17f}, look.shorts);
  pose->parts.legRight = joint("LegRight", {0.11f, -0.02f, 0}, {0, -0.37f, 0}, {0.16f, 0.76f, 0.17f}, look.shorts);
}

const Color kSkins[] = {{0.98f, 0.86f, 0.77f}, {0.94f, 0.76f, 0.61f}, {0.78f, 0.55f, 0.37f}, {0.5f, 0.33f, 0.22f}};
const Color kHairs[] = {{0.17f, 0.11f, 0.08f}, {0.36f, 0.23f, 0.12f}, {0.89f, 0.76f, 0.44f}, {0.71f, 0.23f, 0.15f}};

// A runner model: a figure in the model's shirt, with the runners' animator.
GameObject* BuildRunnerModel(World& w, int index) {
  // One shirt for each model, so the number of colours has to keep up with kRunnerModels.
  static const Color shirts[GamePlayController::kRunnerModels] = {
      {0.9f, 0.3f, 0.3f}, {0.3f, 0.5f, 0.95f}, {0.95f, 0.75f, 0.2f}, {0.6f, 0.35f, 0.85f},
      {0.2f, 0.75f, 0.7f}, {0.95f, 0.5f, 0.2f}, {0.45f, 0.45f, 0.45f}, {0.9f, 0.45f, 0.7f}};
  GameObject* go = w.CreateObject("Runner" + std::to_string(index));
  go->AddComponent<engine::Animator>()->runtimeAnimatorController = RunnerController();
  auto* pose = go->AddComponent<RunnerPose>();
  pose->hipsHeight = 0.78f;
  const auto k = static_cast<std::size_t>(index);
  // Skin and hair repeat every four models, with the hair one step ahead: model 0 takes skin 0 and
  // hair 1, model 3 skin 3 and hair 0. Model 4 looks like model 0 again except for its shirt.
  BuildFigure(w, go, {shirts[k % GamePlayController::kRunnerModels], {0.16f, 0.2f, 0.3f}, kSkins[k % 4], kHairs[(k + 1) % 4]},
              pose);
  return go;
}

// Both the registration and the lists that pick models build their names here, so a list can't
// name a model under a different spelling.
std::string RunnerModelName(int index) { return "Gameplay/Characters/Runner" + std::to_string(index); }
std::string SpectatorName(int index) { return "Gameplay/Spectators/Spectator" + std::to_string(index); }

// The runner without a body: the holder starts with just a shadow, and the models are separate
// templates that the track lists by name. The arrow is outside the holder, so it doesn't turn with
// it, and at 2.2 it clears a figure's hair, which ends near 1.66.
GameObject* BuildPlayerCharacter(World& w) {
  GameObject* go = w.CreateObject("PlayerCharacter");
  auto* runner = go->AddComponent<PlayerController>();
  runner->speed = 4;
  runner->totalRunAnimations = 3;
  GameObject* holder = w.CreateObject("ModelHolder", go->transform());
  Shape(w, "Shadow", holder->transform(), {0, 0.27f, 0}, {0.6f, 0.02f, 0.6f}, {0.2f, 0.2f, 0.2f}, 1);
  MeshShape* arrow = Shape(w, "Arrow", go->transform(), {0, 2.2f, 0}, {0.25f, 0.25f, 0.25f}, {1.f, 0.9f, 0.1f}, 2);
  runner->arrow = arrow->gameObject();
  return go;
}

GameObject* BuildTrack(World& w) {
  GameObject* go = w.CreateObject("Track");
  auto* track = go->AddComponent<Track>();
  auto* generator = go->AddComponent<BlocksGenerator>();
  generator->blockMeshScale = kBlockMeshScale;
  generator->spacing = kBlockSpacing;
  // The runner starts on the start block; the first laid block is one block length ahead.
  GameObject* start = w.CreateObject("StartPoint", go->transform());
  // 0.25 is the top face of the start block, whose box is 0.5 high and centred on the track.
  start->transform()->SetLocalPosition({0, 0.25f, 0});
  GameObject* container = w.CreateObject("Blocks", go->transform());
  // The start block ends at x = 0.5 and a block centred on 1.1 begins at 0.6, so the usual gap of
  // 0.1 is kept.
  container->transform()->SetLocalPosition({kBlockLength, 0, 0});
  generator->blocksContainer = container->transform();
  GameObject* startBlock = w.CreateObject("StartBlock", go->transform());
  // Built in place as part of the track and not spawned from the block template, and marked so
  // that Block can treat it differently.
  Block* block = BuildBlockParts(w, startBlock);
  block->IsStartBlock = true;
  track->startPoint = start->transform();
  track->blocksGenerator = generator;
  track->startBlock = block;
  // Entry i names model i, so an index into this list is also the model's number.
  for (int i = 0; i < GamePlayController::kRunnerModels; ++i) track->playerCharacters.push_back(RunnerModelName(i));
  return go;
}

// A spectator: a smaller figure cheering the way its place drew.
GameObject* BuildSpectator(World& w, int index) {
  static const Color shirts[kSpectatorModels] = {{0.2f, 0.6f, 0.9f}, {0.9f, 0.9f, 0.3f}, {0.8f, 0.3f, 0.5f}};
  GameObject* go = w.CreateObject("Spectator" + std::to_string(index));
  go->transform()->SetLocalScale({0.85f, 0.85f, 0.85f});
  auto* pose = go->AddComponent<SpectatorPose>();
  // Set before BuildFigure, which reads it, and measured before the scale: a figure of about 1.66
  // stands about 1.41 tall at 0.85.
  pose->hipsHeight = 0.78f;
  pose->tracksZ = kTrackSpacing * 1.5f;
  const auto k = static_cast<std::size_t>(index);
  // `shirts[k]` isn't wrapped like the skins and hairs, so the index must be below
  // kSpectatorModels. The registering loop keeps to that.
  BuildFigure(w, go, {shirts[k], {0.3f, 0.3f, 0.36f}, kSkins[(k + 2) % 4], kHairs[k % 4]}, pose);
  return go;
}

// The colours and the one structural difference between the environments: `borders` adds the end
// wall.
struct EnvironmentLook {
  Color ground, side, prop;
  bool borders;
};

// One environment scene: two scenery pieces of kPieceLength along +x that leapfrog each other
// (each is turned so that its local -z runs along +x), spectators beside the tracks, and the
// finish line with its camera spot, confetti and the racers' end spots, which move with it.
void BuildEnvironmentScene(World& w, const EnvironmentLook& look) {
  GameObject* root = w.CreateObject("Environment");
  auto* env = root->AddComponent<Environment>();
  const float across = kTrackSpacing * 1.5f;  // the middle of the four tracks
  for (int i = 0; i < 2; ++i) {
    GameObject* piece = w.CreateObject("Piece" + std::to_string(i), root->transform());
    // The pieces are centred at x = 14.8 and 48.4, so they cover -2 to 31.6 and 31.6 to 65.2
    // without a gap. The ground's top is at -0.25, level with the underside of the blocks.
    piece->transform()->SetLocalPosition({kPieceLength * (static_cast<float>(i) + 0.5f) - 2, -0.35f, across});
    // After this turn local x points along world z. Local -6.5 is z = -3.5, where the spectators
    // stand, and local 6.5 is z = 9.5 on the far side, where the props go.
    piece->transform()->SetLocalRotation(Quaternion::Euler(0, -90, 0));
    // Local x runs across the tracks, local z against the running direction.
    Shape(w, "Ground", piece->transform(), {}, {40, 0.2f, kPieceLength}, look.ground, 0);
    Shape(w, "SideLeft", piece->transform(), {-9, 1.5f, 0}, {2, 3, kPieceLength * 0.8f}, look.side, 1);
    Shape(w, "SideRight", piece->transform(), {9, 1.5f, 0}, {2, 3, kPieceLength * 0.8f}, look.side, 1);
    for (int s = 0; s < 3; ++s) {
      GameObject* place = w.CreateObject("Spectators" + std::to_string(s), piece->transform());
      place->transform()->SetLocalPosition({-6.5f, 0.1f, -10.f + 10.f * static_cast<float>(s)});
      auto* npc = place->AddComponent<NPCController>();
      // Each place is offered all the models by name; which one appears is settled by
      // NPCController.
      for (int m = 0; m < kSpectatorModels; ++m) npc->charactersList.push_back(SpectatorName(m));
      npc->animationsCount = 3;
      Shape(w, "Prop", piece->transform(), {6.5f, 0.6f, -5.f + 10.f * static_cast<float>(s)}, {0.8f, 1.2f, 0.8f},
            look.prop, 1);
    }
    env->environments.emplace_back(piece);
  }
  // The ground behind the start line, which the race camera sees below the runners.
  Shape(w, "Apron", root->transform(), {-22, -0.35f, across}, {40, 0.2f, 40}, look.ground, 0);
  GameObject* check = w.CreateObject("StartCheck", root->transform());
  check->transform()->SetLocalPosition({kPieceLength + 6, 0, 0});
  env->startCheckTransform = check->transform();
  // Twice a piece's length, 67.2. Moved by that much, the first piece goes from 14.8 to 82, which
  // is one length past the second at 48.4, so the seam closes. Another number of pieces would need
  // another factor.
  env->distanceBetween = 2 * kPieceLength;

  GameObject* finish = w.CreateObject("FinishLine", root->transform());
  finish->transform()->SetLocalPosition({0, 0, across});
  // Nine units long for four tracks of 2 plus a margin of half a unit at each end, where the poles
  // stand at -4.5 and 4.5.
  Shape(w, "Banner", finish->transform(), {0.6f, 3.f, 0}, {0.2f, 0.5f, 4 * kTrackSpacing + 1}, {0.95f, 0.95f, 0.95f}, 2);
  Shape(w, "PoleLeft", finish->transform(), {0.6f, 1.5f, -2 * kTrackSpacing - 0.5f}, {0.2f, 3, 0.2f}, {0.9f, 0.2f, 0.2f}, 2);
  Shape(w, "PoleRight", finish->transform(), {0.6f, 1.5f, 2 * kTrackSpacing + 0.5f}, {0.2f, 3, 0.2f}, {0.9f, 0.2f, 0.2f},
        2);
  GameObject* camSpot = w.CreateObject("FinishLineCamPosition", finish->transform());
  camSpot->transform()->SetLocalPosition({9, 4, -2});
  env->finishLineObject = finish->transform();
  env->finishLineCamPosition = camSpot->transform();
  GameObject* ends = w.CreateObject("EndPositions", finish->transform());
  // The finish line is centred on the tracks, so -across takes that shift back out: End0 to End3
  // land at z = 0, 2, 4 and 6, in line with their tracks, 3 units past the line.
  ends->transform()->SetLocalPosition({3, 0.25f, -across});
  for (int i = 0; i < 4; ++i)
    w.CreateObject("End" + std::to_string(i), ends->transform())
        ->transform()
        ->SetLocalPosition({0, 0, kTrackSpacing * static_cast<float>(i)});
  env->endPositions = ends->transform();
  // Confetti shot up from the winner's spot, fluttering down while the results show.
  GameObject* confetti = w.CreateObject("Confetti", root->transform());
  auto* burst = confetti->AddComponent<engine::ParticleSystem>();
  burst->sprite = "Particles/confetti";
  burst->loop = true;
  burst->duration = 4;
  burst->burst = 90;
  burst->rate = 40;
  burst->lifetime = 3.2f;
  burst->speed = 7;
  burst->spreadAngle = 30;
  burst->emitRadius = 1.2f;
  burst->gravity = {0, -5, 0};
  burst->drag = 0.9f;
  burst->startSize = burst->endSize = 0.24f;
  burst->spin = 400;
  burst->fadeOut = 0.15f;
  // Comfortably above the need: a burst of 90 plus 40 a second over a life of 3.2 seconds is about
  // 218 alive. The 4 second loop is longer than that life, so two bursts don't overlap.
  burst->maxParticles = 400;
  burst->colors = {{0.9f, 0.22f, 0.27f}, {0.96f, 0.73f, 0.26f}, {0.32f, 0.72f, 0.53f}, {0.24f, 0.49f, 0.85f},
                   {0.48f, 0.36f, 0.84f}, {1, 1, 1}};
  confetti->AddComponent<engine::render::WorldParticles>();
  env->confetti = confetti;
  confetti->SetActive(false);
  // endBorderObjects is assigned only in this case, so code using it has to allow for an
  // environment without a wall.
  if (look.borders) {
    GameObject* borders = w.CreateObject("EndBorders", root->transform());
    borders->transform()->SetLocalPosition({60, 0, across});
    Shape(w, "Wall", borders->transform(), {0, 1, 0}, {0.5f, 2, 10}, look.side, 1);
    env->endBorderObjects = borders;
  }
  // Hidden last, with the banner, camera spot and end spots under it. Their transforms can still
  // be read and moved while it is off.
  finish->SetActive(false);
}

}  // namespace

void RegisterRaceWorldTemplates(World& world) {
  world.RegisterTemplate(Track::kTemplate, BuildTrack);
  world.RegisterTemplate(Track::kRunnerTemplate, BuildPlayerCharacter);
  world.RegisterTemplate(PoolManager::kBlockTemplate, BuildBlock);
  // The index is captured by value because the builder runs after the loop has ended, when a
  // reference would dangle. A plain function can't be registered directly here, as the model
  // builders also need that index.
  for (int i = 0; i < GamePlayController::kRunnerModels; ++i)
    world.RegisterTemplate(RunnerModelName(i), [i](World& w) { return BuildRunnerModel(w, i); });
  for (int i = 0; i < kSpectatorModels; ++i)
    world.RegisterTemplate(SpectatorName(i), [i](World& w) { return BuildSpectator(w, i); });
}

// Each scene is registered under a name and an index. BuildRaceWorld lists the same index
// constants for the environment manager, so a new scene needs an entry in both places.
void RegisterEnvironmentScenes(World& world) {
  world.RegisterScene(kBeachScene, kBeachSceneIndex, [](World& w, engine::Scene&) {
    BuildEnvironmentScene(w, {{0.93f, 0.85f, 0.6f}, {0.2f, 0.55f, 0.85f}, {0.2f, 0.6f, 0.25f}, false});
  });
  world.RegisterScene(kCityScene, kCitySceneIndex, [](World& w, engine::Scene&) {
    BuildEnvironmentScene(w, {{0.4f, 0.4f, 0.42f}, {0.6f, 0.55f, 0.5f}, {0.3f, 0.3f, 0.35f}, true});
  });
}

// Creates the race's permanent objects and returns the two that callers need to reach, the
// environment manager and the camera rig. The environment manager comes before the tracks manager,
// which keeps a pointer to it.
RaceWorld BuildRaceWorld(World& w) {
  RaceWorld made;
  w.CreateObject("PoolManager")->AddComponent<PoolManager>();

  auto* environment = w.CreateObject("EnvironmentManager")->AddComponent<EnvironmentManager>();
  environment->environments = {{EnvironmentManager::EnvironmentType::beach, kBeachSceneIndex},
                               {EnvironmentManager::EnvironmentType::city, kCitySceneIndex}};
  made.environment = environment;

  GameObject* tracksGo = w.CreateObject("TracksManager");
  auto* tracks = tracksGo->AddComponent<TracksManager>();
  tracks->trackSpacing = kTrackSpacing;
  tracks->tracksContainer = tracksGo->transform();
  tracks->environmentManager = environment;

  // The rig follows track 0's runner; its spots look along +x over the four tracks.
  GameObject* rigGo = w.CreateObject("CameraRig");
  auto* rig = rigGo->AddComponent<CameraController>();
  rig->smoothSpeed = 3;
  rig->targetOffset = 3;
  // The spots are children of the rig, so the views they mark travel with it as it follows the
  // runner.
  auto spot = [&](const char* name, Vector3 at, Vector3 euler) {
    GameObject* go = w.CreateObject(name, rigGo->transform());
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    return go->transform();
  };
  // Far behind the runners, looking down past them: they stand in the upper half of the screen,
  // clear of the letter board.
  rig->orgCamPositionTransform = spot("RacingSpot", {-17, 8, kTrackSpacing}, {39, 90, 0});
  rig->startCamPositionTransfrom = spot("IntroStart", {-25, 14, -18}, {30, 50, 0});
  // Ahead of the runners and turned the other way, so it looks back at them along -x.
  rig->endCamPositionTransform = spot("FinishView", {8, 3, kTrackSpacing * 1.5f}, {15, -90, 0});
  // Created under the racing spot with no offset of its own, so the camera starts out in exactly
  // that view.
  GameObject* cam = w.CreateObject("RaceCamera", rig->orgCamPositionTransform.get());
  cam->SetTag(engine::render::Camera::kMainCameraTag);
  cam->AddComponent<engine::render::Camera>()->fieldOfView = 55;
  rig->cameraTransform = cam->transform();
  using engine::Keyframe;
  // The curves all go from 0 to 1, so a blend starts and ends exactly on its two spots, but each
  // axis has its own pace. Halfway through, x is at 0.5 while y, leaving with a slope of 2, is
  // already at 0.75; z has covered 0.9 by time 0.7.
  rig->XPosCurve = engine::AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
  rig->YPosCurve = engine::AnimationCurve({Keyframe{0, 0, 0, 2}, Keyframe{1, 1, 0, 0}});
  rig->ZPosCurve = engine::AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{0.7f, 0.9f, 1, 1}, Keyframe{1, 1, 0, 0}});
  rig->rotationCurve = engine::AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
  made.rig = rig;
  return made;
}

}  // namespace app
