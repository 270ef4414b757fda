/*
 * Runs the three-tab screen: OpenTab clears the rows, raises the loading overlay and asks the
 * service for a board; the reply goes to OnLeaderboardDetailsRcvd, which rebuilds that board's
 * cached list, fills the own row and the scroll list, and ends the loading. request_ is raised
 * with each read and on closing, so a reply to an earlier request is dropped. The tab sprites
 * double as the record of which tab is open, which ties TabSelected to OpenTab. The reward claim
 * runs beside this with its own flag, claiming_, and can outlast a closing of the screen.
 */
#include "sdk/leaderboard/ui/leaderboard_ui_master.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/world.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "sdk/leaderboard/controller/board_ids.h"
#include "sdk/leaderboard/controller/country_code.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_sdk_event.h"
#include "sdk/leaderboard/ui/leader_scroll_master.h"
#include "sdk/leaderboard/ui/leaderbord_item_single.h"
#include "sdk/leaderboard/ui/league_reward.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"

namespace TSL::Leaderboard::UI {

using Controller::LeaderBoardData;
using Controller::TSLLeaderboardCommunicator;
using Tessil::Leaderboard::APICommunicator::TSLLeaderboardSDKEvent;

engine::Event<bool> LeaderboardUIMaster::OnLoading;
engine::Event<const Data::IClaimReward&, engine::Transform*, engine::Transform*> LeaderboardUIMaster::OnRewardClaimed;

namespace {

struct TabInfo {
  const char* name;
  const char* board;
};
TabInfo Info(LeaderboardUIMaster::Board board) {
  switch (board) {
    case LeaderboardUIMaster::Board::Global: return {"Global", Controller::kGlobalLeaderboardID};
    case LeaderboardUIMaster::Board::Country: return {"Country", Controller::kPartitionLeaderboardID};
    case LeaderboardUIMaster::Board::League: break;
  }
  return {"League", Controller::kLeagueLeaderBoardID};
}

engine::ui::Image* TabImage(engine::ui::Button* button) {
  if (!button) return nullptr;
  if (auto* image = dynamic_cast<engine::ui::Image*>(button->targetGraphic.get())) return image;
  return button->GetComponent<engine::ui::Image>();
}

// The label is expected at child index 1; the count is checked first because a button with fewer
// children has no such index.
engine::ui::Text* TabText(engine::ui::Button* button) {
  if (!button || button->transform()->childCount() < 2) return nullptr;
  return button->transform()->GetChild(1)->gameObject()->GetComponent<engine::ui::Text>();
}

std::int64_t NowSeconds(engine::World& world) {
  return static_cast<std::int64_t>(std::floor(world.Extension<engine::WallClock>().UnixSeconds()));
}

}  // namespace

void LeaderboardUIMaster::Awake() {
  CountryID = Controller::NetworkCountryCode();  // upper-case, "IN" when nothing tells
  DebugLog::Log("CountryID : " + CountryID);
  // For the screen's life (a claim may fail while it is closed); dropped with the screen.
  TSLLeaderboardSDKEvent::Instance()->OnServerError.Add(
      this, [this](const TSLLeaderboardSDKEvent::ErrorMap& errors) { OnServerError(errors); });
}


void LeaderboardUIMaster::OnEnable() {
  CurrencyManager* wallet = CurrencyManager::Instance();
  ShowCoins(wallet->coins);
  coinsSubscription_ = wallet->OnCoinsAmountChanged.Add(this, [this](int coins, bool, bool) { ShowCoins(coins); });
  // Handed over before the tab is opened, because rows read localAvatar from the list as they are
  // filled.
  if (LeaderScrollMaster* list = ScrollMaster.get()) list->localAvatar = localAvatar;
  OnLeague();
  if (LeaderScrollMaster* list = ScrollMaster.get())
    imageSubscription_ = list->ImageDownloaded.Add(
        this, [this](const std::string& id, const std::string& sprite) { CheckAndUpdateImage(id, sprite); });
  ShowPendingReward();
}

void LeaderboardUIMaster::OnDisable() {
  if (LeaderScrollMaster* list = ScrollMaster.get()) list->ImageDownloaded.Remove(imageSubscription_);
  if (auto* wallet = CurrencyManager::Existing()) wallet->OnCoinsAmountChanged.Remove(coinsSubscription_);
  imageSubscription_ = coinsSubscription_ = 0;
  ++request_;  // what is still on its way belongs to a closed screen
  if (loading_) EndLoading();
  DestroyAll();
  // Takes the selected sprite off the open tab. Without this the next OnEnable could have OpenTab
  // find the League tab already selected and return without reading the board, leaving the screen
  // empty.
  TabSelected(nullptr);
  SetTabsInteractable(true);
  // The pictures go with the screen; the cached rows would otherwise name pictures that are gone.
  if (LeaderScrollMaster* list = ScrollMaster.get()) list->ReleasePictures();
  for (auto* rows : {&GloballeaderboardList, &LeagueleaderboardList, &CountryleaderboardList})
    if (*rows)
      for (LeaderBoardData& row : **rows) row.avatarSprite.clear();
  if (LeagueReward* popUp = rewardPopUp.get()) popUp->gameObject()->SetActive(false);
}

void LeaderboardUIMaster::ShowCoins(int coins) {
  if (engine::ui::Text* label = coinsText.get()) label->text = std::to_string(coins);
}

void LeaderboardUIMaster::OnGlobal() { OpenTab(Board::Global); }
void LeaderboardUIMaster::OnCountry() { OpenTab(Board::Country); }
void LeaderboardUIMaster::OnLeague() { OpenTab(Board::League); }

engine::ui::Button* LeaderboardUIMaster::TabButton(Board board) const {
  switch (board) {
    case Board::Global: return GlobalBtn.get();
    case Board::Country: return CountryBtn.get();
    case Board::League: break;
  }
  return LeagueBtn.get();
}

void LeaderboardUIMaster::OpenTab(Board board) {
  const TabInfo tab = Info(board);
  engine::ui::Button* button = TabButton(board);
  const engine::ui::Image* image = TabImage(button);
  // The tab's sprite tells whether it is the open one. A failed read leaves the tab looking
  // selected, so failed_ is what lets the same tab be pressed again.
  if (image && !failed_ && image->sprite == selectedTabSprite) {
    DebugLog::Log(std::string("Already on ") + tab.name + " Leaderboard >>");
    return;
  }
  if (board == Board::League) EmptyEndedLeague();
  SetTabsInteractable(false);
  DestroyAll();
  loading_ = true;
  failed_ = false;
  OnLoading.Invoke(true);
  // The reply handler keeps this number. If the screen closes after request 4, request_ becomes 5
  // and the reply to 4 is dropped; the Ref covers a screen that has been destroyed.
  const int request = ++request_;
  const std::string id = tab.board;
  const std::string partition = board == Board::Country ? CountryID : std::string();
  engine::Ref<LeaderboardUIMaster> self(this);
  TSLLeaderboardCommunicator::Instance()->GetLeaderboardRecord(
      id, partition, [self, request, id, partition](std::shared_ptr<Data::IApiLeaderRecordList> reply) {
        if (!self || !reply) return;
        if (request != self->request_ || !self->isActiveAndEnabled()) {
          DebugLog::Log("Leaderboard reply dropped: the screen shows another board or is closed");
          return;
        }
        self->OnLeaderboardDetailsRcvd(id, partition, *reply);
      });
  TabSelected(button);
}

// Drops League rows whose stored end has passed; an end equal to the present second counts as
// passed. emplace() leaves an empty list rather than none, so Rows still reports the board as
// read, and the next reply finds no avatars to carry over.
void LeaderboardUIMaster::EmptyEndedLeague() {
  const std::string stored = EncryptedPrefs::GetString(kLeagueTimeKey, "");
  if (stored.empty()) {
    DebugLog::Log("No league end stored");
    return;
  }
  const std::optional<std::int64_t> end = Data::ParseResetTime(stored);
  if (!end) {
    DebugLog::LogWarning("The stored league end is not a date: " + stored);
    return;
  }
  if (*end <= NowSeconds(world()) && LeagueleaderboardList) LeagueleaderboardList.emplace();
}

void LeaderboardUIMaster::SetTabsInteractable(bool on) {
  for (Board board : {Board::Global, Board::Country, Board::League})
    if (engine::ui::Button* button = TabButton(board)) button->interactable = on;
}

// Clears the flag and frees the tabs before the event, so a listener of OnLoading already sees
// loading() false.
void LeaderboardUIMaster::EndLoading() {
  loading_ = false;
  SetTabsInteractable(true);
  OnLoading.Invoke(false);
}

// A failed claim is handled even while the screen is closed; a failed read counts only while one
// is awaited on an open screen. request_ is left as it is, so a late reply to the failed read is
// still shown if no other read has begun.
void LeaderboardUIMaster::OnServerError(const std::map<std::string, std::string>& errors) {
  if (errors.count(TSLLeaderboardCommunicator::kClaim) && claiming_) {
    DebugLog::LogWarning("The board reward was not claimed; it may be claimed again");
    claiming_ = false;
    if (LeagueReward* popUp = rewardPopUp.get())
      if (engine::ui::Button* claim = popUp->claimButton.get()) claim->interactable = true;
  }
  if (errors.count(TSLLeaderboardCommunicator::kLeaderboardRecord) && loading_ && isActiveAndEnabled()) {
    // The read may still answer later; until then the player may choose again or leave.
    failed_ = true;
    EndLoading();
    if (engine::ui::Text* message = NoDataMessage.get()) message->gameObject()->SetActive(true);
  }
}

void LeaderboardUIMaster::OnBackBtn() {
  DestroyAll();
  // loading_ is cleared here so that OnDisable, brought on by closing the object, does not call
  // EndLoading and lower the overlay a second time. The event below goes out even when no read was
  // under way.
  if (loading_) {
    loading_ = false;
    SetTabsInteractable(true);
  }
  OnLoading.Invoke(false);
  gameObject()->SetActive(false);
}

std::optional<std::vector<LeaderBoardData>>* LeaderboardUIMaster::ListFor(const std::string& lbid) {
  if (lbid == Controller::kGlobalLeaderboardID) return &GloballeaderboardList;
  if (lbid == Controller::kLeagueLeaderBoardID) return &LeagueleaderboardList;
  if (lbid == Controller::kPartitionLeaderboardID) return &CountryleaderboardList;
  return nullptr;
}

const std::optional<std::vector<LeaderBoardData>>& LeaderboardUIMaster::Rows(Board board) const {
  switch (board) {
    case Board::Global: return GloballeaderboardList;
    case Board::Country: return CountryleaderboardList;
    case Board::League: break;
  }
  return LeagueleaderboardList;
}

// Hides the label when the board, its reset time or a readable date is missing. A reset 100000
// seconds ahead is one day and 13600 seconds over, so the label reads "ENDS IN : 1D 3H".
void LeaderboardUIMaster::ShowCountdown(const std::string& lbid) {
  engine::ui::Text* label = endTimeText.get();
  if (!label) return;
  const Controller::LeaderBoardMasterData* board =
      Controller::LeaderboardDataContain::Instance()->GetMasterLBDatawithLBID(lbid);
  const std::optional<std::int64_t> reset =
      board && !board->ResetTime.empty() ? Data::ParseResetTime(board->ResetTime) : std::nullopt;
  label->gameObject()->SetActive(reset.has_value());
  if (reset) label->text = kEndsIn + EndTimeInFormat(*reset - NowSeconds(world()));
}

// Avatars are saved from the old rows, the new rows built and sorted, then the cache replaced and
// the widgets filled from it. Both ways out call EndLoading, since the tabs would otherwise stay
// locked under the overlay.
void LeaderboardUIMaster::OnLeaderboardDetailsRcvd(const std::string& lbid, const std::string&,
                                                   const Data::IApiLeaderRecordList& dataNew) {
  ShowCountdown(lbid);
  std::optional<std::vector<LeaderBoardData>>* cached = ListFor(lbid);
  if (!cached) {
    DebugLog::LogError("Leaderboard reply for an unknown board: " + lbid);
    EndLoading();
    return;
  }
  // The reply replaces the board's rows: players who left are gone; downloaded avatars stay.
  std::unordered_map<std::string, std::string> avatars;
  if (*cached)
    for (const LeaderBoardData& row : **cached)
      if (!row.avatarSprite.empty()) avatars.emplace(row.PlayerId, row.avatarSprite);
  std::vector<LeaderBoardData> rows;
  std::unordered_map<std::string, std::size_t> place;  // a player twice in a reply: the later row
  rows.reserve(dataNew.LeaderRecords().size());
  for (const auto& record : dataNew.LeaderRecords()) {
    LeaderBoardData row(record, lbid);
    if (auto avatar = avatars.find(row.PlayerId); avatar != avatars.end()) row.avatarSprite = avatar->second;
    // For a reply with players A, B, A, the second A overwrites index 0 and rows ends with two
    // entries. place stores indices, which stay right as the vector grows; the sort has to wait
    // until the loop is done, as it moves rows away from them.
    if (auto seen = place.find(row.PlayerId); seen != place.end()) {
      rows[seen->second] = std::move(row);
    } else {
      place.emplace(row.PlayerId, rows.size());
      rows.push_back(std::move(row));
    }
  }
  // Stable, so rows of equal rank keep the order they had before the sort.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const LeaderBoardData& a, const LeaderBoardData& b) { return a.Rank < b.Rank; });
  *cached = std::move(rows);

  const std::vector<LeaderBoardData>& list = **cached;
  const std::optional<std::string> myId = Tessil::Common::TessilController::Instance()->getMyuserId();
  if (LeaderbordItemSingle* mine = MyData.get()) {
    // Searched in the whole list, so the own row appears even when the player stands beyond the
    // rows the scroll list makes. An empty id is ruled out so that it cannot match a row without a
    // player id.
    auto own = std::find_if(list.begin(), list.end(), [&](const LeaderBoardData& row) {
      return myId && !myId->empty() && row.PlayerId == *myId;
    });
    mine->gameObject()->SetActive(own != list.end());
    if (own != list.end()) mine->UpdateElement(*own, ScrollMaster.get());
  }
  if (LeaderScrollMaster* scroll = ScrollMaster.get()) scroll->ShowLeaderBoard(list);
  if (engine::ui::Text* message = NoDataMessage.get()) message->gameObject()->SetActive(list.empty());
  EndLoading();
}

// Resets the three tabs first, so the last selection does not linger. OpenTab reads the sprite set
// here to learn which tab is open, so both must keep to the same sprites.
void LeaderboardUIMaster::TabSelected(engine::ui::Button* button) {
  for (Board board : {Board::Global, Board::Country, Board::League}) {
    engine::ui::Button* tab = TabButton(board);
    if (engine::ui::Image* image = TabImage(tab)) image->SetSprite(normalTabSprite);
    if (engine::ui::Text* text = TabText(tab)) text->color = normalTabFontColor;
  }
  if (!button) return;
  if (engine::ui::Image* image = TabImage(button)) image->SetSprite(selectedTabSprite);
  if (engine::ui::Text* text = TabText(button)) text->color = selectedTabFontColor;
}

void LeaderboardUIMaster::DestroyAll() {
  if (LeaderScrollMaster* scroll = ScrollMaster.get()) scroll->DestroyAll();
  if (engine::ui::Text* message = NoDataMessage.get()) message->gameObject()->SetActive(false);
  if (LeaderbordItemSingle* mine = MyData.get()) mine->gameObject()->SetActive(false);
}

void LeaderboardUIMaster::CheckAndUpdateImage(const std::string& playerId, const std::string& sprite) {
  for (auto* rows : {&GloballeaderboardList, &LeagueleaderboardList, &CountryleaderboardList}) {
    if (!*rows) continue;
    // The first match is enough, because OnLeaderboardDetailsRcvd keeps a player once in a list.
    auto row = std::find_if((*rows)->begin(), (*rows)->end(),
                            [&](const LeaderBoardData& r) { return r.PlayerId == playerId; });
    if (row != (*rows)->end()) row->avatarSprite = sprite;
  }
}

void LeaderboardUIMaster::ShowPendingReward() {
  LeagueReward* popUp = rewardPopUp.get();
  if (!popUp) return;
  if (!pendingReward || !pendingReward->_isWon) {
    popUp->gameObject()->SetActive(false);
    return;
  }
  popUp->gameObject()->SetActive(true);
  popUp->SetUI(pendingReward->_rank, pendingReward->_rewardAmt, pendingReward->_btnName, pendingReward->_isWon);
  // A claim sent before the screen was closed may still be under way; the button then opens
  // disabled.
  if (engine::ui::Button* claim = popUp->claimButton.get()) claim->interactable = !claiming_;
}

// claiming_ goes up before the call, so a second press returns at once. It comes down with the
// reply, or in OnServerError when the claim fails, which keeps pendingReward for another try.
void LeaderboardUIMaster::ClaimPendingReward() {
  if (!pendingReward || claiming_) return;
  claiming_ = true;
  if (LeagueReward* popUp = rewardPopUp.get())
    if (engine::ui::Button* claim = popUp->claimButton.get()) claim->interactable = false;
  engine::Ref<LeaderboardUIMaster> self(this);
  TSLLeaderboardCommunicator::Instance()->ClaimLBReward(
      pendingReward->LBID, true, [self](std::shared_ptr<Data::IClaimReward> reply) {
        if (!reply) return;
        LeaderboardUIMaster* screen = self.get();
        LeagueReward* popUp = screen ? screen->rewardPopUp.get() : nullptr;
        engine::Transform* from = popUp && popUp->claimButton ? popUp->claimButton->transform() : nullptr;
        engine::Transform* to = screen ? screen->coinsTarget.get() : nullptr;
        // Credited whether or not the screen is still there: the service has handed it over.
        OnRewardClaimed.Invoke(*reply, from, to);
        if (!screen) return;
        screen->claiming_ = false;
        screen->pendingReward.reset();
        if (popUp) popUp->OnButtonClick();
      });
}

// Shows at most two units and drops the smaller ones, rounding down. 187200 seconds is 2 days 4
// hours and gives "2D"; 88200 is 1 day 30 minutes and gives "1D "; 12000 gives "3H 20M"; 59 gives
// "0M".
std::string LeaderboardUIMaster::EndTimeInFormat(std::int64_t totalSeconds) {
  if (totalSeconds < 0) return "0M";
  const std::int64_t d = totalSeconds / 86400;
  const std::int64_t h = totalSeconds % 86400 / 3600;
  const std::int64_t m = totalSeconds % 3600 / 60;
  auto n = [](std::int64_t v) { return std::to_string(v); };
  if (d >= 2) return n(d) + "D";
  if (d == 1) return h > 0 ? "1D " + n(h) + "H" : "1D ";
  if (h >= 1) return m > 0 ? n(h) + "H " + n(m) + "M" : n(h) + "H ";
  if (m >= 1) return n(m) + "M";
  return "0M";
}

}  // namespace TSL::Leaderboard::UI
