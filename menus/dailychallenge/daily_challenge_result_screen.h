#pragma once
// DailyChallengeResultScreen: the screen that closes a daily-challenge board, a child of the
// board. It shows the outcome, the stars, the longest word and the words found, and pays the
// coins of the star count: plainly, or doubled after a rewarded ad. Then a complete board goes
// back to the calendar by itself, a timed-out one offers restart and home.
//
// The coins of one result are paid once: a claim closes both claim buttons (only a failed
// double-claim ad brings them back), and home and restart act once. A star count outside the
// coins list pays nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class DailyChallengeGameplay;

class DailyChallengeResultScreen : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> stars;  // three
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> longestWordText;
  engine::Ref<engine::ui::Text> wordCompletedText;
  engine::Ref<engine::ui::Text> rewardCoinText;
  engine::Ref<engine::ui::Text> claimX2ButtonText;
  engine::Ref<engine::ui::Text> claimButtonText;
  engine::Ref<engine::ui::Text> restartButtonText;
  engine::Ref<DailyChallengeGameplay> dailyChallenge;
  // The double-claim and restart buttons carry a TweenScale and a TweenBlinkScale.
  engine::Ref<engine::ui::Button> claimX2Button;
  engine::Ref<engine::ui::Button> claimButton;
  engine::Ref<engine::ui::Button> restartButton;
  engine::Ref<engine::ui::Button> homeButton;
  engine::Ref<engine::ui::Image> restartGrey;  // over the restart button until it is offered
  engine::Ref<engine::Transform> coinsTarget;
  engine::Ref<engine::Transform> coinsSrc;
  engine::Ref<engine::Transform> coins2xSrc;
  int _reward = 0;
  bool levelComplete = false;

  static constexpr const char* kTitleComplete = "Level Complete !";
  static constexpr const char* kTitleTimeUp = "Time's Up !";
  static constexpr const char* kRewardedLocation = "DC_2xClaim";
  static constexpr const char* kInterstitialLocation = "DCresult_claim";
  static constexpr float kFirstButtonDelay = 0.5f;   // before the double-claim button
  static constexpr float kClaimedSeconds = 1.f;      // claim buttons closed, before they go
  static constexpr float kNoRewardDelay = 0.75f;
  static constexpr float kLeaveSeconds = 2.f;        // before leaving or offering home

  void SetUI(bool complete, const std::string& longest, std::int32_t found, std::int32_t needed, std::int32_t stars);
  void OnClaimButtonClicked();
  void OnClaim2xButtonClicked();
  void OnHomeBtnClicked();
  void OnRestartBtnClicked();
  // The claim phase with `claimPhase`, otherwise the closing phase.
  void ShowClaimButtons(bool claimPhase, bool afterClaim, bool interstitial);

  // Stars shown, and whether the reward has been paid.
  int shownStars() const;
  bool claimed() const { return claimed_; }

 private:
  engine::Routine ClosingPhase(bool afterClaim, bool interstitial);
  // Closes both claim buttons and stops their entrance; false when paid or being paid already.
  bool BeginClaim();
  void Leave();

  bool claimed_ = false;
  bool leaving_ = false;
  engine::RoutineHandle claimSequence_;
};
