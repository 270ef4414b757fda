/*
 * Shows a race's result, pays its coins and leads on to the next race or home. SetUI ranks the
 * rows, works out the reward, starts a button sequence and fills the standings; while others still
 * run, OnPlayerGameEnded reveals their rows and re-ranks bot races from the kept results. The
 * flags claimed_ and leaving_ gate paying, leaving and refilling, and are cleared in OnEnable, so
 * the screen must be enabled anew before it can show another result after a claim.
 */
#include "menus/results/player_result_screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/text.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/coins/reward_buttons.h"
#include "menus/home/main_screen.h"
#include "menus/profile/player_profile.h"
#include "menus/results/bot_race_ranking.h"
#include "menus/results/leader_element.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"
#include "shell/services/cloud_services_helper.h"
#include "shell/tourney/tourney_manager.h"

using reward_buttons::FlyCoins;
using reward_buttons::ScaleInSeconds;
using reward_buttons::SetBlink;
using reward_buttons::SetInteractable;
using reward_buttons::SetText;
using reward_buttons::Show;

namespace {

// Null when there is no controller or it holds no game; callers have to test it.
const GamePlay* CurrentGame() {
  const GamePlayController* controller = GamePlayController::Existing();
  return controller ? controller->gameplay.get() : nullptr;
}

// A float of milliseconds as a whole number, truncated and held within 64 bits.
std::int64_t WholeMillis(double value) {
  // NaN and infinity become 0. The clamp is needed because converting a double outside the
  // integer's range is undefined; the limit lies just below 2 to the 63rd.
  if (!std::isfinite(value)) return 0;
  constexpr double kLimit = 9.2e18;
  return static_cast<std::int64_t>(std::clamp(value, -kLimit, kLimit));
}

const std::vector<Tessil::OpponentData>& MatchOpponents() {
  // Static, so the reference returned for a missing match stays valid. Otherwise the reference
  // points into tempMatchData and is good only while that match is held.
  static const std::vector<Tessil::OpponentData> kNone;
  const TourneyManager* bridge = TourneyManager::Instance();
  return bridge->tempMatchData ? bridge->tempMatchData->OpponentsDetail : kNone;
}

// What a claim credits: within the wallet's range, and never a loss.
int Credit(std::int64_t reward, int times) { return std::max(reward_buttons::WalletAmount(reward, times), 0); }

}  // namespace

void PlayerResultScreen::OnEnable() {
  // A new showing: its reward has not been taken.
  claimed_ = false;
  leaving_ = false;
}

void PlayerResultScreen::OnDisable() { Unsubscribe(); }

// Without a user id myId_ is empty; the first test keeps rows with an empty id from passing as the
// player's.
bool PlayerResultScreen::IsMine(const std::string& playerId) const { return !myId_.empty() && playerId == myId_; }

std::int64_t PlayerResultScreen::BotReward(int rank) const {
  // Places 1 to 4 map to entries 0 to 3; a rank outside them, such as the 0 of a missing reply,
  // pays nothing.
  return rank >= 1 && rank <= 4 ? botGameRewards[rank - 1] : 0;
}

std::int64_t PlayerResultScreen::RowCoins(const LeaderResult& result) const {
  // A bot race pays by place, so a row's coins change when its rank does; other races show the
  // reward the row came with.
  return botRace_ ? BotReward(result._rank) : result._reward;
}

// Returns null on failure, and an instance without the component is destroyed so that no stray
// child stays among the rows. Callers stop filling at the first null.
LeaderElement* PlayerResultScreen::NewRow() {
  engine::GameObject* go = content ? engine::Instantiate(leaderElementTemplate, content.get()) : nullptr;
  LeaderElement* element = go ? go->GetComponent<LeaderElement>() : nullptr;
  if (!element) {
    DebugLog::LogError("No standings row in \"" + leaderElementTemplate + "\"");
    if (go) engine::Destroy(go);
  }
  return element;
}

// Reads up to four comma-separated amounts, one per place. "500, +200,x" gives 500, 200, 0 and 0:
// the third is not a number and the fourth is missing.
void PlayerResultScreen::ReadBotRewards(const std::string& text, std::int64_t (&rewards)[4]) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const std::size_t comma = text.find(',', from);
    parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    // Stops at the last part or at the fourth, so further entries are ignored.
    if (comma == std::string::npos || parts.size() == 4) break;
    from = comma + 1;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // Zeroed first, so both early continues leave the place paying nothing instead of an amount
    // from an earlier reading.
    rewards[i] = 0;
    if (i >= parts.size()) {
      DebugLog::LogWarning("duel_bot_rewards \"" + text + "\" has no place " + std::to_string(i + 1) + ": it pays 0");
      continue;
    }
    std::string part = engine::text::Trim(parts[i]);
    // from_chars does not accept a leading plus, so it is taken off. A lone "+" stays and fails
    // the parse.
    if (part.size() > 1 && part[0] == '+') part.erase(0, 1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The parse has to use up the whole part, or "12x" would pass as 12. A number too large for 64
    // bits reports an error and pays 0 as well.
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
      DebugLog::LogWarning("duel_bot_rewards: place " + std::to_string(i + 1) + " is not a whole number: it pays 0");
      continue;
    }
    rewards[i] = value;
  }
}

std::string PlayerResultScreen::PlaceText(int rank) {
  switch (rank) {
    case 1: return "1<sup>st</sup> Place";
    case 2: return "2<sup>nd</sup> Place";
    case 3: return "3<sup>rd</sup> Place";
    default: return "4<sup>th</sup> Place";
  }
}

// ---------------------------------------------------------------- filling

void PlayerResultScreen::SetUI(GameResult result, const std::vector<LeaderResult>& resultData,
                               std::shared_ptr<Tessil::Tourney::Data::IApiSubmitDuelScore> data,
                               GameFailedReason reason) {
  // A refill now would put back claim buttons for a reward already taken, or rebuild a screen that
  // is closing.
  if (claimed_ || leaving_) {
    DebugLog::Log("PlayerResultScreen : the reward of this result is taken already");
    return;
  }
  // Marks this filling of the screen; the rewarded-ad callback compares it to tell whether its own
  // result is still on show.
  ++showing_;
  // Button sequences left from an earlier filling would otherwise go on showing buttons over this
  // one.
  StopAllRoutines();
  const GamePlayController* controller = GamePlayController::Existing();
  const GamePlay* game = CurrentGame();
  tutorial_ = controller && controller->IsTutorial;
  botRace_ = game && game->useBots;
  playerFinished_ = reason == GameFailedReason::None;
  myId_ = Tessil::Common::TessilController::Instance()->getMyuserId().value_or("");
  // Read before data is moved into tempData below. Without a reply it is 0.
  const int serviceRank = data ? data->result().Rank : 0;
  if (!data) DebugLog::LogWarning("PlayerResultScreen : a result without the service's reply");

  GameManager* gm = GameManager::Instance();
  // The position logged is the service's rank; the bot ranking further down has not been made yet.
  engine::services::Get<engine::services::IAnalytics>().LogEvent(
      "game_end", {{"gameID", gm->currentGameID},
                   {"korul_id", TourneyManager::Instance()->TourneyID},
                   {"level_number", game ? game->levelData.level : 0},
                   {"race_no", PlayerProfile::Instance()->racesPlayed},
                   {"finished", reason == GameFailedReason::None ? "True" : "False"},
                   {"position", serviceRank},
                   {"mode", "duel"}});
  engine::services::Get<engine::services::IAttribution>().TrackEvent(kGameEndToken);

  finalRank = serviceRank;
  tempData = std::move(data);
  finalPlayerReward = 0;
  std::vector<LeaderResult> rows = resultData;
  if (botRace_) {
    // The level time is in seconds: 60 becomes 60000 ms. It stands in as the score of bots that
    // have not finished.
    const double raceMillis = game ? double{game->levelData.global_level_time} * 1000 : 0;
    const std::vector<Tessil::OpponentData>& opponents = MatchOpponents();
    for (LeaderResult& row : rows) {
      if (IsMine(row._playerId)) continue;
      const auto opponent = std::find_if(opponents.begin(), opponents.end(),
                                         [&](const Tessil::OpponentData& o) { return o.OppPlayerID == row._playerId; });
      if (opponent == opponents.end()) {
        DebugLog::LogWarning("PlayerResultScreen : no opponent " + row._playerId + " in the match; its score stays");
        continue;
      }
      // The match holds the bots' current scores, so they replace those handed in; a row with no
      // opponent in the match keeps its own.
      row._score = WholeMillis(opponent->score);
      // Zero means still running. The row gets the whole level time, while the opponent's own
      // score stays 0, so RankBotRace still counts the bot as unfinished.
      if (row._score == 0) row._score = WholeMillis(raceMillis);
    }
    // Runs once the scores are in place, as it sorts by them and writes the ranks read just below.
    rows = RankBotRace(std::move(rows), myId_, playerFinished_, opponents);
    // The player's place comes from the new ranking. If no row is the player's, the service's rank
    // stays.
    for (const LeaderResult& row : rows)
      if (IsMine(row._playerId)) finalRank = row._rank;
    // Has to precede BotReward, which pays from the array filled here.
    ReadBotRewards(Configurations::Instance()->DuelBotGameRewards, botGameRewards);
    finalPlayerReward = BotReward(finalRank);
  } else {
    for (const LeaderResult& row : rows)
      if (IsMine(row._playerId)) finalPlayerReward = row._reward;
  }

  const Configurations* config = Configurations::Instance();
  SetText(NextRaceBtnText, tutorial_ ? config->MainScreenRace : config->ResScreenRace);
  // A claim on the last showing left its buttons disabled. Blinking is stopped too and begins
  // again with the button sequences.
  for (const auto* b : {&claimX2Button, &claimButton, &levelUpButton, &homeButton}) SetInteractable(*b, true);
  SetBlink(claimX2Button, false);
  SetBlink(levelUpButton, false);

  // Outside the tutorial, a win or a reward of at least 1 brings up the claim buttons: a lost race
  // with 30 coins can be claimed, one with 0 cannot.
  const bool claimable = !((result != GameResult::Won && finalPlayerReward < 1) || tutorial_);
  ShowClaimButtons(claimable, false);
  if (engine::GameObject* t = winTrophy.get()) t->SetActive(claimable);
  if (engine::GameObject* t = lostTrophy.get()) t->SetActive(!claimable);
  if (claimable) {
    // The texts use the same Credit calls as the claims, so the amount shown is the amount paid,
    // limits included.
    SetText(rewardCoinText, std::to_string(Credit(finalPlayerReward, 2)));
    SetText(skipCoinText, std::to_string(Credit(finalPlayerReward, 1)) + " is Fine");
  }

  engine::Transform* congrats = congratsTexts.get();
  const int congratsCount = congrats ? congrats->childCount() : 0;
  for (int i = 0; i < congratsCount; ++i) congrats->GetChild(i)->gameObject()->SetActive(false);
  // Kept beyond this call, because OnPlayerGameEnded re-ranks these rows when a bot finishes.
  tempResultData = rows;

  // Index of the congratulation text: 0 to 2 for the first three places, 3 for the rest and for a
  // race not completed. Rank 2 shows child 1.
  int place = 3;
  std::string placeText;
  if (TracksManager::Instance()->IsPlayerCompleted(myId_)) {
    place = finalRank >= 1 && finalRank <= 3 ? finalRank - 1 : 3;
    placeText = PlaceText(finalRank);
  } else {
    placeText = reason == GameFailedReason::NoLives ? "No Lives Left" : "Did Not Finish";
  }
  // A template with fewer texts shows none for that place.
  if (place < congratsCount) congrats->GetChild(place)->gameObject()->SetActive(true);
  SetText(rankText, placeText);

  if (!tutorial_) {
    FillLeaderboard(tempResultData);
    return;
  }
  // The tutorial waits for nobody: the rows appear at once with their times, and no finish event
  // is listened for.
  ClearRows();
  Unsubscribe();
  if (engine::GameObject* waiting = waitingForOthersText.get()) waiting->SetActive(false);
  for (const LeaderResult& row : tempResultData) {
    LeaderElement* element = NewRow();
    if (!element) return;
    element->SetData(row._name, row._rank, row._score, row._reward, IsMine(row._playerId), row._playerId, true);
    element->CheckStatus(true);
    DebugLog::Log("Tutorial Case : Rank : " + std::to_string(row._rank) + "  Score : " + std::to_string(row._score));
  }
}

void PlayerResultScreen::ClearRows() {
  // Walks backwards because each detached child shifts the ones after it; going forwards would
  // skip rows.
  if (engine::Transform* parent = content.get())
    for (int i = parent->childCount() - 1; i >= 0; --i) {
      engine::GameObject* child = parent->GetChild(i)->gameObject();
      // The waiting text can sit among the rows under the same parent and has to outlive them.
      if (child == waitingForOthersText.get()) continue;
      // Out of the list at once: rows made in this frame take their places.
      child->transform()->SetParent(nullptr, false);
      engine::Destroy(child);
    }
  // The entries refer to rows that have just been destroyed.
  lbElementsDictionary.clear();
}

void PlayerResultScreen::FillLeaderboard(const std::vector<LeaderResult>& results) {
  ClearRows();
  Unsubscribe();
  // The rows follow the waiting text, in standing order.
  if (engine::GameObject* waiting = waitingForOthersText.get()) waiting->transform()->SetAsFirstSibling();
  // Counts down from 4 for each row hidden below. With one bot still running it ends at 3, so the
  // waiting text shows and finishes are listened for; at 4 neither is needed.
  currentlyEnabledLBElements = 4;
  const TracksManager* tracks = TracksManager::Instance();
  for (const LeaderResult& result : results) {
    LeaderElement* element = NewRow();
    if (!element) break;
    engine::GameObject* go = element->gameObject();
    const bool mine = IsMine(result._playerId);
    element->SetData(result._name, result._rank, result._score, RowCoins(result), mine, result._playerId, false);
    // Comes after SetData, which stores the id and score it reads.
    element->CheckStatus(false);
    lbElementsDictionary[result._playerId] = element;
    // Another runner's row stays hidden until that runner's game has ended. The player's own row
    // shows in any case.
    if (!mine && !tracks->IsPlayerGameEnded(result._playerId)) {
      go->SetActive(false);
      --currentlyEnabledLBElements;
    }
  }
  if (currentlyEnabledLBElements <= 3) {
    if (engine::GameObject* waiting = waitingForOthersText.get()) waiting->SetActive(true);
    Subscribe();
  } else if (engine::GameObject* waiting = waitingForOthersText.get()) {
    waiting->SetActive(false);
  }
}

void PlayerResultScreen::Subscribe() {
  // Drops an earlier subscription first; two at once would handle each finish twice, and the older
  // could no longer be removed.
  Unsubscribe();
  finishSubscription_ = TracksManager::Instance()->OnPlayerGameEnded.Add(
      this, [this](const std::string& id, bool fromBot, std::int64_t score) { OnPlayerGameEnded(id, fromBot, score); });
}

void PlayerResultScreen::Unsubscribe() {
  if (!finishSubscription_) return;
  // The tracks manager may be gone by now, so it is looked up with Existing and tested. A
  // subscription of 0 means none, which lets Unsubscribe be called at any time.
  if (TracksManager* tracks = TracksManager::Existing()) tracks->OnPlayerGameEnded.Remove(finishSubscription_);
  finishSubscription_ = 0;
}

void PlayerResultScreen::OnPlayerGameEnded(const std::string& playerId, bool fromBot, std::int64_t botScore) {
  auto found = lbElementsDictionary.find(playerId);
  LeaderElement* row = found == lbElementsDictionary.end() ? nullptr : found->second.get();
  // A finish for an unknown runner or for a row already shown is ignored, so a repeated event
  // cannot raise the count twice.
  if (!row || row->gameObject()->activeSelf()) return;

  if (fromBot) {
    // Puts the real time in place of the level time. The ranking reads finished from the
    // opponent's own score, so that has to be written before this event is raised.
    for (LeaderResult& result : tempResultData)
      if (result._playerId == playerId) result._score = botScore;
    tempResultData = RankBotRace(std::move(tempResultData), myId_, playerFinished_, MatchOpponents());
    // Every row moves to its runner's place and takes its new rank: a finish may pass any runner.
    engine::GameObject* waiting = waitingForOthersText.get();
    // The waiting text takes sibling 0 when it shares the rows' parent, so the runner at index 2
    // goes to sibling 3; without it, to 2.
    const int first = waiting && waiting->transform()->parent() == content.get() ? 1 : 0;
    for (std::size_t k = 0; k < tempResultData.size(); ++k) {
      const LeaderResult& result = tempResultData[k];
      auto entry = lbElementsDictionary.find(result._playerId);
      LeaderElement* element = entry == lbElementsDictionary.end() ? nullptr : entry->second.get();
      if (!element) continue;
      element->transform()->SetSiblingIndex(static_cast<int>(k) + first);
      // Rank, crown and, in a bot race, coins depend on the place, so rows that were passed have
      // to be written again as well.
      element->SetData(result._name, result._rank, result._score, RowCoins(result), IsMine(result._playerId),
                       result._playerId, false);
    }
  }

  row->gameObject()->SetActive(true);
  // Uses the score that SetData stored just above. Rows already shown keep their written time, as
  // their scores did not change.
  row->CheckStatus(false);
  // Back at 4 no hidden row is left to wait for, so the text goes and listening ends.
  if (++currentlyEnabledLBElements >= 4) {
    if (engine::GameObject* waiting = waitingForOthersText.get()) waiting->SetActive(false);
    Unsubscribe();
  }
}

// ---------------------------------------------------------------- buttons

void PlayerResultScreen::ShowClaimButtons(bool value, bool afterRewardClaimed) {
  // The claim sequence alone is remembered, because BeginClaim has to stop it halfway. The second
  // argument matters only to the normal buttons.
  if (value)
    claimSequence_ = StartRoutine(ClaimButtonsSequence());
  else
    StartRoutine(NormalButtonsSequence(afterRewardClaimed));
}

engine::Routine PlayerResultScreen::ClaimButtonsSequence() {
  return reward_buttons::ClaimButtonsIn(claimX2Button, claimButton, {homeButton, levelUpButton}, kFirstButtonDelay);
}

engine::Routine PlayerResultScreen::NormalButtonsSequence(bool afterRewardClaimed) {
  // After a claim the next buttons wait until the claim buttons have closed; on a fresh result
  // there is nothing to close, just leftovers to hide.
  if (afterRewardClaimed) {
    co_await reward_buttons::ClaimButtonsClosed(claimX2Button, claimButton);
  } else {
    // The screen is reused: what the last race showed goes first.
    Show(homeButton, false);
    Show(levelUpButton, false);
    Show(claimX2Button, false);
    Show(claimButton, false);
    co_await engine::Seconds{kFirstButtonDelay};
  }
  Show(levelUpButton, true);
  // Blinking starts once the button has finished scaling in.
  co_await engine::Seconds{ScaleInSeconds(levelUpButton)};
  SetBlink(levelUpButton, true);
  // The tutorial never brings up the home button, so racing on is the one way offered.
  if (tutorial_) co_return;
  co_await engine::Seconds{kSecondButtonDelay};
  Show(homeButton, true);
}

// The common gate of both claim buttons. The flag is set before anything is paid, so a second
// click on either button gets false and adds no coins.
bool PlayerResultScreen::BeginClaim() {
  if (claimed_ || leaving_) return false;
  claimed_ = true;
  // The plain claim button must not come up once the reward is taken.
  StopRoutine(claimSequence_);
  reward_buttons::SetClaimInteractable(claimX2Button, claimButton, false);
  return true;
}

// The plain claim pays at once and does not depend on the interstitial, which is asked for after
// the coins are added.
void PlayerResultScreen::OnClaimButtonClicked() {
  if (!BeginClaim()) return;
  CurrencyManager::Instance()->AddCoins(Credit(finalPlayerReward, 1), true);
  FlyCoins(coinsTarget.get(), coinsSrc.get());
  if (Configurations::Instance()->InterstitialGameEnd)
    AdMediationHelper::Instance()->ShowInterstitial(kClaimInterstitialLocation);
  ShowClaimButtons(false, true);
}

void PlayerResultScreen::OnClaim2xButtonClicked() {
  if (!BeginClaim()) return;
  // Worked out now: by the time the ad answers, another SetUI may have replaced finalPlayerReward.
  const int doubled = Credit(finalPlayerReward, 2);
  GameManager::Instance()->UpdateLoadingDialogue(true);
  engine::Ref<PlayerResultScreen> self(this);
  const std::uint64_t showing = showing_;
  AdMediationHelper::Instance()->CheckRewarded(kRewardedLocation, [self, showing, doubled](bool) {
    // Credited whatever the ad's outcome, also when the screen has moved on meanwhile.
    PlayerResultScreen* screen = self.get();
    // If the ad answers after the next result was filled in, the counter has moved from, say, 5 to
    // 6: the coins are still added, but this screen's coin flight and buttons are left alone.
    const bool same = screen && screen->showing_ == showing && screen->isActiveAndEnabled();
    if (same) FlyCoins(screen->coinsTarget.get(), screen->coins2xSrc.get());
    // Taken down whether or not the screen is still the same; otherwise the dialogue raised before
    // the ad would stay up.
    if (GameManager* gm = GameManager::Existing()) gm->UpdateLoadingDialogue(false);
    CurrencyManager::Instance()->AddCoins(doubled, true);
    if (same) screen->ShowClaimButtons(false, true);
  });
}

void PlayerResultScreen::OnLevelUpButtonClicked() {
  if (leaving_) return;
  // Blocks a second press, the home button, and claims through BeginClaim, until the screen is
  // enabled again.
  leaving_ = true;
  CloudServicesHelper::Instance()->SendEvent("game_end_action", {{"action", "race_again"}});
  // The finished race is stopped and its rows removed before the duel button's handler is called,
  // so the old game is not running when that handler starts.
  OnDisableResultScreen();
  GameManager* gm = GameManager::Instance();
  gm->UpdateHomeScreen(true, true, true);
  if (MainScreen* home = gm->mainMenu.get()) home->OnDuelBtnClicked();
  // Done last; disabling the object also runs OnDisable, and the next enabling clears the flags
  // for a new result.
  gameObject()->SetActive(false);
}

void PlayerResultScreen::OnHome() {
  if (leaving_) return;
  leaving_ = true;
  CloudServicesHelper::Instance()->SendEvent("game_end_action", {{"action", "home"}});
  // Asked for before the home screen is refreshed, and only when the configuration turns this ad
  // on.
  if (Configurations::Instance()->InterstitialMenu)
    AdMediationHelper::Instance()->ShowInterstitial(kHomeInterstitialLocation);
  GameManager* gm = GameManager::Instance();
  gm->UpdateHomeScreen(true, true, true);
  OnDisableResultScreen();
  gameObject()->SetActive(false);
}

// The shutdown shared by both ways out. Gameplay is stopped while its objects are still active and
// deactivated after that.
void PlayerResultScreen::OnDisableResultScreen() {
  ClearRows();
  if (GamePlayController* controller = GamePlayController::Existing()) controller->StopGameplay();
  GameManager::Instance()->DeactivateGameplay();
  Unsubscribe();
  // The level delay is reset only if InterstitialShown was called during this result; the flag is
  // then cleared, since the screen is reused.
  if (IsInterstitialShown) {
    AdMediationHelper::Instance()->ResetLevelDelay();
    IsInterstitialShown = false;
  }
}

void PlayerResultScreen::InterstitialShown() { IsInterstitialShown = true; }
