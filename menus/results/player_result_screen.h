#pragma once
// PlayerResultScreen: the race result screen of the main scene, kept by the game manager, which
// shows it at a race's end and fills it (SetUI). It reports the race end, shows the player's place
// with a trophy, a standings row per runner ("Results/LeaderElement") and the coin reward, taken
// plainly or doubled after a rewarded ad, then the next-race and home buttons. Runners still on
// the track are hidden and join the standings as they finish; a finishing bot takes its place in
// the bot-race ranking (bot_race_ranking.h, which puts a failed player after everyone it could not
// beat), and every row moves to its runner's new place and rank with it.
//
// In a bot race the coins by place come from the remote "duel_bot_rewards" ("50,30,15,0"): a
// missing part or one that is not a whole number pays 0, and so does a place outside 1 to 4.
// Rewards reach the wallet held within an int (never wrapped), and a negative one as 0; the button
// texts show what a claim credits.
//
// A reward is credited once per showing: a tap on either claim button closes both and stops the
// sequence that would bring the plain one up; a fill after a claim in the same showing is ignored. The
// doubled reward is credited whether or not an ad could be shown. Next race and home act once;
// both tear the race down and hide the screen.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "menus/results/leader_result.h"
#include "race/data/game_mode.h"
#include "race/session/game_result.h"
#include "sdk/tourney/tournament/tournament_records.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class LeaderElement;

class PlayerResultScreen : public engine::Component {
 public:
  // ---- scene references
  engine::Ref<engine::GameObject> winTrophy;
  engine::Ref<engine::GameObject> lostTrophy;
  std::string leaderElementTemplate = kLeaderElementTemplate;
  // The rows' parent; its first child is the waiting text, the rows follow in standing order.
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::GameObject> waitingForOthersText;
  engine::Ref<engine::ui::Text> rankText;
  engine::Ref<engine::Transform> congratsTexts;  // four children, for places 1 to 4
  // Each carries a TweenScale; the double-claim and next-race buttons a TweenBlinkScale too.
  engine::Ref<engine::ui::Button> claimX2Button;
  engine::Ref<engine::ui::Button> claimButton;
  engine::Ref<engine::ui::Button> levelUpButton;
  engine::Ref<engine::ui::Button> homeButton;
  engine::Ref<engine::ui::Text> NextRaceBtnText;
  engine::Ref<engine::ui::Text> rewardCoinText;  // on the double-claim button
  engine::Ref<engine::ui::Text> skipCoinText;    // on the claim button
  engine::Ref<engine::Transform> coinsTarget;
  engine::Ref<engine::Transform> coinsSrc;
  engine::Ref<engine::Transform> coins2xSrc;

  // ---- state
  std::map<std::string, engine::Ref<LeaderElement>> lbElementsDictionary;
  int currentlyEnabledLBElements = 0;
  std::shared_ptr<Tessil::Tourney::Data::IApiSubmitDuelScore> tempData;
  std::vector<LeaderResult> tempResultData;
  std::int64_t botGameRewards[4] = {0, 0, 0, 0};
  int finalRank = 0;
  std::int64_t finalPlayerReward = 0;
  bool IsInterstitialShown = false;

  static constexpr const char* kLeaderElementTemplate = "Results/LeaderElement";
  static constexpr const char* kClaimInterstitialLocation = "result_claim";
  static constexpr const char* kRewardedLocation = "2xClaim";
  static constexpr const char* kHomeInterstitialLocation = "player_result_home";
  static constexpr const char* kGameEndToken = "740926";
  static constexpr float kFirstButtonDelay = 0.75f;  // before the double-claim or next-race button
  static constexpr float kSecondButtonDelay = 3.f;   // from a blink to the next button

  void OnEnable() override;
  void OnDisable() override;

  // Fills the screen for a race's end.
  virtual void SetUI(GameResult result, const std::vector<LeaderResult>& resultData,
                     std::shared_ptr<Tessil::Tourney::Data::IApiSubmitDuelScore> data, GameFailedReason reason);
  void FillLeaderboard(const std::vector<LeaderResult>& results);
  // A runner finished its race (the tracks' report): its row shows, in its sorted place for a bot.
  void OnPlayerGameEnded(const std::string& playerId, bool fromBot, std::int64_t botScore);

  void OnClaimButtonClicked();
  void OnClaim2xButtonClicked();
  void OnLevelUpButtonClicked();
  void OnHome();
  // The ads front showed an interstitial while the screen was up.
  virtual void InterstitialShown();
  bool interstitialShownWhileOpen() const { return IsInterstitialShown; }
  // The claim sequence when `value`, else the end buttons' (after a claim when afterRewardClaimed).
  void ShowClaimButtons(bool value, bool afterRewardClaimed);
  // Leaves the race: the rows go, the race is stopped and removed.
  void OnDisableResultScreen();

  // "1<sup>st</sup> Place" and so on; any place but 1 to 3 is the fourth.
  static std::string PlaceText(int rank);
  // The coins of each place in a bot race, from the remote text ("50,30,15,0").
  static void ReadBotRewards(const std::string& text, std::int64_t (&rewards)[4]);

  bool botRace() const { return botRace_; }
  bool tutorial() const { return tutorial_; }
  bool claimed() const { return claimed_; }

 private:
  engine::Routine ClaimButtonsSequence();
  engine::Routine NormalButtonsSequence(bool afterRewardClaimed);
  // Closes both claim buttons and stops their sequence; false when the claim was made already.
  bool BeginClaim();
  // A bot race's coins for a place (0 outside 1 to 4).
  std::int64_t BotReward(int rank) const;
  // A standings row from the template under `content`; null (logged) without one.
  LeaderElement* NewRow();
  std::int64_t RowCoins(const LeaderResult& result) const;
  void Subscribe();
  void Unsubscribe();
  void ClearRows();
  bool IsMine(const std::string& playerId) const;

  bool botRace_ = false;
  bool playerFinished_ = true;  // the race was completed, not failed
  bool tutorial_ = false;
  bool claimed_ = false;  // this showing's reward was taken
  bool leaving_ = false;
  std::uint64_t showing_ = 0;  // counts fills, so a late ad answer leaves a newer one alone
  std::string myId_;
  engine::RoutineHandle claimSequence_;
  engine::EventToken finishSubscription_ = 0;
};
