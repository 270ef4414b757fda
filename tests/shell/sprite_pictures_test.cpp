// Every sprite the game names has a picture of our own under assets/Sprites: the images of the
// main scene, the environment scenes and every template (built under an inactive holder, so
// nothing of them runs), the sprite names components keep for later (tile states, lives, switches,
// result rows, stars, the bonus button, power-up icons, the ad button's two faces, the no-ads
// picture, the SDK's theme, the shop catalogue, the matchmaking faces, the particle effects), and
// the sprites texts show inline. The SVGs are ours: a viewBox, within the size limit, nothing the
// loader would fetch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/platform/paths.h"
#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/media/particle_system.h"
#include "menus/dailybonus/daily_bonus_btn_animation.h"
#include "menus/matchmaking/opponent_search_animation.h"
#include "menus/profile/player_profile.h"
#include "menus/results/leader_element.h"
#include "menus/shop/purchase_dialogue.h"
#include "menus/shop/shop_buy_options.h"
#include "race/board/option.h"
#include "race/board/progress_bar_ui.h"
#include "race/powerups/power_ups_manager.h"
#include "race/session/life.h"
#include "sdk/tourney/platform/tessil_sdk_params.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/ui/switch_toggle.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

// The names of <sprite name="..."> (or <sprite="...">) tags in a text.
void InlineSprites(const std::string& text, std::set<std::string>& out) {
  for (std::size_t at = text.find("<sprite"); at != std::string::npos; at = text.find("<sprite", at + 1)) {
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    const std::string tag = text.substr(at, end - at);
    std::size_t q = tag.find("name=\"");
    q = q != std::string::npos ? q + 6 : tag.find("=\"") != std::string::npos ? tag.find("=\"") + 2 : std::string::npos;
    if (q == std::string::npos) continue;
    out.insert(tag.substr(q, tag.find('"', q) - q));
  }
}

class SpritePicturesTest : public testsupport::WorldTest {
 protected:
  void Collect(std::set<std::string>& names) {
    auto add = [&](const std::string& name) {
      if (!name.empty() && !render::IsRuntimeSpriteName(name)) names.insert(name);
    };
    world->VisitComponents(true, [&](Component* c) {
      if (auto* image = dynamic_cast<ui::Image*>(c)) add(image->sprite);
      if (auto* raw = dynamic_cast<ui::RawImage*>(c)) add(raw->texture);
      if (auto* text = dynamic_cast<ui::Text*>(c)) InlineSprites(text->text, names);
      if (auto* tile = dynamic_cast<Option*>(c))
        for (const std::string* s : {&tile->originalBGSprite, &tile->greenBGSprite, &tile->yellowBGSprite, &tile->redBGSprite})
          add(*s);
      if (auto* life = dynamic_cast<Life*>(c)) {
        add(life->normalSprite);
        add(life->lostSprite);
      }
      if (auto* toggle = dynamic_cast<SwitchToggle*>(c)) {
        add(toggle->onSprite);
        add(toggle->offSprite);
      }
      if (auto* row = dynamic_cast<LeaderElement*>(c))
        for (const std::string* s : {&row->normalBG, &row->playerBG, &row->normalCoinsBG, &row->playerCoinsBG}) add(*s);
      if (auto* bar = dynamic_cast<ProgressBarUI*>(c))
        for (const std::string* s : {&bar->normalStar, &bar->answeredStar, &bar->lastNormalStar, &bar->lastAnsweredStar})
          add(*s);
      if (auto* bonus = dynamic_cast<DailyBonusBtnAnimation*>(c)) {
        add(bonus->closedSprite);
        add(bonus->openedSprite);
      }
      if (auto* powers = dynamic_cast<PowerUpsManager*>(c))
        for (const PowerUpInfo& p : powers->powerUps) add(p.iconSprite);
      if (auto* buy = dynamic_cast<ShopBuyOptions*>(c)) {
        add(buy->RVadBtnNormalSprite);
        add(buy->RVadBtnNotAvailableSprite);
      }
      if (auto* dialogue = dynamic_cast<PurchaseDialogue*>(c)) add(dialogue->noAdsSprite);
      if (auto* panels = dynamic_cast<Tessil::Tourney::UI::UIPanelController*>(c)) add(panels->bgSprite);
      if (auto* roll = dynamic_cast<OpponentSearchAnimation*>(c))
        for (const std::string& face : roll->randomProfilePictures) add(face);
      if (auto* ps = dynamic_cast<ParticleSystem*>(c)) add(ps->sprite);
      if (auto* params = dynamic_cast<Tessil::Common::Utility::TessilSDKParams*>(c))
        for (const std::string* s : {&params->KorulParameters.bgSprite, &params->KorulParameters.cardBG,
                                     &params->KorulParameters.CoinBG, &params->RewardParameters.rewardBG,
                                     &params->RewardParameters.rewardRealMoneyImage,
                                     &params->RewardParameters.rewardTSLMoneyImage})
          add(*s);
      return true;
    });
  }
};

TEST_F(SpritePicturesTest, EverySpriteTheGameNamesHasAPictureOfOurOwn) {
  EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
  app::RegisterContent(*world);
  world->LoadScene("MainScene");
  RunFor(1);
  std::set<std::string> names;
  Collect(names);
  if (GameManager* gm = engine::FindObjectOfType<GameManager>(); gm && gm->ShopDataFinal) {
    for (const auto& b : gm->ShopDataFinal->bundles) names.insert(b.image_name);
    for (const auto& c : gm->ShopDataFinal->purchase_coins) names.insert(c.image_name);
    for (const auto& p : gm->ShopDataFinal->purchase_power) names.insert(p.image_name);
  }
  for (AvatarType type : {AvatarType::human, AvatarType::robot})
    for (const std::string& avatar : PlayerProfile::Instance()->GetSprites(type)) names.insert(avatar);

  // Every template, built where nothing of it wakes.
  GameObject* holder = engine::NewGameObject("Holder");
  holder->SetActive(false);
  for (const std::string& name : world->TemplateNames()) world->Instantiate(name, holder->transform());
  for (const char* scene : {app::kBeachScene, app::kCityScene}) {
    world->LoadScene(scene, LoadSceneMode::Additive);
    Step(2);
  }
  Collect(names);

  EXPECT_GT(names.size(), 40u);  // the walk found the game's sprites
  for (const std::string& name : names) EXPECT_FALSE(render::SpriteFile(name).empty()) << "no picture for sprite \"" << name << "\"";
}

TEST(SpriteFilesTest, EverySvgIsOneOfOursWithAViewBoxWithinTheLimit) {
  const std::filesystem::path root = std::filesystem::path(WORDRACE_SOURCE_DIR) / "assets" / "Sprites";
  int svgs = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".svg") continue;
    ++svgs;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    EXPECT_LE(svg.size(), render::kMaxSvgBytes);
    EXPECT_TRUE(render::ReadSvgLayout(svg).has_value()) << "no root with a viewBox";
    // Drawn as it is: nothing linked from elsewhere, no text (fonts differ), no scripts.
    for (const char* refused : {"href", "<text", "<script", "<image", "<use", "<style", "<filter", "<mask"})
      EXPECT_EQ(svg.find(refused), std::string::npos) << refused;
  }
  EXPECT_GT(svgs, 40);
}

}  // namespace
