/*
 * Runs the home screen: each showing refreshes its texts and button order and starts a coroutine
 * that posts the best score and fills in the league's remaining time. Button presses are passed on
 * to GameManager, with the duel button also choosing between tutorial, network notice, matchmaking
 * and a wait for duels. Posting state is shared between PostBestScore, its success callback and
 * the error handler set in Awake: postingInFlight_ blocks a second submission while one is open,
 * and the stored posted scores block repeats across showings.
 */
#include "menus/home/main_screen.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/json/json.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/graphic.h"
#include "menus/profile/player_profile.h"
#include "race/world/environment_manager.h"
#include "sdk/leaderboard/controller/country_code.h"
#include "sdk/leaderboard/controller/leaderboard_data_contain.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_sdk_event.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/tourney/tourney_manager.h"
#include "shell/ui/screen_tweens.h"

using Tessil::Common::TessilController;
using Tessil::Leaderboard::APICommunicator::TSLLeaderboardSDKEvent;
using Tessil::Tourney::Connector::UserDataContainer;
using TSL::Leaderboard::Controller::TSLLeaderboardCommunicator;

namespace {

// Holds the reset time text of the league board last shown with time left.
constexpr const char* kLeagueTimeKey = "leaguetime";
// The best race score each board last took.
constexpr const char* kPostedGlobalKey = "postedbestglobal";
constexpr const char* kPostedCountryKey = "postedbestcountry";
constexpr const char* kGlobalPartition = "global";
constexpr float kTokenPoll = 0.5f;
constexpr float kCatalogPoll = 0.2f;

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.get()) t->text = text;
}

// The first TweenPosition on the object or below it.
TweenPosition* EntranceTween(engine::GameObject* button) {
  auto tweens = button->GetComponentsInChildren<TweenPosition>(true);
  return tweens.empty() ? nullptr : tweens.front();
}

// Looks at direct children only, and gives null when none has that name.
engine::GameObject* ButtonEffects(engine::GameObject* button) {
  for (int i = 0; i < button->transform()->childCount(); ++i) {
    engine::Transform* child = button->transform()->GetChild(i);
    if (child->gameObject()->name() == "ButtonEffects") return child->gameObject();
  }
  return nullptr;
}

bool HasDuels() { return !UserDataContainer::Instance()->MyDuels.empty(); }

// Reads an unsigned score kept as text under `key`; an integer stored there by an older version
// is first rewritten as text.
std::uint64_t StoredScore(const std::string& key) {
  const int old = EncryptedPrefs::GetInt(key, -1);
  if (old != -1) {
    EncryptedPrefs::DeleteKey(key);
    EncryptedPrefs::SetString(key, std::to_string(old));
    EncryptedPrefs::Save();
  }
  const std::string text = EncryptedPrefs::GetString(key, "0");
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number that fits 64 bits: an empty text, "12x" or an overflowing
  // value all count as 0.
  return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void MainScreen::Awake() {
  TweenableScreen::Awake();
  PlayerProfile* profile = PlayerProfile::Instance();
  ShowPlayer(profile->username, profile->GetPlayerAvatar());
  profile->OnNameChanged.Add(this, [this](std::string name, int avatarId) { OnNameChanged(name, avatarId); });
  // A failed posting is not told which board it was: every board not yet answered is posted again
  // at the next showing.
  TSLLeaderboardSDKEvent::Instance()->OnServerError.Add(this, [this](const TSLLeaderboardSDKEvent::ErrorMap& errors) {
    // Errors of other requests arrive here as well; only a submit error while a posting is open
    // releases the boards.
    auto it = errors.find(TSLLeaderboardCommunicator::kSubmit);
    if (it == errors.end() || postingInFlight_.empty()) return;
    DebugLog::LogWarning("Best score not posted to the boards (posted again at the next showing) : " + it->second);
    // A board still listed here would be skipped by PostBestScore, so without this the retry would
    // never happen.
    postingInFlight_.clear();
  });
}

void MainScreen::OnEnable() {
  Configurations* config = Configurations::Instance();
  SetText(RaceBtnText, config->MainScreenRace);
  SetText(singlePlayerBestScoreText, std::to_string(PlayerProfile::Instance()->singlePlayerBestScore));
  // The date comes from the engine's clock and is turned into the device's local day, so the
  // challenge labels change at local midnight, at the next showing.
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::ExtensionOf<engine::WallClock>(world()).Now());
  std::tm today{};
  localtime_r(&now, &today);
  SetText(challengeMonthText, MonthText(today));
  SetText(challengeDateText, DayText(today));
  UpdateButtonsConfig();
  TourneyManager::Instance();
  // A run left from an earlier showing is stopped first, so two runs do not poll and post side by
  // side. The score and country are read now and passed by value.
  if (LBCo) StopRoutine(LBCo);
  LBCo = StartRoutine(CheckAndPostLB(GetBestScore(), TSL::Leaderboard::Controller::NetworkCountryCode()));
}

void MainScreen::OnDisable() {
  if (LBCo) StopRoutine(LBCo);
}

void MainScreen::ShowPlayer(const std::string& name, const std::string& avatar) {
  SetText(nameText, name);
  if (engine::ui::Image* image = playerImage.get()) image->SetSprite(avatar, {Avatars::kPixels, Avatars::kPixels});
}

void MainScreen::OnNameChanged(const std::string& name, int avatarId) {
  PlayerProfile* profile = PlayerProfile::Instance();
  // The event brings only an avatar id; the group it belongs to is taken from the profile.
  ShowPlayer(name, profile->GetAvatar(profile->avatarGroup, avatarId));
}

std::string MainScreen::MonthText(const std::tm& date) {
  static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  return date.tm_mon >= 0 && date.tm_mon < 12 ? kMonths[date.tm_mon] : "";
}

std::string MainScreen::DayText(const std::tm& date) {
  char day[8];
  std::snprintf(day, sizeof day, "%02d", date.tm_mday);
  return day;
}

// ---------------------------------------------------------------- mode buttons

void MainScreen::UpdateButtonsConfig() {
  HomeButtonsInfo order;
  std::string error;
  // Parsing comes before any button is touched, so a bad configuration text cannot leave the row
  // half arranged.
  if (!engine::json::TryParse(Configurations::Instance()->HomeButtonsOrder, order, error)) {
    DebugLog::LogError("Exception in Parsing : " + error + " (home buttons left as they are)");
    return;
  }
  for (std::size_t i = 0; i < homeButtons.size(); ++i) {
    engine::GameObject* button = homeButtons[i].get();
    if (!button) continue;
    // Here i is the button's type and p its place in the configured order. If the first entry has
    // type 2, homeButtons[2] gets sibling index 0, no entrance delay and the effects object; a
    // type without an entry is hidden. When a type is listed twice, the first entry counts.
    std::size_t p = 0;
    while (p < order.home_buttons.size() && order.home_buttons[p].type != static_cast<std::int32_t>(i)) ++p;
    if (p == order.home_buttons.size()) {
      button->SetActive(false);
      continue;
    }
    button->transform()->SetSiblingIndex(static_cast<int>(p));
    if (TweenPosition* entrance = EntranceTween(button)) entrance->delay = static_cast<float>(p) * kButtonDelayStep;
    if (i < homeButtonTexts.size()) SetText(homeButtonTexts[i], order.home_buttons[p].text);
    if (engine::GameObject* effects = ButtonEffects(button)) effects->SetActive(p == 0);
  }
  // This runs after the loop on purpose: torvelinMode has the last word on the endless button,
  // whether or not the order lists it.
  if (homeButtons.size() > kEndless)
    if (engine::GameObject* endless = homeButtons[kEndless].get()) endless->SetActive(Configurations::Instance()->torvelinMode);
}

void MainScreen::OnDuelBtnClicked() {
  GameManager* gm = GameManager::Instance();
  PlayerProfile* profile = PlayerProfile::Instance();
  gm->envType = profile->GetEnvironmentToLoad() == 1 ? EnvironmentManager::EnvironmentType::city
                                                     : EnvironmentManager::EnvironmentType::beach;
  // The tutorial is checked before the network, so it can be started offline.
  if (!profile->IsTutorialDone) {
    gm->LoadGame(gm->tutorialData, "", true);
    if (tutorialWait_) StopRoutine(tutorialWait_);
    tutorialWait_ = StartRoutine(WaitForEnvironmentOnTutorial());
    return;
  }
  if (!TessilController::Instance()->CheckForNetwork()) {
    gm->ShowNoNetwork(kNoInternetMessage);
    return;
  }
  // Duels already loaded lead straight to matchmaking, with no request and no overlay.
  if (HasDuels()) {
    gm->ActivateMatchMaking(true);
    return;
  }
  TourneyManager::Instance()->getTourneys();
  // A second press replaces the wait rather than opening matchmaking twice.
  if (duelWait_) StopRoutine(duelWait_);
  // The coroutine watches MyDuels for the outcome of the request above, looking at most kDuelPolls
  // times.
  duelWait_ = StartRoutine(WaitAndCheck(static_cast<float>(kDuelPolls)));
}

engine::Routine MainScreen::WaitAndCheck(float Wtime) {
  GameManager* gm = GameManager::Instance();
  // A failed list or sign-in shows the error dialogue, which has hidden the overlay: the wait is
  // over then, and the overlay stays down.
  engine::Ref<Tessil::Tourney::UI::UIPanelController> panels(Tessil::Tourney::UI::UIPanelController::Instance());
  // The count is taken before the first look, so only dialogues shown from here on end the wait;
  // one shown earlier does not.
  const std::uint64_t dialogues = panels->dialoguesShown();
  auto failed = [panels, dialogues] { return panels && panels->dialoguesShown() != dialogues; };
  float WaitTime = 0;
  for (;;) {
    // Failure is tested before the duels, so matchmaking does not open over an error dialogue.
    if (failed()) co_return;
    if (HasDuels()) {
      gm->UpdateLoadingDialogue(false);
      gm->ActivateMatchMaking(true);
      co_return;
    }
    gm->UpdateLoadingDialogue(true);
    // This counts looks, not elapsed time: with Wtime = 3 the list is checked at about 0, 1 and 2
    // seconds, and the wait ends right after the third look.
    WaitTime += 1;
    if (WaitTime >= Wtime) break;
    const float next = engine::Time::time() + 1.f;
    // A failure ends the pause at once instead of at the next second. The small margin keeps float
    // rounding from pushing a due look into another frame.
    auto lookAgain = [failed, next] { return failed() || engine::Time::time() >= next - 1e-4f; };
    co_await engine::Until{lookAgain};
  }
  gm->UpdateLoadingDialogue(false);
}

engine::Routine MainScreen::WaitForEnvironmentOnTutorial() {
  GameManager* gm = GameManager::Instance();
  gm->UpdateLoadingDialogue(true);
  for (;;) {
    // The manager is fetched anew each frame, as it may be absent at first or be replaced while
    // the game loads.
    EnvironmentManager* environment = gm->environmentManager.get();
    if (environment && environment->IsEnvironmentActive()) break;
    co_await engine::NextFrame{};
  }
  gm->UpdateLoadingDialogue(false);
  // Comes after the loop so that the home screen is not changed before the environment is active.
  gm->UpdateHomeScreen(false, false, true);
}

void MainScreen::OnSinglePlayerBtnClicked() {
  GameManager* gm = GameManager::Instance();
  gm->LoadSinglePlayer();
  gm->UpdateHomeScreen(false, false, true);
}

void MainScreen::OnDailyChallengeButtonClicked() { GameManager::Instance()->ShowDailyChallenges(false, false); }

void MainScreen::OnShopBtnClicked() { GameManager::Instance()->ShowShop(false, false, true); }

void MainScreen::OnSettingsBtnClicked() { GameManager::Instance()->ShowSettings(); }

void MainScreen::OnProfileClicked() {
  HideContent(false, false);
  GameManager::Instance()->ShowUpdateProfile(true);
}

// ---------------------------------------------------------------- board posting

std::uint64_t MainScreen::GetBestScore() { return StoredScore(PlayerProfile::kHighestScoreKey); }

// Shows the two largest units and drops the rest: 777600 seconds is 9 days and gives "1W 2D",
// 90000 gives "1D 1H". From one hour up to a week a zero second unit is left out but the space
// stays, as in "1D " for 86400. Less than a minute gives "0M".
std::string MainScreen::EndTimeInFormat(std::int64_t totalSeconds) {
  const std::int64_t d = totalSeconds / 86400;
  const std::int64_t h = totalSeconds % 86400 / 3600;
  const std::int64_t m = totalSeconds % 3600 / 60;
  auto n = [](std::int64_t v) { return std::to_string(v); };
  if (d >= 7) return n(d / 7) + "W " + n(d % 7) + "D";
  if (d >= 1) return h > 0 ? n(d) + "D " + n(h) + "H" : n(d) + "D ";
  if (h >= 1) return m > 0 ? n(h) + "H " + n(m) + "M" : n(h) + "H ";
  return n(m) + "M";
}

void MainScreen::PostBestScore(const char* board, const char* postedKey, const std::string& partition,
                               std::uint64_t best) {
  // A score equal to the posted one is not sent again, and a best of 0 is never sent, since a
  // board without a record reads as 0.
  if (best <= StoredScore(postedKey) || postingInFlight_.count(board)) return;
  // Marked before the submission so that an answer arriving during the call already finds the
  // entry to erase.
  postingInFlight_.insert(board);
  // The answer may come after the screen is destroyed, so the callback tests this reference before
  // touching the set.
  engine::Ref<MainScreen> self(this);
  const std::string key = postedKey;
  TSLLeaderboardCommunicator::Instance()->SubmitLBRecord(
      board, partition, best, std::to_string(best),
      [self, board = std::string(board), key, best](std::shared_ptr<TSL::Leaderboard::Data::ISubmitScore>) {
        // Stored even when the screen is gone; a higher best posted meanwhile is kept.
        if (best > StoredScore(key)) {
          EncryptedPrefs::SetString(key, std::to_string(best));
          EncryptedPrefs::Save();
        }
        // Runs on success; after a failure the handler from Awake clears the set instead.
        if (self) self->postingInFlight_.erase(board);
      });
}

// Works in stages, each waiting for its data: the sign-in token, then the two postings, then the
// board catalogue for the countdown. The parameters are held by value because the coroutine
// outlives the call that starts it.
engine::Routine MainScreen::CheckAndPostLB(std::uint64_t BestScore, std::string PartitionKey) {
  TessilController* controller = TessilController::Instance();
  while (controller->getAuthToken().empty()) co_await engine::Seconds{kTokenPoll};
  PostBestScore(TourneyManager::GlobalLeaderboardID, kPostedGlobalKey, kGlobalPartition, BestScore);
  PostBestScore(TourneyManager::PartitionLeaderboardID, kPostedCountryKey, PartitionKey, BestScore);
  auto* catalogue = TSL::Leaderboard::Controller::LeaderboardDataContain::Instance();
  while (catalogue->LBMasterData.empty()) co_await engine::Seconds{kCatalogPoll};
  const auto now = static_cast<std::int64_t>(std::floor(engine::ExtensionOf<engine::WallClock>(world()).UnixSeconds()));
  for (const auto& board : catalogue->LBMasterData) {
    // Only the league board with a reset time feeds the countdown.
    if (board.LeaderboardID != TourneyManager::LeagueLeaderBoardID || board.ResetTime.empty()) continue;
    const auto reset = TSL::Leaderboard::Data::ParseResetTime(board.ResetTime);
    // A time that cannot be parsed or has passed leaves the label and the stored value untouched,
    // so EndTimeInFormat gets only positive seconds from here.
    if (!reset || *reset - now <= 0) continue;
    SetText(endTimeText, EndTimeInFormat(*reset - now));
    // Comparing first saves a write at each showing while the league period is unchanged.
    if (EncryptedPrefs::GetString(kLeagueTimeKey, "") != board.ResetTime) {
      EncryptedPrefs::SetString(kLeagueTimeKey, board.ResetTime);
      EncryptedPrefs::Save();
    }
  }
}
