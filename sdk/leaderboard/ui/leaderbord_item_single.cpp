/*
 * Fills one row of a board, whether in the scroll list or pinned as the player's own, with its
 * texts, avatar, reward coins and the look of its place. Awake records the labels' first colours
 * and font sizes, and UpdateElement works from those, so Awake has to run before it. UpdateElement
 * may be called again with another entry; it holds a single subscription to the parent list,
 * through which pictures downloaded later reach CheckAndUpdateImage.
 */
#include "sdk/leaderboard/ui/leaderbord_item_single.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/core/text.h"
#include "engine/platform/culture.h"
#include "engine/ui/graphic.h"
#include "sdk/leaderboard/ui/fit_text.h"
#include "sdk/leaderboard/ui/leader_scroll_master.h"
#include "sdk/tourney/platform/common_user_data.h"
#include "sdk/tourney/platform/tessil_controller.h"

namespace TSL::Leaderboard::UI {

namespace {

void SetSprite(const engine::Ref<engine::ui::Image>& image, const std::string& sprite) {
  if (engine::ui::Image* i = image.get()) i->SetSprite(sprite);
}
void SetColour(const engine::Ref<engine::ui::Text>& label, engine::Color colour) {
  if (engine::ui::Text* t = label.get()) t->color = colour;
}
engine::Color ColourOf(const engine::Ref<engine::ui::Text>& label) {
  const engine::ui::Text* t = label.get();
  return t ? t->color : engine::Color::white();
}
float FontOf(const engine::Ref<engine::ui::Text>& label) {
  const engine::ui::Text* t = label.get();
  return t ? t->fontSize.get() : 0.f;
}

}  // namespace

// Taken before UpdateElement turns labels white or shrinks their text; a later fill needs the
// template's values to go back to.
void LeaderbordItemSingle::Awake() {
  orgRankColor = ColourOf(RankText);
  orgNameColor = ColourOf(NameText);
  orgCoinsColor = ColourOf(CoinsText);
  nameFont_ = FontOf(NameText);
  rankFont_ = FontOf(RankText);
  scoreFont_ = FontOf(ScoreText);
  coinsFont_ = FontOf(CoinsText);
}

void LeaderbordItemSingle::OnDestroy() { Unsubscribe(); }

// Can be called twice: after the first call subscribedTo_ is null, so the second removes nothing.
void LeaderbordItemSingle::Unsubscribe() {
  if (LeaderScrollMaster* parent = subscribedTo_.get()) parent->ImageDownloaded.Remove(subscription_);
  subscribedTo_ = nullptr;
  subscription_ = 0;
}

void LeaderbordItemSingle::Fit(const engine::Ref<engine::ui::Text>& label, float fontSize, const std::string& text) const {
  if (engine::ui::Text* t = label.get()) FitText(*t, fontSize, text);
}

// Where tiers overlap the later one wins: with 1 to 10 listed before 1 to 3, rank 2 is paid by the
// second. A tier that holds the rank but lists no coins ends the search with none, without trying
// earlier tiers.
std::optional<std::int32_t> LeaderbordItemSingle::RewardCoins(
    const std::vector<Controller::LeaderBoardRewardData>& tiers, std::int64_t rank) {
  // The last tier that holds the rank, as the tiers are read from the last one.
  for (auto tier = tiers.rbegin(); tier != tiers.rend(); ++tier) {
    if (rank < tier->StartRank || rank > tier->EndRank) continue;
    auto coins = tier->VirtualRewards.find(kCoinsKey);
    if (coins == tier->VirtualRewards.end()) return std::nullopt;
    return coins->second;
  }
  return std::nullopt;
}

std::string LeaderbordItemSingle::FormatScore(std::int64_t score) {
  const engine::Culture& culture = engine::World::Current().Extension<engine::Culture>();
  if (score >= 0) return culture.FormatN0(static_cast<std::uint64_t>(score));
  // The magnitude of the smallest value does not fit a signed number.
  std::string text(1, '-');
  // Adding 1 before negating keeps the value in range, and the 1 is put back once unsigned: -5
  // becomes 4, then 5.
  text += culture.FormatN0(static_cast<std::uint64_t>(-(score + 1)) + 1);
  return text;
}

std::string LeaderbordItemSingle::ShownName(const std::string& name) {
  const std::string valid = engine::text::ValidUtf8(name);
  if (engine::text::Utf8Length(valid) <= kNameLetters) return valid;
  // Cut by letters and not bytes, so no character is split. The ellipsis takes the last place:
  // were the limit ten, nine letters and the sign would remain.
  return valid.substr(0, engine::text::Utf8Prefix(valid, kNameLetters - 1)) + "\u2026";
}

void LeaderbordItemSingle::UpdateElement(const Controller::LeaderBoardData& entry, LeaderScrollMaster* parent) {
  ParentStruct = parent;
  // A refill under the same list keeps the subscription it has; adding another would apply a
  // picture twice and lose the first token.
  if (subscribedTo_.get() != parent) {
    Unsubscribe();
    if (parent) {
      subscription_ = parent->ImageDownloaded.Add(
          this, [this](const std::string& id, const std::string& sprite) { CheckAndUpdateImage(id, sprite); });
      subscribedTo_ = parent;
    }
  }
  ItemData = entry;

  Fit(NameText, nameFont_, ShownName(entry.Username));
  Fit(RankText, rankFont_, std::to_string(entry.Rank));
  Fit(ScoreText, scoreFont_, FormatScore(entry.Score));

  const std::optional<std::string> myId = Tessil::Common::TessilController::Instance()->getMyuserId();
  const bool mine = myId && !myId->empty() && *myId == entry.PlayerId;
  // A row made again for another player must not keep the last one's picture.
  std::string avatar = parent ? parent->defaultImage : std::string();
  const std::string& signedIn = Tessil::Common::CommonUserData::Instance()->avatarSprite;
  if (mine && !signedIn.empty()) {
    avatar = signedIn;
  } else if (!entry.avatarSprite.empty()) {
    // The own row too: once its download came it keeps it, as it did when the download came.
    avatar = entry.avatarSprite;
  } else if (mine && parent && !parent->localAvatar.empty()) {
    avatar = parent->localAvatar;
  }
  if (!avatar.empty()) SetSprite(UserAvatar, avatar);

  // Hidden first and shown again below when the rank earns coins, so a refilled row does not keep
  // the last entry's badge.
  if (engine::GameObject* badge = coinsContainer.get()) badge->SetActive(false);
  const Controller::LeaderBoardMasterData* board =
      Controller::LeaderboardDataContain::Instance()->GetMasterLBDatawithLBID(entry.LBId);
  rewards = board ? board->LBRewardList : std::vector<Controller::LeaderBoardRewardData>{};
  if (const std::optional<std::int32_t> coins = RewardCoins(rewards, entry.Rank)) {
    Fit(CoinsText, coinsFont_, std::to_string(*coins));
    if (engine::GameObject* badge = coinsContainer.get()) badge->SetActive(true);
  }

  // The own-row or normal look comes first, and places 1 to 3 then override the rank's background
  // and colour. The player's own row at rank 2 thus has the highlighted background and a white
  // name, but the silver rank style.
  SetSprite(BGImage, mine ? highlightedBG : normalBG);
  SetSprite(RankBGImage, mine ? highlightedRankBG : normalRankBG);
  SetColour(NameText, mine ? engine::Color::white() : orgNameColor);
  SetColour(CoinsText, mine ? engine::Color::white() : orgCoinsColor);
  SetColour(RankText, mine ? engine::Color::white() : orgRankColor);
  struct Place {
    const std::string& background;
    engine::Color colour;
    const std::string& medal;
  };
  const Place places[] = {{GoldRankBG, GoldRankColor, GoldMedalSprite},
                          {SilverRankBG, silverRankColor, SilverMedalSprite},
                          {BronzeRankBG, BronzeRankColor, BronzeMedalSprite}};
  engine::ui::Image* medal = RankMedalImage.get();
  // The range check also guards the index: rank 1 is place 0 and rank 3 is place 2, while rank 0
  // or 4 hides the medal.
  if (entry.Rank >= 1 && entry.Rank <= 3) {
    const Place& place = places[entry.Rank - 1];
    SetSprite(RankBGImage, place.background);
    SetColour(RankText, place.colour);
    if (medal) {
      medal->gameObject()->SetActive(true);
      medal->SetSprite(place.medal);
    }
  } else if (medal) {
    medal->gameObject()->SetActive(false);
  }
}

void LeaderbordItemSingle::CheckAndUpdateImage(const std::string& playerId, const std::string& sprite) {
  // The list announces pictures of other players too, so the row picks out its own by id.
  if (playerId == ItemData.PlayerId) SetSprite(UserAvatar, sprite);
}

}  // namespace TSL::Leaderboard::UI
