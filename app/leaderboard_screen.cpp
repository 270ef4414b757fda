// The leaderboard screen of the main scene (inactive until opened): the back button, the title and
// the wallet, the three tabs, the countdown, the player's own row, the list of rows with its
// no-data message, and the board reward pop-up; and its row template. The list sits under the
// header and footer covers, which hide the rows scrolled past its edges. Everything is placed from
// the screen's top and bottom edges, so it fits a tall phone and a 3:4 tablet alike.
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "sdk/leaderboard/ui/leader_scroll_master.h"
#include "sdk/leaderboard/ui/leaderboard_ui_master.h"
#include "sdk/leaderboard/ui/leaderbord_item_single.h"
#include "sdk/leaderboard/ui/league_reward.h"
#include "shell/ui/screen_tweens.h"
#include "shell/ui/ui_effects.h"

namespace app {

using builders::Box;
using builders::FullRect;
using builders::ImageButton;
using builders::Label;
using builders::Picture;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::World;
using TSL::Leaderboard::UI::LeaderbordItemSingle;
using TSL::Leaderboard::UI::LeaderboardUIMaster;
using TSL::Leaderboard::UI::LeaderScrollMaster;
using TSL::Leaderboard::UI::LeagueReward;
namespace ui = engine::ui;

namespace {

constexpr engine::Color kScreenColour{0.07f, 0.1f, 0.16f, 1};
constexpr engine::Color kDimText{0.7f, 0.76f, 0.84f, 1};
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 120;
constexpr float kHeader = 510;  // from the top of the screen to the top of the list
constexpr float kFooter = 40;

ui::RectTransform* Rect(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }

// A box placed from its parent's top edge: `at` is its centre, x from the middle, y down from the top.
GameObject* FromTop(World& w, const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  GameObject* go = Box(w, name, parent, {at.x, -at.y}, size);
  Rect(go)->SetAnchors({0.5f, 1}, {0.5f, 1});
  return go;
}

// A strip across the screen at its top or bottom edge, in the screen's colour.
GameObject* Cover(World& w, const std::string& name, Transform* parent, bool top, float height) {
  GameObject* go = w.CreateObject<ui::RectTransform>(name, parent);
  ui::RectTransform* rt = Rect(go);
  const float edge = top ? 1.f : 0.f;
  rt->SetAnchors({0, edge}, {1, edge});
  rt->SetPivot({0.5f, edge});
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta({0, height});
  go->AddComponent<ui::Image>()->color = kScreenColour;
  return go;
}

ui::Button* Tab(World& w, Transform* parent, const std::string& title, const std::string& icon, float x,
                LeaderboardUIMaster* screen, void (LeaderboardUIMaster::*onClick)()) {
  ui::Button* tab = ImageButton(w, title + "Tab", parent, {}, {330, 100}, "tab_normal");
  Rect(tab->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
  Rect(tab->gameObject())->SetAnchoredPosition({x, -215});
  tab->onClick.Add(screen, [screen, onClick] { (screen->*onClick)(); });
  // The icon first: the screen finds the title as the second child.
  Picture(w, "Icon", tab->transform(), {-115, 0}, {56, 56}, icon);
  ui::Text* text = Label(w, "Title", tab->transform(), title, {30, 0}, {220, 80}, 40);
  text->color = kDimText;
  return tab;
}

// One row: rank, medal, avatar, name, score and the coins its rank earns.
LeaderbordItemSingle* RowParts(World& w, GameObject* go) {
  auto* row = go->AddComponent<LeaderbordItemSingle>();
  Transform* t = go->transform();
  row->normalBG = "row_panel";
  row->highlightedBG = "row_panel_player";
  row->normalRankBG = "rank_normal";
  row->highlightedRankBG = "rank_player";
  row->GoldRankBG = "rank_gold";
  row->SilverRankBG = "rank_silver";
  row->BronzeRankBG = "rank_bronze";
  row->GoldMedalSprite = "medal_gold";
  row->SilverMedalSprite = "medal_silver";
  row->BronzeMedalSprite = "medal_bronze";
  row->GoldRankColor = {0.4f, 0.25f, 0.02f, 1};
  row->silverRankColor = {0.2f, 0.24f, 0.3f, 1};
  row->BronzeRankColor = {0.3f, 0.14f, 0.05f, 1};

  row->BGImage = Picture(w, "Background", t, {}, {kRowWidth, kRowHeight}, row->normalBG);
  row->RankBGImage = Picture(w, "RankBG", t, {-435, 0}, {96, 96}, row->normalRankBG);
  row->RankText = Label(w, "Rank", row->RankBGImage->transform(), "", {}, {84, 70}, 38);
  ui::Image* avatar = Picture(w, "Avatar", t, {-320, 0}, {96, 96}, "avatar_default");
  row->UserAvatar = avatar;
  ui::Image* medal = Picture(w, "Medal", t, {-235, 0}, {56, 70}, row->GoldMedalSprite);
  medal->gameObject()->SetActive(false);
  row->RankMedalImage = medal;
  ui::Text* name = Label(w, "Name", t, "", {-50, 0}, {300, 80}, 36);
  name->alignment = ui::TextAnchor::MiddleLeft;
  row->NameText = name;
  row->ScoreText = Label(w, "Score", t, "", {200, 0}, {190, 80}, 34);
  GameObject* coins = Box(w, "Coins", t, {405, 0}, {170, 76});
  coins->AddComponent<ui::Image>()->SetSprite("coins_panel", {170, 76});
  coins->GetComponent<ui::Image>()->raycastTarget = false;
  Picture(w, "Coin", coins->transform(), {-52, 0}, {48, 48}, kCoinSprite);
  row->CoinsText = Label(w, "Amount", coins->transform(), "", {25, 0}, {100, 60}, 34);
  coins->SetActive(false);
  row->coinsContainer = coins;
  return row;
}

GameObject* BuildRow(World& w) {
  GameObject* go = Box(w, "LeaderboardItem", nullptr, {}, {kRowWidth, kRowHeight});
  auto* size = go->AddComponent<ui::LayoutElement>();
  size->preferredWidth = kRowWidth;
  size->preferredHeight = kRowHeight;
  RowParts(w, go);
  return go;
}

// The pop-up of a board reward: its panel, the close button, the trophy with its sparkle, the rank,
// the coins and the claim button.
LeagueReward* BuildRewardPopUp(World& w, Transform* parent, LeaderboardUIMaster* screen) {
  GameObject* root = FullRect(w, "LeagueReward", parent);
  root->AddComponent<ui::Image>()->color = {0, 0, 0, 0.6f};
  auto* popUp = root->AddComponent<LeagueReward>();
  GameObject* panel = Box(w, "Panel", root->transform(), {}, {820, 900});
  panel->AddComponent<ui::Image>()->SetSprite("dialog_panel", {820, 900});
  auto* scale = panel->AddComponent<TweenScale>();
  scale->animationDuration = 0.25f;
  scale->offset = -0.3f;
  Transform* p = panel->transform();
  ImageButton(w, "Close", p, {345, 385}, {90, 90}, "close_button")->onClick.Add(popUp, [popUp] { popUp->OnButtonClick(); });
  // The sparkle's glow first, so the title is drawn over it.
  GameObject* sparkle = Picture(w, "Sparkle", p, {0, 140}, {380, 380}, "glow_round")->gameObject();
  auto* pulse = sparkle->AddComponent<TweenIdleScaleAnimation>();
  pulse->endScale = {1.08f, 1.08f, 1};
  pulse->animationRate = 0.8f;
  sparkle->SetActive(false);
  popUp->SparkleEffect = sparkle;
  Picture(w, "Trophy", p, {0, 140}, {220, 220}, "trophy_gold");
  Label(w, "Title", p, "League reward", {0, 320}, {560, 90}, 56);
  popUp->RankText = Label(w, "Rank", p, "", {0, -60}, {600, 70}, 44);
  GameObject* reward = Box(w, "Reward", p, {0, -160}, {440, 90});
  Picture(w, "Coin", reward->transform(), {-150, 0}, {80, 80}, kCoinSprite);
  popUp->RewardText = Label(w, "Amount", reward->transform(), "", {50, 0}, {300, 80}, 48);
  ui::Button* claim = ImageButton(w, "Claim", p, {0, -320}, {420, 130}, "claim_button");
  claim->onClick.Add(screen, [screen] { screen->ClaimPendingReward(); });
  popUp->BtnName = Label(w, "Caption", claim->transform(), LeagueReward::kButtonCaption, {}, {380, 100}, 48);
  popUp->claimButton = claim;
  root->SetActive(false);
  return popUp;
}

}  // namespace

LeaderboardUIMaster* BuildLeaderboardScreen(World& w, Transform* canvas) {
  GameObject* root = FullRect(w, "Leaderboard", canvas);
  root->AddComponent<ui::Image>()->color = kScreenColour;
  root->SetActive(false);
  auto* screen = root->AddComponent<LeaderboardUIMaster>();
  Transform* t = root->transform();
  screen->selectedTabSprite = "tab_selected";
  screen->normalTabSprite = "tab_normal";
  screen->selectedTabFontColor = engine::Color::white();
  screen->normalTabFontColor = kDimText;

  // The list first, so the covers and the header lie over the rows scrolled past its edges.
  GameObject* view = FullRect(w, "List", t);
  Rect(view)->SetOffsetMin({40, kFooter});
  Rect(view)->SetOffsetMax({-40, -kHeader - 20});
  view->AddComponent<ui::Image>()->color = {0, 0, 0, 0};  // takes the drags between the rows
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  GameObject* contentGo = Box(w, "Content", view->transform(), {}, {kRowWidth, 0});
  ui::RectTransform* content = Rect(contentGo);
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  auto* column = contentGo->AddComponent<ui::VerticalLayoutGroup>();
  column->spacing = 14;
  column->childControlHeight = true;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  column->childAlignment = ui::TextAnchor::UpperCenter;
  contentGo->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content;
  auto* list = view->AddComponent<LeaderScrollMaster>();
  list->NormalLBElement = kLeaderboardRowTemplate;
  list->scrollRect = scroll;
  list->defaultImage = "avatar_default";
  screen->ScrollMaster = list;
  ui::Text* noData = Label(w, "NoData", view->transform(), "Nothing to show yet", {}, {800, 80}, 44);
  noData->color = kDimText;
  noData->gameObject()->SetActive(false);
  screen->NoDataMessage = noData;

  Cover(w, "Footer", t, false, kFooter);
  Transform* header = Cover(w, "Header", t, true, kHeader)->transform();
  ui::Button* back = ImageButton(w, "Back", header, {}, {110, 110}, "back_button");
  Rect(back->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
  Rect(back->gameObject())->SetAnchoredPosition({-460, -90});
  back->onClick.Add(screen, [screen] { screen->OnBackBtn(); });
  Label(w, "Title", FromTop(w, "TitleBox", header, {0, 90}, {560, 100})->transform(), "Leaderboard", {}, {560, 100}, 64);
  GameObject* wallet = FromTop(w, "Wallet", header, {370, 90}, {260, 90});
  Picture(w, "Coin", wallet->transform(), {-90, 0}, {70, 70}, kCoinSprite);
  screen->coinsText = Label(w, "Amount", wallet->transform(), "0", {40, 0}, {170, 80}, 44);
  screen->coinsTarget = wallet->transform();

  screen->GlobalBtn = Tab(w, header, "Global", "tab_global", -345, screen, &LeaderboardUIMaster::OnGlobal);
  screen->CountryBtn = Tab(w, header, "Country", "tab_country", 0, screen, &LeaderboardUIMaster::OnCountry);
  screen->LeagueBtn = Tab(w, header, "League", "tab_league", 345, screen, &LeaderboardUIMaster::OnLeague);
  ui::Text* ends = Label(w, "EndsIn", FromTop(w, "Countdown", header, {0, 310}, {700, 60})->transform(), "", {},
                         {700, 60}, 36);
  ends->color = kDimText;
  screen->endTimeText = ends;

  // The player's own row, pinned above the list.
  GameObject* mine = FromTop(w, "MyData", header, {0, 420}, {kRowWidth, kRowHeight});
  screen->MyData = RowParts(w, mine);
  mine->SetActive(false);

  screen->rewardPopUp = BuildRewardPopUp(w, t, screen);
  return screen;
}

void RegisterLeaderboardTemplates(World& world) { world.RegisterTemplate(kLeaderboardRowTemplate, BuildRow); }

}  // namespace app
