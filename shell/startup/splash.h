#pragma once
// Splash: plays the intro video while "MainScene" loads in the background with activation held,
// and lets the main scene in when the video ends. If the video fails, or no end comes within a
// grace period after the clip's length, the main scene is let in anyway.
#include <memory>

#include "engine/core/engine.h"
#include "engine/media/video_player.h"
#include "shell/startup/splash_timer.h"

class Splash : public engine::Component {
 public:
  enum class STATE { NONE = 0, INIT_SCENE = 1, WAITING = 2 };

  static constexpr const char* kMainScene = "MainScene";
  static constexpr float kPictureDelay = 0.25f;

  engine::Ref<engine::VideoPlayer> VideoPlayer;  // set by the scene
  std::shared_ptr<engine::AsyncOperation> mAsync;
  STATE mState = STATE::NONE;
  std::unique_ptr<SplashTimer> mTimerDelay;
  // Seconds past the clip's length to wait for its end before starting anyway.
  float endGraceSeconds = 5.f;

  void Start() override;
  void Update() override;
  void SetState(STATE state);
  void OnPrepareCompleted();
  void OnVideoEnd();
  void ActivateScene();
  engine::Routine LoadScene();

 private:
  void OnVideoError(const std::string& message);
  engine::Routine EndWatchdog(float seconds);
  bool videoEnded_ = false;
  bool activationAllowed_ = false;
};
