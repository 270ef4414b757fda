#pragma once
// MatchMakingPlayerItem: one player slot of the matchmaking screen. It searches (a rolling strip
// of faces and bouncing dots) until a player is revealed in it; an opponent's reveal pops the slot.
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class DotTextAnimation;

class MatchMakingPlayerItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<engine::GameObject> search;  // shown while searching
  engine::Ref<engine::GameObject> waveEffect;
  engine::Ref<DotTextAnimation> dotsAnimation;

  static constexpr float kPopScale = 1.25f;
  static constexpr float kPopSeconds = 0.15f;
  static constexpr float kSettleDelay = 0.5f;
  static constexpr float kSettleSeconds = 0.45f;

  // Hides the avatar and the searching object.
  void OnEnable() override;
  void StartSearch();
  void SetUI(const std::string& name, const std::string& avatar, bool isMine);

 private:
  engine::tween::Sequence pop_;
};
