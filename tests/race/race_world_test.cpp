// The race world through the real main scene, templates and environment scenes: tracks, runners,
// blocks and their pool, the race camera and the environments.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/render/camera.h"
#include "menus/results/leader_result.h"
#include "race/bots/bot.h"
#include "race/world/block.h"
#include "race/world/camera_controller.h"
#include "race/world/environment.h"
#include "race/world/environment_manager.h"
#include "race/world/figure_pose.h"
#include "race/world/npc_controller.h"
#include "race/world/player_controller.h"
#include "race/world/pool_manager.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/tourney/tourney_manager.h"
#include "tests/race/play_fixture.h"
#include "tests/support/signed_in.h"

using namespace engine;
using EnvType = EnvironmentManager::EnvironmentType;
using engine::render::Camera;

namespace {

Tessil::OpponentData Opponent(const std::string& id) { return {id, "", id, nullptr, ""}; }

class RaceWorldTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Boot();
    tracks = TracksManager::Instance();
    env = gm->environmentManager.get();
    rig = world->FindObjectOfType<CameraController>();
  }
  void LoadEnvironment(EnvType type) {
    gm->envType = type;
    env->InitializeEnvironment();
    ASSERT_TRUE(RunUntil([&] { return env->IsInitialized; }, 1));
  }
  // A race of `length` letters set up as the race controller does it, three runner models drawn.
  void NewRace(int length, EnvType type = EnvType::beach, bool tutorial = false) {
    if (!race) race = world->CreateObject("Race")->AddComponent<GamePlayController>();
    race->gameMode = GameMode::multiplayer;
    race->IsTutorial = tutorial;
    race->usedCharacters = {{3, false}, {5, false}, {1, false}};
    LoadEnvironment(type);
    tracks->InitializeTracks(4, length);
  }
  Track* TrackAt(int i) { return tracks->tracks.at(static_cast<std::size_t>(i)).get(); }
  PlayerController* Runner(int i) { return TrackAt(i)->character.get(); }
  Environment* Env() { return tracks->currentEnvironment.get(); }
  float L() { return TrackAt(0)->blocksGenerator->SingleBlockLength(); }
  std::vector<Block*> Blocks(int track) {
    std::vector<Block*> out;
    for (auto& b : TrackAt(track)->blocksGenerator->generatedBlocks) out.push_back(b->GetComponent<Block>());
    return out;
  }
  const std::vector<std::string>& Triggers(int track) { return Runner(track)->anim->triggerLog(); }
  // Gives a track its whole length and runs until its runner stands at its end spot.
  void Finish(int track, int length) {
    TrackAt(track)->MoveCharacter(std::string(static_cast<std::size_t>(length), 'a'), true);
    ASSERT_TRUE(RunUntil([&] { return Runner(track)->completed; }, 20));
  }

  TracksManager* tracks = nullptr;
  EnvironmentManager* env = nullptr;
  CameraController* rig = nullptr;
  Ref<GamePlayController> race;
};

TEST_F(RaceWorldTest, TracksAreLaidSideBySideWithTheFinishLineAtTheirLength) {
  for (int length : {3, 8, 12}) {
    NewRace(length);
    ASSERT_EQ(tracks->tracks.size(), 4u) << length;  // made once, then reused
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(TrackAt(i)->gameObject()->activeSelf());
      EXPECT_EQ(TrackAt(i)->totalTrackLength, length);
      EXPECT_FLOAT_EQ(TrackAt(i)->transform()->localPosition().z, tracks->trackSpacing * static_cast<float>(i));
      EXPECT_EQ(TrackAt(i)->IsMyPlayer, i == 0);
      EXPECT_EQ(Runner(i)->arrow->activeSelf(), i == 0);
    }
    EXPECT_TRUE(Env()->finishLineObject->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Env()->finishLineObject->position().x, L() * static_cast<float>(length));
    // The runner that covers the whole track stops on the finish line.
    EXPECT_NEAR(TrackAt(0)->startPoint->position().x + L() * static_cast<float>(length),
                Env()->finishLineObject->position().x, 1e-4f);
    // Models in draw order; the fourth track finds none left and wears model 0.
    const char* models[] = {"Runner3", "Runner5", "Runner1", "Runner0"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Runner(i)->Model()->gameObject()->name(), models[i]);
    // The beach shows every start block, the local player's in its own colour.
    EXPECT_EQ(TrackAt(0)->startBlock->meshRenderer->material(), TrackAt(0)->startBlock->greenMat.get());
    EXPECT_TRUE(TrackAt(1)->startBlock->gameObject()->activeSelf());
    EXPECT_EQ(TrackAt(1)->startBlock->meshRenderer->material(), TrackAt(1)->startBlock->whiteMat.get());
    EXPECT_EQ(rig->tempTargetRef.get(), Runner(0)->transform());
    EXPECT_EQ(race->myPlayer.get(), Runner(0));
    const Ref<PlayerController> old = Runner(0);
    tracks->ResetTracks();
    Step();
    EXPECT_FALSE(old);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(TrackAt(i)->gameObject()->activeSelf());
    EXPECT_FALSE(Env());
  }
  NewRace(5, EnvType::city);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(TrackAt(i)->startBlock->gameObject()->activeSelf());
  // Outside a race the reset leaves everything as it is.
  race->gameMode = GameMode::singleplayer;
  tracks->ResetTracks();
  EXPECT_TRUE(TrackAt(0)->gameObject()->activeSelf());
}

TEST_F(RaceWorldTest, ARunnerRunsItsWordsInOneGoAndFinishesOnTheFrameAfterItReachesTheEnd) {
  NewRace(7);
  rig->SkipStartAnimation();
  Track* track = TrackAt(2);
  PlayerController* runner = Runner(2);
  const float start = runner->transform()->position().x;
  track->MoveCharacter("abc", false);
  RunFor(Track::kMoveDelay + 0.02f);
  EXPECT_TRUE(runner->moving);
  EXPECT_TRUE(runner->anim->GetBool("move"));
  RunFor(0.3f);
  track->MoveCharacter("defg", true);  // arrives during the first run: the run is lengthened
  EXPECT_FLOAT_EQ(runner->targetPosition.x, runner->transform()->localPosition().x -
                                                (runner->transform()->position().x - start) + 3 * L());
  RunFor(Track::kMoveDelay + 0.02f);
  EXPECT_FLOAT_EQ(runner->targetPosition.x - (runner->transform()->position().x - runner->transform()->localPosition().x),
                  start + 7 * L());
  // Step until the runner reaches its target: the track ends on the next frame, not this one.
  while (runner->transform()->localPosition().x < runner->targetPosition.x) {
    EXPECT_TRUE(runner->moving);
    Step();
  }
  EXPECT_FALSE(track->gameEnded);
  EXPECT_LT(runner->transform()->position().x - (start + 7 * L()), runner->speed * testsupport::kStep + 1e-4f);
  Step();
  EXPECT_TRUE(track->gameEnded);
  EXPECT_FALSE(runner->moving);
  EXPECT_EQ(Triggers(2), std::vector<std::string>{"final"});
  EXPECT_FALSE(race->levelEnded());  // only the local runner ends the level
  // Then it walks to its end spot (z = 4, above 2.5: it turns right) and may play its result.
  ASSERT_TRUE(RunUntil([&] { return runner->completed; }, 10));
  EXPECT_NEAR(runner->transform()->position().x, Env()->endPositions->GetChild(2)->position().x, 0.1f);
  EXPECT_EQ(Triggers(2).back(), "rightturn");
  EXPECT_FALSE(runner->anim->GetBool("move"));

  // A total that passes the length without equalling it never finishes the track.
  Track* other = TrackAt(1);
  other->MoveCharacter("abcd", false);
  other->MoveCharacter("efgh", true);
  RunFor(6);
  EXPECT_FALSE(other->gameEnded);
  EXPECT_FALSE(Runner(1)->completed);
  Runner(1)->PlayResultAnimation(1);  // never arrived: no result
  EXPECT_TRUE(std::find(Triggers(1).begin(), Triggers(1).end(), "victory") == Triggers(1).end());
}

TEST_F(RaceWorldTest, BlocksAreLaidAQuarterSecondApartOneWordAfterAnother) {
  NewRace(6);
  Track* mine = TrackAt(0);
  mine->MoveCharacter("cat", false);
  mine->MoveCharacter("doG", true);  // waits for the first word's blocks
  std::vector<float> laidAt;
  for (float t = 0; laidAt.size() < 6 && t < 3; t += testsupport::kStep) {
    while (laidAt.size() < Blocks(0).size()) laidAt.push_back(t);
    Step();
  }
  ASSERT_EQ(laidAt.size(), 6u);
  for (std::size_t i = 1; i < 3; ++i) EXPECT_NEAR(laidAt[i] - laidAt[i - 1], 0.25f, 0.02f) << i;
  // The second word starts once the first word's last block has had its pause.
  EXPECT_NEAR(laidAt[3] - laidAt[2], 0.25f + testsupport::kStep, 0.02f);
  for (std::size_t i = 4; i < 6; ++i) EXPECT_NEAR(laidAt[i] - laidAt[i - 1], 0.25f, 0.02f) << i;
  const Vector3 origin = mine->blocksGenerator->BlocksStartPosition();
  const char* letters[] = {"c", "a", "t", "d", "o", "G"};
  std::vector<Block*> laid = Blocks(0);
  for (std::size_t i = 0; i < laid.size(); ++i) {
    EXPECT_NEAR(laid[i]->transform()->position().x, origin.x + L() * static_cast<float>(i), 1e-4f) << i;
    EXPECT_TRUE(laid[i]->letterContainer->activeSelf());
    EXPECT_EQ(laid[i]->letterText->text, letters[i]);
    const bool last = i == 5;
    EXPECT_EQ(laid[i]->meshRenderer->material(), last ? laid[i]->lastBlockMat_MyPlayer.get() : laid[i]->greenMat.get());
    EXPECT_EQ(laid[i]->letterText->color, last ? laid[i]->letterBlackColor : laid[i]->letterColor);
  }
  // It popped up and has landed.
  RunFor(0.6f);
  EXPECT_NEAR(laid[5]->mesh->transform()->localPosition().y, 0, 1e-4f);

  // Back to the pool with the reset; another racer's blocks never show a letter.
  tracks->ResetTracks();
  NewRace(3);
  TrackAt(1)->MoveCharacter("xyz", true);
  RunFor(1);
  laid = Blocks(1);
  ASSERT_EQ(laid.size(), 3u);
  for (Block* b : laid) EXPECT_FALSE(b->letterContainer->activeSelf());
  EXPECT_EQ(laid[0]->meshRenderer->material(), laid[0]->whiteMat.get());
  EXPECT_EQ(laid[2]->meshRenderer->material(), laid[2]->lastBlockMat.get());
}

TEST_F(RaceWorldTest, ThePoolGrowsPastItsFirstTwentyAndKeepsWhatItMade) {
  PoolManager* pool = PoolManager::Instance();
  ASSERT_EQ(pool->blocks.size(), 20u);
  for (auto& b : pool->blocks) EXPECT_FALSE(b->activeSelf());
  std::vector<Ref<GameObject>> taken;
  for (int i = 0; i < 21; ++i) taken.emplace_back(pool->GetABlock());
  EXPECT_EQ(pool->blocks.size(), 21u);
  EXPECT_EQ(taken[0].get(), pool->blocks[0].get());  // handed out in list order
  pool->ResetBlocks(taken);
  for (int i = 0; i < 21; ++i) pool->GetABlock();
  EXPECT_EQ(pool->blocks.size(), 21u);
}

TEST_F(RaceWorldTest, TheCameraFliesInFollowsTheRunnerAndMovesToTheFinishView) {
  NewRace(10);
  Transform* cam = rig->cameraTransform.get();
  EXPECT_EQ(render::Camera::main(), cam->GetComponent<render::Camera>());
  EXPECT_NEAR(Vector3::Distance(cam->position(), rig->startCamPositionTransfrom->position()), 0, 1e-3f);
  RunFor(5);
  EXPECT_FALSE(race->IsStartAnimationsDone);
  EXPECT_FALSE(rig->target);
  RunFor(5.05f);
  EXPECT_TRUE(race->IsStartAnimationsDone);
  EXPECT_NEAR(cam->localPosition().magnitude(), 0, 1e-3f);
  EXPECT_EQ(rig->target.get(), Runner(0)->transform());

  // Following: the rig closes in on the runner, targetOffset ahead.
  TrackAt(0)->MoveCharacter("abcdefghij", true);
  RunFor(1);
  const Vector3 before = rig->transform()->position();
  Step();
  const Vector3 goal = Runner(0)->transform()->position() + Vector3{rig->targetOffset, 0, 0};
  const float t = rig->smoothSpeed * testsupport::kStep;
  EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), before + (goal - before) * t), 0, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return race->levelEnded(); }, 8));
  // The runner finished: the finish view relative to where the rig stopped.
  EXPECT_TRUE(rig->atEndPosition());
  const Vector3 stopped = rig->transform()->position();
  RunFor(CameraController::kEndSeconds + 0.1f);
  EXPECT_NEAR(Vector3::Distance(cam->position(), stopped + rig->endCamOrgLocalPosition), 0, 1e-3f);

  // A skipped intro is on the racing spot at once; a lost race looks from the finish-line spot.
  tracks->ResetTracks();
  race->IsStartAnimationsDone = false;
  NewRace(10);
  RunFor(1);
  rig->SkipStartAnimation();
  EXPECT_TRUE(race->IsStartAnimationsDone);
  EXPECT_NEAR(cam->localPosition().magnitude(), 0, 1e-5f);
  RunFor(10);  // the stopped tweens never move it again
  EXPECT_NEAR(cam->localPosition().magnitude(), 0, 1e-5f);
  rig->MoveToEndPosition(false);
  RunFor(CameraController::kEndSeconds + 0.1f);
  EXPECT_NEAR(Vector3::Distance(cam->position(), Env()->finishLineCamPosition->position()), 0, 1e-3f);
}

TEST_F(RaceWorldTest, TheEnvironmentLoadsRecyclesItsSceneryAndUnloads) {
  Scene* main = world->GetActiveScene();
  LoadEnvironment(EnvType::city);
  EXPECT_EQ(world->GetActiveScene()->name(), app::kCityScene);
  Environment* scenery = env->currentEnvironment.get();
  ASSERT_NE(scenery, nullptr);
  EXPECT_EQ(env->target.get(), rig->cameraTransform.get());
  EXPECT_FALSE(scenery->GetComponentsInChildren<NPCController>(true).empty());
  EXPECT_GT(scenery->GetComponentsInChildren<NPCController>(true).front()->transform()->childCount(), 0);

  // A camera far past the check point makes one move a frame until it is ahead again.
  const float check = env->nextPositionToMakeChanges;
  const float half = scenery->distanceBetween / 2;
  std::vector<float> z;
  for (auto& piece : scenery->environments) z.push_back(piece->transform()->localPosition().z);
  rig->cameraTransform->SetPosition({check + 2 * half + 1, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(env->nextPositionToMakeChanges, check + half);
  Step(5);
  EXPECT_FLOAT_EQ(env->nextPositionToMakeChanges, check + 3 * half);
  EXPECT_FLOAT_EQ(scenery->startCheckTransform->position().x, check + 3 * half);
  EXPECT_EQ(env->nextEnvironmentToMove, 1);  // pieces 0, 1, 0 were moved
  EXPECT_FLOAT_EQ(scenery->environments[0]->transform()->localPosition().z, z[0] - 2 * scenery->distanceBetween);
  EXPECT_FLOAT_EQ(scenery->environments[1]->transform()->localPosition().z, z[1] - scenery->distanceBetween);

  env->ResetEnvironment();
  EXPECT_EQ(world->GetActiveScene(), main);
  Step();
  EXPECT_EQ(world->GetSceneByName(app::kCityScene), nullptr);
  EXPECT_FALSE(env->target);
  env->ResetEnvironment();  // nothing loaded: nothing to unload
  Step();
  EXPECT_EQ(world->GetActiveScene(), main);
  EXPECT_EQ(world->sceneCount(), 1);
}

TEST_F(RaceWorldTest, AMissingEnvironmentEntryFallsBackAndTheMainSceneIsNeverLoadedAgain) {
  Scene* main = world->GetActiveScene();
  env->environments = {{EnvType::beach, app::kBeachSceneIndex}};
  LoadEnvironment(EnvType::city);
  EXPECT_EQ(world->GetActiveScene()->name(), app::kBeachScene);
  env->ResetEnvironment();
  Step();
  // An entry naming the main scene itself is not loaded into it.
  env->environments = {{EnvType::beach, main->buildIndex()}};
  LoadEnvironment(EnvType::beach);
  Step(3);
  EXPECT_EQ(world->sceneCount(), 1);
  EXPECT_EQ(world->GetActiveScene(), main);
  EXPECT_TRUE(env->IsEnvironmentActive());  // the race goes on without one

  // Scenery without pieces still moves its check point and never divides by zero.
  env->environments = {{EnvType::beach, app::kBeachSceneIndex}};
  LoadEnvironment(EnvType::beach);
  env->currentEnvironment->environments.clear();
  const float check = env->nextPositionToMakeChanges;
  env->ChangeEnvironment();
  EXPECT_FLOAT_EQ(env->nextPositionToMakeChanges, check + env->currentEnvironment->distanceBetween / 2);
}

TEST_F(RaceWorldTest, TrackEndsAreReportedByOpponentAndBotScoresGoToTheirOpponent) {
  NewRace(3);
  rig->SkipStartAnimation();
  // Four opponents, one id twice: the first keeps its track and the fourth has none.
  tracks->InitReplaytrack({Opponent("a"), Opponent("b"), Opponent("a"), Opponent("c")});
  EXPECT_EQ(tracks->ReplayTrack.size(), 2u);
  EXPECT_EQ(tracks->ReplayTrack.at("a").get(), TrackAt(1));
  EXPECT_EQ(tracks->ReplayTrack.at("b").get(), TrackAt(2));
  tracks->MoveSelectedPlayer("nobody", "abc", true);  // unknown ids do nothing
  tracks->PlayerReplayStopped("nobody");

  std::vector<std::string> reports;
  tracks->OnPlayerGameEnded.Add(race.get(), [&](const std::string& id, bool fromBot, std::int64_t ms) {
    reports.push_back(id + (fromBot ? " bot " : " ") + std::to_string(ms));
  });
  TourneyManager::Instance()->tempMatchData.emplace(
      "t", "m", std::map<std::string, std::string>{}, 2, std::vector<Tessil::Tourney::Connector::leaderBoardData>{}, "",
      "Ann", "", std::vector<Tessil::OpponentData>{Opponent("a"), Opponent("b")}, "");
  // Track 1 is a bot's: its clock says 2.5 s when its last word starts moving.
  auto* driver = TrackAt(1)->gameObject()->AddComponent<Bot>();
  driver->runTimer = false;
  driver->totalTimeTaken = 2.5f;
  TrackAt(1)->bot = driver;
  TrackAt(1)->MoveCharacter("abc", true);
  tracks->MoveSelectedPlayer("b", "ab", false);
  tracks->PlayerReplayStopped("b");
  ASSERT_TRUE(RunUntil([&] { return TrackAt(1)->gameEnded; }, 5));
  TrackAt(0)->MoveCharacter("xyz", true);
  ASSERT_TRUE(RunUntil([&] { return TrackAt(0)->gameEnded; }, 5));
  EXPECT_EQ(reports, (std::vector<std::string>{"b 0", "a bot 2000", " 0"}));
  EXPECT_FLOAT_EQ(TourneyManager::Instance()->tempMatchData->OpponentsDetail[0].score, 2000);
  EXPECT_TRUE(tracks->IsPlayerGameEnded("b"));
  EXPECT_FALSE(tracks->IsPlayerCompleted("b"));
  EXPECT_TRUE(tracks->IsPlayerCompleted("a"));
  EXPECT_FALSE(tracks->IsPlayerCompleted("nobody"));

  // A bot on a track with no opponent in the match is not written anywhere.
  driver = TrackAt(3)->gameObject()->AddComponent<Bot>();
  TrackAt(3)->bot = driver;
  tracks->CallOnPlayerGameEnded(TrackAt(3), false, true, 1.5f);
  TourneyManager::Instance()->tempMatchData.reset();
  tracks->CallOnPlayerGameEnded(TrackAt(1), false, true, 1.5f);
  EXPECT_EQ(reports.back(), "a bot 1500");
}

TEST_F(RaceWorldTest, ResultsPlayInRowOrderAndConfettiMarksTheWinner) {
  Tessil::Common::TessilController::Instance()->CurrentSession = std::make_shared<testsupport::SignedIn>();
  NewRace(2);
  rig->SkipStartAnimation();
  tracks->InitReplaytrack({Opponent("a"), Opponent("b"), Opponent("c")});
  for (int i = 0; i < 3; ++i) Finish(i, 2);  // the fourth racer never arrives
  tracks->PlayResultAnimation({{"b", "B", 1, 0, 0}, {"me", "Ann", 2, 0, 0}, {"x", "X", 3, 0, 0}, {"c", "C", 4, 0, 0}});
  EXPECT_EQ(Triggers(2).back(), "victory");
  EXPECT_TRUE(Runner(2)->anim->GetBool("completed"));
  EXPECT_EQ(Triggers(0).back(), "defeat");
  EXPECT_EQ(Triggers(1).back(), "leftturn");  // "a" has no row
  EXPECT_EQ(Triggers(3), std::vector<std::string>{});  // "c" never arrived
  EXPECT_TRUE(Env()->confetti->activeSelf());
  EXPECT_NEAR(Vector3::Distance(Env()->confetti->transform()->position(), Env()->endPositions->GetChild(2)->position()),
              0, 1e-4f);

  // The tutorial: the player wins, confetti at the first spot, everyone else loses.
  tracks->ResetTracks();
  NewRace(2, EnvType::beach, true);
  rig->SkipStartAnimation();
  for (int i = 0; i < 4; ++i) Finish(i, 2);
  tracks->PlayResultAnimation({});
  EXPECT_EQ(Triggers(0).back(), "victory");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Triggers(i).back(), "defeat");
  EXPECT_NEAR(Vector3::Distance(Env()->confetti->transform()->position(), Env()->endPositions->GetChild(0)->position()),
              0, 1e-4f);
}

TEST_F(RaceWorldTest, ARaceMovesTheRunnerBlockByBlockUnderTheCameraToTheFinishLine) {
  GamePlay* game = StartRace(R"({"level":2,"lives":3,"global_level_time":90,"word_list":[)"
                             R"({"context":"A pet","correct":"cat","alphabets":"x"},)"
                             R"({"context":"Wool","correct":"sheep","alphabets":"q"}]})");
  ASSERT_NE(game, nullptr);
  race = Controller();
  PlayerController* runner = Runner(0);
  const float start = runner->transform()->position().x;
  const float frame = runner->speed * testsupport::kStep + 1e-4f;
  const float rigBefore = rig->transform()->position().x;
  Answer("cat");
  ASSERT_TRUE(RunUntil([&] { return runner->moving; }, 3));
  ASSERT_TRUE(RunUntil([&] { return !runner->moving; }, 3));
  EXPECT_NEAR(runner->transform()->position().x, start + 3 * L(), frame);
  EXPECT_EQ(Blocks(0).size(), 3u);
  EXPECT_GT(rig->transform()->position().x, rigBefore);  // the camera follows
  WaitForInput();
  Answer("sheep");
  ASSERT_TRUE(RunUntil([&] { return race->levelEnded(); }, 5));
  EXPECT_TRUE(TrackAt(0)->gameEnded);
  EXPECT_EQ(Blocks(0).size(), 8u);
  EXPECT_NEAR(runner->transform()->position().x, Env()->finishLineObject->position().x, frame);
  EXPECT_NEAR(Blocks(0).back()->transform()->position().x, Env()->finishLineObject->position().x, 1e-4f);
  EXPECT_TRUE(rig->atEndPosition());
}

TEST_F(RaceWorldTest, AResetWhileTheEnvironmentLoadsUnloadsItOnceItIsIn) {
  Scene* main = world->GetActiveScene();
  gm->envType = EnvType::beach;
  env->InitializeEnvironment();
  EXPECT_FALSE(env->IsInitialized);
  env->ResetEnvironment();
  RunFor(0.2f);
  EXPECT_EQ(world->GetSceneByName(app::kBeachScene), nullptr);
  EXPECT_EQ(world->GetActiveScene(), main);
  // A load asked for again before the first is in replaces it.
  env->InitializeEnvironment();
  gm->envType = EnvType::city;
  env->InitializeEnvironment();
  ASSERT_TRUE(RunUntil([&] { return env->IsInitialized; }, 1));
  Step(2);
  EXPECT_EQ(world->GetSceneByName(app::kBeachScene), nullptr);
  EXPECT_EQ(world->GetActiveScene()->name(), app::kCityScene);
  EXPECT_TRUE(env->IsEnvironmentActive());
}

TEST_F(RaceWorldTest, AWordArrivingAfterTheResetDoesNotCountInTheNextRace) {
  NewRace(4);
  tracks->ResetTracks();
  // A bot's word due in the frame of the reset, before the game screen is gone.
  tracks->MovePlayerInTrack(1, "abc", false);
  NewRace(4);
  EXPECT_EQ(TrackAt(1)->blocksCovered, 0);
  Finish(1, 4);
  EXPECT_TRUE(TrackAt(1)->IsPlayerCompleted());
  EXPECT_TRUE(TrackAt(1)->gameEnded);
}

TEST_F(RaceWorldTest, AStandingRunnerShowsSideVariantsThenTheBoredOne) {
  GameObject* model = world->Instantiate("Gameplay/Characters/Runner0");
  auto* animator = model->GetComponent<Animator>();
  auto side = [&] { return std::fabs(animator->GetFloat("IdleStateX")); };
  auto bored = [&] { return animator->GetFloat("IdleStateY"); };
  RunFor(4.5f);
  EXPECT_LT(side(), 0.01f);
  RunFor(1);  // the check at 5 s picks a side
  EXPECT_GT(side(), 0.9f);
  RunFor(1);  // back to normal at the end of the 2 s idle loop
  EXPECT_LT(side(), 0.1f);
  // The first check after 15 s standing plays the bored variant, once.
  const float boredAt = 6.5f + SecondsUntil([&] { return bored() > 0.5f; }, 20);
  EXPECT_GT(boredAt, 15);
  EXPECT_LT(boredAt, 15 + 5 + 2 + 0.5f);  // within one interval and one idle loop
  EXPECT_LT(side(), 0.1f);
  EXPECT_TRUE(RunUntil([&] { return bored() < 0.1f; }, 3));  // and the cycle starts over
}

TEST_F(RaceWorldTest, RunnersArePosedByTheirAnimatorsAndSpectatorsCheerFacingTheTracks) {
  NewRace(8);
  PlayerController* runner = Runner(0);
  auto* pose = runner->Model()->GetComponent<RunnerPose>();
  ASSERT_NE(pose, nullptr);
  auto facing = [](const FigurePose* p) { return p->parts.figure->rotation() * Vector3::forward(); };
  RunFor(0.5f);
  // Standing at the start: legs together, facing the race's way.
  EXPECT_LT(std::fabs(pose->joints().legLeft), 5);
  EXPECT_GT(facing(pose).x, 0.99f);

  // Running: the legs swing against each other and the body bobs, still facing ahead.
  TrackAt(0)->MoveCharacter("abcd", false);
  float legMin = 0, legMax = 0, bobMin = 1, bobMax = -1;
  for (int i = 0; i < 60; ++i) {
    Step();
    const FigureJoints& j = pose->joints();
    legMin = std::min(legMin, j.legLeft), legMax = std::max(legMax, j.legLeft);
    bobMin = std::min(bobMin, j.bob), bobMax = std::max(bobMax, j.bob);
    EXPECT_NEAR(j.legLeft, -j.legRight, 1e-3);
  }
  EXPECT_LT(legMin, -20);
  EXPECT_GT(legMax, 20);
  EXPECT_GT(bobMax - bobMin, 0.03f);
  EXPECT_GT(facing(pose).x, 0.95f);

  // Done: it turns to the camera; a win makes it jump with its arms up.
  TrackAt(0)->MoveCharacter("efgh", true);
  ASSERT_TRUE(RunUntil([&] { return runner->completed; }, 20));
  RunFor(1.5f);
  const Vector3 toCamera = (Camera::main()->transform()->position() - runner->transform()->position());
  const Vector3 flat = Vector3{toCamera.x, 0, toCamera.z}.normalized();
  EXPECT_GT(Vector3::Dot(facing(pose), flat), 0.9f);
  runner->PlayResultAnimation(1);
  float highest = 0, armsUp = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    highest = std::max(highest, pose->joints().bob);
    armsUp = std::max(armsUp, pose->joints().armLeft);
  }
  EXPECT_GT(highest, 0.2f);
  EXPECT_GT(armsUp, 120);

  // Spectators move their arms and face the tracks.
  const std::vector<SpectatorPose*> crowd = world->FindObjectsOfType<SpectatorPose>();
  ASSERT_GE(crowd.size(), 3u);
  auto moved = [](const FigureJoints& a, const FigureJoints& b) {
    return std::fabs(a.armLeft - b.armLeft) + std::fabs(a.armRight - b.armRight) + std::fabs(a.armLeftOut - b.armLeftOut) +
           std::fabs(a.armRightOut - b.armRightOut) + 100 * std::fabs(a.bob - b.bob);
  };
  for (SpectatorPose* fan : crowd) {
    const FigureJoints before = fan->joints();
    RunFor(0.2f);
    EXPECT_GT(moved(before, fan->joints()), 5);
    const float towards = fan->tracksZ - fan->transform()->position().z;
    EXPECT_GT(facing(fan).z * towards, 0);
  }
}

}  // namespace
