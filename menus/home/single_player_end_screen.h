#pragma once
// SinglePlayerEndScreen: the end screen of an endless game, part of the game-play object (it goes
// away with it). It shows the word that ended the game, the score and the best score (raised here
// when beaten), and offers a reward of "t_word_reward" coins per word, taken plainly or doubled
// after a rewarded ad, before home and restart show. The doubled reward is granted whether or not
// an ad could be shown.
//
// A reward is credited once: a tap on either claim button closes both, and the buttons' own
// sequence cannot bring a claim button back after a claim; a second game over on the same screen
// changes nothing. Home and restart act once.
#include <string>

#include "engine/core/engine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class SinglePlayerEndScreen : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> answerText;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Text> bestScoreText;
  engine::Ref<engine::ui::Text> rewardCoinText;
  engine::Ref<engine::ui::Text> claimX2ButtonText;
  engine::Ref<engine::ui::Text> claimButtonText;
  engine::Ref<engine::GameObject> newHighScore;
  // Each carries a TweenScale; the double-claim and restart buttons a TweenBlinkScale too.
  engine::Ref<engine::ui::Button> claimX2Button;
  engine::Ref<engine::ui::Button> claimButton;
  engine::Ref<engine::ui::Button> restartButton;
  engine::Ref<engine::ui::Button> homeButton;
  engine::Ref<engine::Transform> coinsTarget;
  engine::Ref<engine::Transform> coinsSrc;
  engine::Ref<engine::Transform> coins2xSrc;
  int _reward = 0;

  static constexpr const char* kRewardedLocation = "torvelin_2xClaim";
  static constexpr const char* kInterstitialLocation = "TorvelinResult_claim";
  static constexpr float kFirstButtonDelay = 0.5f;   // before the double-claim button shows
  static constexpr float kSecondButtonDelay = 3.f;   // from a blink to the next button
  static constexpr float kNoRewardDelay = 0.75f;     // before restart shows when there is no reward

  // Fills the screen for a game over with `score` words, the last question's word `answer`.
  void SetUI(int score, const std::string& answer);
  void OnClaimButtonClicked();
  void OnClaim2xButtonClicked();
  void OnHomeBtnClicked();
  void OnRestartBtnClicked();

  bool claimed() const { return claimed_; }

 private:
  engine::Routine ClaimButtonsSequence();
  engine::Routine EndButtonsSequence(bool afterRewardClaimed, bool showIS);
  // Closes both claim buttons and stops their sequence; false when a claim was made already.
  bool BeginClaim();

  bool claimed_ = false;
  bool leaving_ = false;
  engine::RoutineHandle claimSequence_;
};
