#pragma once
// The game's scenes and templates (what an editor would have authored) and the program entry.
#include <string>

namespace engine {
class World;
}

namespace app {

// Build indices of the scenes.
inline constexpr int kSplashSceneIndex = 0;
inline constexpr int kMainSceneIndex = 1;
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kIntroClip = "intro";
inline constexpr float kIntroLength = 3.0f;

// Registers every scene, template and media clip of the game with the world.
void RegisterContent(engine::World& world);
void RegisterSplashScene(engine::World& world);
void RegisterMainScene(engine::World& world);
// The templates the game manager instantiates: the race and endless game-play objects, the
// matchmaking screen and the profile editor.
void RegisterGameTemplates(engine::World& world);

int Main(int argc, char** argv);

}  // namespace app
