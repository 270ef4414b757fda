/*
 * Moves a matchmaking slot from hidden through searching to revealed by switching its objects on
 * and off. Unset references are skipped, so a slot may lack parts.
 */
#include "menus/matchmaking/match_making_player_item.h"

#include "engine/ui/graphic.h"
#include "menus/profile/player_profile.h"
#include "shell/ui/ui_effects.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void MatchMakingPlayerItem::OnEnable() {
  if (engine::ui::Image* image = avatarImage.get()) image->gameObject()->SetActive(false);
  Show(search, false);
}

void MatchMakingPlayerItem::StartSearch() {
  if (engine::ui::Image* image = avatarImage.get()) image->gameObject()->SetActive(false);
  Show(search, true);
}

void MatchMakingPlayerItem::SetUI(const std::string& name, const std::string& avatar, bool isMine) {
  if (!isMine) {
    // A repeated reveal would otherwise run two pops at once and start from a half-grown scale.
    pop_.Kill();
    transform()->SetLocalScale(engine::Vector3::one());
    pop_ = engine::tween::NewSequence(world());
    pop_.Append(engine::tween::Scale(transform(), kPopScale, kPopSeconds));
    // The slot grows to 1.25 in 0.15 s, holds for 0.5 s and shrinks back in 0.45 s, 1.1 s in all.
    pop_.Append(engine::tween::Scale(transform(), 1.f, kSettleSeconds).SetDelay(kSettleDelay).SetEase(engine::tween::Ease::InQuint));
    Show(waveEffect, true);
  }
  if (engine::ui::Image* image = avatarImage.get()) {
    image->gameObject()->SetActive(true);
    image->SetSprite(avatar, {Avatars::kPixels, Avatars::kPixels});
  }
  if (DotTextAnimation* dots = dotsAnimation.get()) dots->SetAnimationInactive();
  Show(search, false);
  if (engine::ui::Text* label = nameText.get()) label->text = name;
}
