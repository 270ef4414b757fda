// The race result screen of the main scene (trophies, place, standings, reward and its buttons) and
// its standings row template.
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/coins/coins_text.h"
#include "menus/results/leader_element.h"
#include "menus/results/player_result_screen.h"

namespace app {

using builders::Box;
using builders::EndButton;
using builders::Label;
using builders::Picture;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::World;
namespace ui = engine::ui;

namespace {

// Size of one standings row. BuildResultScreen sizes the Standings box from the same two
// constants, so the template and the column change together.
constexpr float kRowWidth = 820;

// The cast is unchecked, so the object must have been created with a RectTransform. Here it is
// only called on label objects.
engine::ui::RectTransform* Rect(GameObject* go) { return static_cast<engine::ui::RectTransform*>(go->transform()); }
constexpr float kRowHeight = 100;

// One runner's row: rank (with the winner's crown), name, race time and coins.
GameObject* BuildLeaderElement(World& w) {
  // The row is built with no parent, so whoever instantiates the template has to place it in the
  // standings column.
  GameObject* go = Box(w, "LeaderElement", nullptr, {}, {kRowWidth, kRowHeight});
  auto* row = go->AddComponent<LeaderElement>();
  Transform* t = go->transform();
  // Looks come in pairs, one for ordinary runners and one for the player. These values must be set
  // before the pictures below, which read the normal ones: a new row starts in the normal look and
  // has to be switched for the player.
  row->normalBG = "row_panel";
  row->playerBG = "row_panel_player";
  row->normalCoinsBG = "coins_panel";
  row->playerCoinsBG = "coins_panel_player";
  row->normalTimerBGColor = {0.2f, 0.25f, 0.35f, 1};
  row->playerTimerBGColor = {0.85f, 0.55f, 0.15f, 1};
  row->greenColor = {0.45f, 0.9f, 0.35f, 1};
  row->yellowColor = {1, 0.85f, 0.2f, 1};

  row->bgImage = Picture(w, "Background", t, {}, {kRowWidth, kRowHeight}, row->normalBG);
  row->_Rank = Label(w, "Rank", t, "", {-360, 0}, {80, 80}, 48);
  // Hidden by default, so a row that is never told it won shows no crown.
  GameObject* crown = Picture(w, "Crown", t, {-360, 45}, {60, 40}, "crown")->gameObject();
  crown->SetActive(false);
  row->crown = crown;
  row->_Name = Label(w, "Name", t, "", {-130, 0}, {360, 80}, 40);

  // The icon and the time are children of this plate, so their positions count from its centre:
  // the icon at -75 lies at 170 - 75 = 95 in the row. Moving the plate moves all three.
  ui::Image* timer = Picture(w, "TimerBG", t, {170, 0}, {210, 70}, "time_panel");
  timer->color = row->normalTimerBGColor;
  row->timerBG = timer;
  row->timerIcon = Picture(w, "TimerIcon", timer->transform(), {-75, 0}, {44, 44}, "timer_icon")->gameObject();
  row->_Time = Label(w, "Time", timer->transform(), "", {20, 0}, {150, 60}, 36);

  ui::Image* coins = Picture(w, "CoinsBG", t, {340, 0}, {130, 70}, row->normalCoinsBG);
  row->coinsBG = coins;
  Picture(w, "Coin", coins->transform(), {-40, 0}, {44, 44}, kCoinSprite);
  row->_Coin = Label(w, "Coins", coins->transform(), "", {20, 0}, {90, 60}, 36);
  return go;
}

ui::Text* ButtonText(World& w, ui::Button* button, const std::string& text) {
  return Label(w, "Text", button->transform(), text, {}, {400, 90}, 48);
}

}  // namespace

PlayerResultScreen* BuildResultScreen(World& w, GameObject* root, Transform* panel) {
  auto* screen = root->AddComponent<PlayerResultScreen>();
  screen->leaderElementTemplate = PlayerResultScreen::kLeaderElementTemplate;

  // The wallet the coins fly to, counting up.
  GameObject* wallet = Box(w, "Coins", panel, {300, 640}, {260, 100});
  // The icon, not the wallet box, is kept as the target, so the coins land on the coin picture.
  auto* coinIcon = Picture(w, "Icon", wallet->transform(), {-90, 0}, {70, 70}, kCoinSprite);
  auto* counter = wallet->AddComponent<CoinsText>();
  counter->coinsText = Label(w, "Amount", wallet->transform(), "0", {30, 0}, {160, 80}, 44);
  screen->coinsTarget = coinIcon->transform();

  // Both trophies stand at the same place. The gold one starts visible and the grey one hidden, so
  // the screen has to switch both together.
  screen->winTrophy = Picture(w, "WinTrophy", panel, {0, 540}, {220, 220}, "trophy_gold")->gameObject();
  GameObject* lost = Picture(w, "LostTrophy", panel, {0, 540}, {220, 220}, "trophy_grey")->gameObject();
  lost->SetActive(false);
  screen->lostTrophy = lost;

  GameObject* congrats = Box(w, "Congrats", panel, {0, 390}, {800, 80});
  // The four texts overlap and all start hidden. The screen gets only their parent, so keep the
  // order and names of these children when editing the list.
  for (const char* text : {"Champion!", "Well Raced!", "Good Effort!", "Keep Racing!"})
    Label(w, text, congrats->transform(), text, {}, {800, 80}, 60)->gameObject()->SetActive(false);
  screen->congratsTexts = congrats->transform();
  screen->rankText = Label(w, "Place", panel, "", {0, 300}, {600, 80}, 52);

  // The standings: the waiting text first (out of the column, under the rows), then a row per runner.
  GameObject* content = Box(w, "Standings", panel, {0, 20}, {kRowWidth, 4 * kRowHeight + 3 * 12});
  // The spacing must match the 12 in the box height above: four rows and three gaps give 4 * 100 +
  // 3 * 12 = 436.
  auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
  column->spacing = 12;
  column->childAlignment = ui::TextAnchor::UpperCenter;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  screen->content = content->transform();
  // At y -250 and 60 high, the label's top edge is at -220, just past the column's lower edge at
  // -218 (half of 436). Without ignoreLayout the column would give it a slot and push the rows
  // down.
  ui::Text* waiting = Label(w, "WaitingForOthers", content->transform(), "Waiting for others...", {0, -250}, {600, 60}, 36);
  waiting->gameObject()->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
  waiting->gameObject()->SetActive(false);
  screen->waitingForOthersText = waiting->gameObject();

  // Escape takes the plain reward ("Close"), later goes home ("Back").
  ui::Button* claim2x = EndButton(w, "Claim2x", panel, {0, -360}, true);
  builders::AdBadge(w, claim2x->transform(), {-130, 0}, 70);
  screen->rewardCoinText = ButtonText(w, claim2x, "0");
  // Makes room for the ad badge: the badge covers x -165 to -95, and the narrowed label runs from
  // -90 to 170.
  Rect(screen->rewardCoinText->gameObject())->SetAnchoredPosition({40, 0});
  Rect(screen->rewardCoinText->gameObject())->SetSizeDelta({260, 90});
  // The lambda holds a plain pointer to the screen, so it must not run after the screen is
  // destroyed. The screen is also passed as the listener's owner.
  claim2x->onClick.Add(screen, [screen] { screen->OnClaim2xButtonClicked(); });
  ui::Button* claim = EndButton(w, "Close", panel, {0, -520}, false);
  screen->skipCoinText = ButtonText(w, claim, "");
  claim->onClick.Add(screen, [screen] { screen->OnClaimButtonClicked(); });
  // This button and Back take the same places as Claim2x and Close, so one pair must be hidden
  // while the other shows.
  ui::Button* nextRace = EndButton(w, "NextRace", panel, {0, -360}, true);
  screen->NextRaceBtnText = ButtonText(w, nextRace, "");
  nextRace->onClick.Add(screen, [screen] { screen->OnLevelUpButtonClicked(); });
  ui::Button* home = EndButton(w, "Back", panel, {0, -520}, false);
  ButtonText(w, home, "Home");
  home->onClick.Add(screen, [screen] { screen->OnHome(); });
  screen->claimX2Button = claim2x;
  screen->claimButton = claim;
  screen->levelUpButton = nextRace;
  screen->homeButton = home;
  // Starting points that go with coinsTarget above, one for each way of claiming.
  screen->coins2xSrc = claim2x->transform();
  screen->coinsSrc = claim->transform();
  return screen;
}

void RegisterResultTemplates(World& world) {
  // The key is the constant that BuildResultScreen stores in leaderElementTemplate, so register it
  // before the screen asks for its first row.
  world.RegisterTemplate(PlayerResultScreen::kLeaderElementTemplate, BuildLeaderElement);
}

}  // namespace app
