#pragma once
// The game's scenes and templates (what an editor would have authored) and the program entry.
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine
class SoundManager;
class DailyBonus;
class PowerUpsManager;
class PowerUpsUI;
class CameraController;
class EnvironmentManager;
class MainScreen;
class CoinAnimation;
class GameAlert;
class NoInternetDialogue;
class NoNetworkDialogue;
class PSManager;
class PlayerResultScreen;
class DailyChallengeMainScreen;
class PurchaseRewardsManager;
class Shop;
class ShopBuyOptions;
class SkipCoolDownPopUp;

namespace app {

// Build indices of the scenes.
inline constexpr int kSplashSceneIndex = 0;
inline constexpr int kMainSceneIndex = 1;
inline constexpr int kBeachSceneIndex = 2;
inline constexpr int kCitySceneIndex = 3;
inline constexpr const char* kBeachScene = "Beach";
inline constexpr const char* kCityScene = "City";
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kIntroClip = "intro";
inline constexpr float kIntroLength = 3.0f;

// Registers every scene, template and media clip of the game with the world.
void RegisterContent(engine::World& world);
void RegisterSplashScene(engine::World& world);
void RegisterMainScene(engine::World& world);
// The templates the game manager instantiates: the race and endless game-play objects (with
// their life icon and the endless mode's tutorial pop-up), the matchmaking screen and the profile
// editor.
void RegisterGameTemplates(engine::World& world);
// The letter board's templates: the tile, the blank of the answer row, the progress bar's star,
// and the particle effects "Effects/<name>" (board_templates.cpp).
void RegisterBoardTemplates(engine::World& world);
inline constexpr const char* kOptionTemplate = "Gameplay/Option";
inline constexpr const char* kBlankSpaceTemplate = "Gameplay/BlankSpace";
inline constexpr const char* kStarTemplate = "Gameplay/Star";
inline constexpr float kTileSize = 150;
// The particle-effect pool of the main scene, with its six named effects.
PSManager* BuildParticleEffects(engine::World& world);
// The daily challenge's templates: the board, its letter cell, threshold star and star-fly
// effect, and the how-to pop-up "Tutorial/Tutorial_DailyChallenge" (daily_challenge.cpp).
void RegisterDailyChallengeTemplates(engine::World& world);
inline constexpr const char* kDailyChallengeBoardTemplate = "DailyChallenge/DailyChallengeGameplay";
inline constexpr const char* kDailyChallengeCellTemplate = "DailyChallenge/Option";
inline constexpr const char* kDailyChallengeStarTemplate = "DailyChallenge/ProgressStar";
inline constexpr const char* kDailyChallengeStarFlyTemplate = "DailyChallenge/StarGo";
inline constexpr const char* kDailyChallengeDayTemplate = "DailyChallenge/DayCell";
inline constexpr const char* kDailyChallengeBlankTemplate = "DailyChallenge/BlankCell";
// The calendar screen (inactive until opened) under the main canvas: back, the wallet, the month
// and its arrows, the day grid, the star total and bar, the monthly rewards, Play with its ad
// badge; it makes its boards under `gameplay` (daily_challenge.cpp).
DailyChallengeMainScreen* BuildDailyChallengeScreen(engine::World& world, engine::Transform* canvas,
                                                    engine::Transform* gameplay);
// The menus' templates: the matchmaking screen with its picture frame, the profile editor with its
// avatar cell, and the coin of the coin effect (menu_screens.cpp).
void RegisterMenuTemplates(engine::World& world);
// The SDK's own panels: the dialogue, the profile panel ("Tessil/UpdatePlayerDetails") with its
// avatar cell, and the player widget ("Tessil/PlayerDetails") (sdk_panels.cpp).
void RegisterSdkTemplates(engine::World& world);
// The home screen (inactive until opened) under the main canvas, and the coin effect on the
// overlay canvas, above every screen.
MainScreen* BuildHomeScreen(engine::World& world, engine::Transform* canvas);
CoinAnimation* BuildCoinAnimation(engine::World& world, engine::Transform* overlay);

// The sound manager's root object (only a root object can be kept across scene loads) with its
// effect, music and looping-effect sources, its named music and effects and the linking sounds;
// their clips are registered with the world.
SoundManager* BuildSoundManager(engine::World& world);
// The coin animation's own clip, registered by BuildSoundManager.
inline constexpr const char* kCoinClip = "coin";

// The two toasts and the network dialog, under the canvas; hidden until shown.
struct Toasts {
  GameAlert* gameAlert = nullptr;
  NoInternetDialogue* noInternet = nullptr;
  NoNetworkDialogue* noNetwork = nullptr;
};
Toasts BuildToasts(engine::World& world, engine::Transform* canvas);

// The daily bonus on `host` (an object that stays active, so its reward check and countdown keep
// running), its panel `screen` (inactive until opened) filled under `panel`: seven day cards, the
// seventh the weekly card with three slots, the day's reward, the claim buttons and the countdown;
// and on the home screen `home` the jumping bonus button that opens it, with its reward badge and
// countdown.
DailyBonus* BuildDailyBonus(engine::World& world, engine::GameObject* host, engine::GameObject* screen,
                            engine::Transform* panel, engine::Transform* home);
inline constexpr const char* kCoinSprite = "coin";
inline constexpr const char* kBonusClosedSprite = "bonus_closed_button";
inline constexpr const char* kBonusOpenedSprite = "bonus_opened_button";

// The race result screen on `root` (inactive until shown), filled under `panel`: trophies, place,
// the standings, the reward's claim buttons, next race and home (result_screen.cpp).
PlayerResultScreen* BuildResultScreen(engine::World& world, engine::GameObject* root, engine::Transform* panel);
// The standings row "Results/LeaderElement".
void RegisterResultTemplates(engine::World& world);

// The shop screen under the main canvas (inactive until opened) with its premiere item, its
// sections and its buy panel; the store's listener; and the shop's templates: the items
// ("Shop/CoinItem", "Shop/ChestItem" with its "Shop/BundlePower" cells, "Shop/PowerItem") and the
// purchase dialogues ("PopUps/PurchaseDialogue" with its "Shop/PurchasedItem" icons,
// "PopUps/PowerPurchaseDialogue") (shop_screens.cpp).
Shop* BuildShop(engine::World& world, engine::Transform* canvas);
PurchaseRewardsManager* BuildPurchaseRewardsManager(engine::World& world);
void RegisterShopTemplates(engine::World& world);
// The power-up buy panel (inactive): a quantity in the shop; in a game one unit, and one for an ad.
ShopBuyOptions* BuildBuyPowerUpPanel(engine::World& world, engine::Transform* parent, bool inGame);
// The skip-cooldown pop-up of a game screen (inactive).
SkipCoolDownPopUp* BuildSkipCooldownPopUp(engine::World& world, engine::Transform* parent);

// The power-up manager with its entries, the hint and the bulls-eye (power_ups.cpp).
PowerUpsManager* BuildPowerUpsManager(engine::World& world);
inline constexpr const char* kHintIcon = "hint_round";
inline constexpr const char* kBullsEyeIcon = "bullseye_round";
// A game screen's power-up bar with its hint and bull's-eye buttons.
PowerUpsUI* BuildPowerUpBar(engine::World& world, engine::Transform* parent, engine::Vector2 pos);
// The race world's templates: track, runner, block, the runner and spectator models.
void RegisterRaceWorldTemplates(engine::World& world);
// The beach and city environment scenes, loaded additively for a race.
void RegisterEnvironmentScenes(engine::World& world);
// The main scene's race objects: the block pool, the environment manager, the tracks manager and
// the camera rig with the main camera.
struct RaceWorld {
  EnvironmentManager* environment = nullptr;
  CameraController* rig = nullptr;
};
RaceWorld BuildRaceWorld(engine::World& world);

int Main(int argc, char** argv);

}  // namespace app
