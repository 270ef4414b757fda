/*
 * The intro video and the loading of the main scene run side by side. The scene is let in through
 * ActivateScene, which the video's end, a playback error or the watchdog calls, whichever comes
 * first. `activationAllowed_` remembers that permission, so it does not matter whether the load
 * operation exists yet. Without a video player the permission is given at once.
 */
#include "shell/startup/splash.h"

#include "engine/core/world.h"
#include "engine/ui/raw_image.h"

void Splash::Start() {
  if (engine::VideoPlayer* vp = VideoPlayer.get()) {
    vp->loopPointReached.Add(this, [this](engine::VideoPlayer&) { OnVideoEnd(); });
    vp->prepareCompleted.Add(this, [this](engine::VideoPlayer&) { OnPrepareCompleted(); });
    vp->errorReceived.Add(this, [this](engine::VideoPlayer&, const std::string& m) { OnVideoError(m); });
    // The wait counts from here, so preparing the video uses up part of it: an 8 s clip is given 8
    // + 5 = 13 s.
    StartRoutine(EndWatchdog(static_cast<float>(vp->length()) + endGraceSeconds));
  } else {
    engine::Console::Warning("Splash has no video player; starting the game without the intro", this);
    activationAllowed_ = true;
  }
  SetState(STATE::INIT_SCENE);
}

void Splash::Update() {
  if (mTimerDelay) {
    mTimerDelay->Update(engine::Time::deltaTime());
    // JustFinished answers true once per duration, so the picture is switched on a single time,
    // about 0.25 s after the video is prepared.
    if (mTimerDelay->JustFinished() && VideoPlayer) {
      if (auto* img = VideoPlayer->GetComponent<engine::ui::RawImage>()) img->SetEnabled(true);
    }
  }
}

void Splash::SetState(STATE state) {
  mState = state;
  if (state == STATE::INIT_SCENE) {
    // One load of the main scene only: a second request while one runs is ignored.
    if (mAsync) {
      engine::Console::Warning("Splash: the main scene is already loading", this);
      return;
    }
    StartRoutine(LoadScene());
  }
}

void Splash::OnPrepareCompleted() {
  mTimerDelay = std::make_unique<SplashTimer>();
  mTimerDelay->SetDuration(kPictureDelay);
}

void Splash::OnVideoEnd() {
  videoEnded_ = true;
  ActivateScene();
}

void Splash::ActivateScene() {
  // Kept in the flag as well, because the video can end or fail before LoadScene has an operation
  // to pass it to; LoadScene then copies the flag.
  activationAllowed_ = true;
  if (mAsync) mAsync->allowSceneActivation = true;
  mState = STATE::NONE;
}

void Splash::OnVideoError(const std::string& message) {
  engine::Console::Warning("Splash: the intro video cannot be played (" + message + "); starting the game", this);
  ActivateScene();
}

engine::Routine Splash::EndWatchdog(float seconds) {
  co_await engine::RealSeconds{seconds};
  // Does nothing when the end or an error has already let the scene in.
  if (!videoEnded_ && !activationAllowed_) {
    engine::Console::Warning("Splash: the intro video did not end in time; starting the game", this);
    ActivateScene();
  }
}

engine::Routine Splash::LoadScene() {
  mAsync = world().LoadSceneAsync(kMainScene);
  if (!mAsync) co_return;
  mAsync->allowSceneActivation = activationAllowed_;
  while (mAsync->progress() < 0.9f) co_await engine::NextFrame{};
  SetState(STATE::WAITING);
}
