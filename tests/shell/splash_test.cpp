/*
 * Checks that the splash screen lets the main scene in only when both the intro video and the
 * scene load are done, and that a video which cannot play or never ends does not hold the game
 * back. The scene tests boot a new world with a chosen load time in frames and measure simulated
 * seconds until MainScene is active. The timer is tested alone, and the last test runs the built
 * program as a separate process and searches its output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "engine/core/world.h"
#include "engine/media/video_player.h"
#include "engine/platform/paths.h"
#include "engine/ui/raw_image.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/startup/splash.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

class SplashTest : public testsupport::WorldTest {
 protected:
  // Consulted when a world is created, so loadFrames must be set before RestartWorld(), as Boot()
  // does.
  WorldOptions Options() const override {
    auto o = WorldTest::Options();
    o.sceneLoadFrames = loadFrames;
    return o;
  }
  void Boot(int frames, bool playable = true) {
    loadFrames = frames;
    RestartWorld();
    app::RegisterContent(*world);
    // Registered after the app's own content, so that the playable flag chosen here is the one
    // that counts.
    world->Extension<VideoClips>().Register({app::kIntroClip, app::kIntroLength, playable});
    world->LoadScene(app::kSplashScene);
    Step();
    // Valid only while the splash scene lives; the pointer dangles once the main scene has taken
    // over.
    splash = world->FindObjectOfType<Splash>();
  }
  bool MainActive() const { return world->GetActiveScene() && world->GetActiveScene()->name() == "MainScene"; }
  float SecondsUntilMain(float max) {
    return SecondsUntil([this] { return MainActive(); }, max);
  }
  int loadFrames = 2;
  Splash* splash = nullptr;
};

TEST_F(SplashTest, SceneLoadedFirstWaitsForTheVideoEnd) {
  Boot(2);
  ASSERT_NE(splash, nullptr);
  // These frames cover the two-frame load, so from here on only the video holds the main scene
  // back.
  Step(3);
  EXPECT_EQ(splash->mState, Splash::STATE::WAITING);
  EXPECT_FALSE(MainActive());
  float t = SecondsUntilMain(10);
  EXPECT_TRUE(MainActive());
  // The frames already stepped, about 0.07 s at 60 frames a second, fall within the tolerance.
  EXPECT_NEAR(t, app::kIntroLength, 0.1f);
}

TEST_F(SplashTest, VideoEndingFirstLetsTheSceneInWhenLoaded) {
  Boot(360);  // six seconds of loading
  Ref<Splash> s = splash;
  RunFor(app::kIntroLength + 0.1f);
  ASSERT_TRUE(s);
  EXPECT_EQ(splash->mState, Splash::STATE::NONE);
  EXPECT_FALSE(MainActive());
  float t = SecondsUntilMain(10);
  EXPECT_TRUE(MainActive());
  // Time already run plus the remaining wait must equal the load time: 360 frames at 60 a second
  // are 6 s.
  EXPECT_NEAR(t + app::kIntroLength + 0.1f, 6.f, 0.1f);
  EXPECT_FALSE(s);  // the splash scene went away
}

TEST_F(SplashTest, PictureShowsAQuarterSecondAfterPrepared) {
  Boot(2);
  auto* img = world->FindObjectOfType<ui::RawImage>();
  ASSERT_NE(img, nullptr);
  EXPECT_FALSE(img->enabled());
  ASSERT_NE(splash->mTimerDelay, nullptr);  // prepared on the first frame
  // 0.2 s stays short of the quarter second, and the 0.1 s that follows goes past it.
  RunFor(0.2f);
  EXPECT_FALSE(img->enabled());
  RunFor(0.1f);
  EXPECT_TRUE(img->enabled());
  // Switched off by hand: if the timer fired again, the picture would come back during the next
  // half second.
  img->SetEnabled(false);
  RunFor(0.5f);
  EXPECT_FALSE(img->enabled());  // once only
}

TEST_F(SplashTest, UnplayableVideoStartsTheGameWithAWarning) {
  ConsoleCapture log;
  Boot(2, false);
  float t = SecondsUntilMain(2);
  EXPECT_TRUE(MainActive());
  // Only the short load is waited for; neither the video's length nor the grace period is added.
  EXPECT_LT(t, 0.2f);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "cannot be played"));
}

TEST_F(SplashTest, VideoThatNeverEndsStartsTheGameAfterTheGracePeriod) {
  ConsoleCapture log;
  Boot(2);
  // A paused video does not reach its end, which leaves the clip length plus the grace period as
  // the limit on the wait.
  splash->VideoPlayer->Pause();
  // Copied now because the splash object is gone once the main scene is active.
  const float grace = splash->endGraceSeconds;
  float t = SecondsUntilMain(20);
  EXPECT_TRUE(MainActive());
  EXPECT_NEAR(t, app::kIntroLength + grace, 0.1f);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "did not end"));
}

TEST_F(SplashTest, SecondInitRequestStartsNoSecondLoad) {
  // A load of thirty frames is still in progress when the second request arrives.
  Boot(30);
  auto first = splash->mAsync;
  splash->SetState(Splash::STATE::INIT_SCENE);
  EXPECT_EQ(splash->mAsync, first);
  int loads = 0;
  // The comparison adds 1 for MainScene and 0 for other scenes.
  world->sceneLoaded.Add([&](Scene& s, LoadSceneMode) { loads += s.name() == "MainScene"; });
  SecondsUntilMain(10);
  Step(10);
  EXPECT_EQ(loads, 1);
}

TEST(SplashTimerTest, ReportsItsFinishOncePerDuration) {
  SplashTimer t;
  EXPECT_FALSE(t.JustFinished());  // a new timer reports nothing
  t.SetDuration(0.25f);
  t.Update(0.2f);
  EXPECT_FALSE(t.JustFinished());
  t.Update(0.1f);
  EXPECT_TRUE(t.IsDone());
  // The updates add up to 0.3 s, which is 0.05 s past the duration of 0.25 s.
  EXPECT_NEAR(t.GetOverhead(), 0.05f, 1e-6);
  EXPECT_TRUE(t.JustFinished());
  // Asking uses up the report, so the same finish is not reported twice.
  EXPECT_FALSE(t.JustFinished());
  t.Reset();
  EXPECT_FLOAT_EQ(t.GetTime(), 0.25f);
  // Forces the finish right after the reset, with no time run. The overhead is therefore the whole
  // duration as a negative number, and one new finish is reported.
  t.SetTimerDone();
  EXPECT_FLOAT_EQ(t.GetOverhead(), -0.25f);
  EXPECT_TRUE(t.JustFinished());
}

// The real program: --headless --frames reaches the main scene, fetches the local remote
// configuration, lands on the first-run profile editor or, with a stored name, the home screen,
// and exits cleanly.
std::string RunProgram(const std::string& dataDir, const std::string& extra = "") {
  // Kept inside the data directory, so it is removed together with it. A second run in the same
  // directory overwrites the file.
  std::string out = dataDir + "/out.txt";
  // A std::string cannot be built from a null pointer, so the caller has to skip the test first
  // when the variable is unset.
  std::string cmd = std::string(std::getenv("WORDRACE_BIN_DIR")) + "/wordrace --headless --fixed-step --frames 400 " +
                    extra + " --data-dir " + dataDir + " > " + out + " 2>&1";
  int rc = std::system(cmd.c_str());
  std::string text;
  EXPECT_TRUE(engine::ReadFile(out, text));
  EXPECT_EQ(rc, 0) << text;
  return text;
}

TEST(WordraceProgram, HeadlessRunReachesTheMainSceneAndItsFirstScreen) {
  if (!std::getenv("WORDRACE_BIN_DIR")) GTEST_SKIP() << "WORDRACE_BIN_DIR not set";
  std::string dir = testsupport::MakeTempDir();
  std::string text = RunProgram(dir);
  EXPECT_NE(text.find("Scene active: MainScene"), std::string::npos) << text;
  EXPECT_NE(text.find("Remote configuration fetched: true\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Profile editor shown\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Home screen shown"), std::string::npos) << text;

  {  // a player who has a name
    // The inner block ends this world before the program runs again on the same directory; only
    // the saved name carries over.
    engine::WorldOptions o;
    o.dataDir = dir;
    o.configDir = testsupport::SourceDir() + "/config";
    engine::World w(o);
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    ASSERT_TRUE(EncryptedPrefs::Save());
  }
  text = RunProgram(dir);
  testsupport::RemoveDir(dir);
  EXPECT_NE(text.find("Home screen shown\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Profile editor shown"), std::string::npos) << text;

  // A name given on the command line stands in for the profile editor on a first run.
  std::string fresh = testsupport::MakeTempDir();
  // The new directory holds no stored name, so only the option can account for the home screen.
  text = RunProgram(fresh, "--player-name Bo");
  testsupport::RemoveDir(fresh);
  EXPECT_NE(text.find("Home screen shown\n"), std::string::npos) << text;
}

}  // namespace
