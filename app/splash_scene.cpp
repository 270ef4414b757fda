/*
 * Registers the intro clip and a scene builder that sets up a video player with its picture
 * switched off, then hands that player to a separate Splash component.
 */
#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/media/video_player.h"
#include "engine/ui/raw_image.h"
#include "shell/startup/splash.h"

namespace app {

void RegisterSplashScene(engine::World& world) {
  // The scene builder refers to the clip only by kIntroClip, so its length is set here.
  world.Extension<engine::VideoClips>().Register({kIntroClip, kIntroLength, true});
  world.RegisterScene(kSplashScene, kSplashSceneIndex, [](engine::World& w, engine::Scene&) {
    auto* video = w.CreateObject("IntroVideo");
    auto* player = video->AddComponent<engine::VideoPlayer>();
    player->clip = kIntroClip;
    auto* picture = video->AddComponent<engine::ui::RawImage>();
    picture->SetEnabled(false);  // shown once the video has a picture
    auto* splash = w.CreateObject("Splash")->AddComponent<Splash>();
    splash->VideoPlayer = player;
  });
}

}  // namespace app
