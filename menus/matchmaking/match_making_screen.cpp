/*
 * Gathers the opponents of a duel, reveals them one after another and hands the finished match to
 * the race. SetData shows the player, then either runs BotMatch with generated opponents or sends
 * a request whose reply goes to RecordedMatch. Both build a Match, reveal through SlotRoutine and
 * end in StartRace, which takes the entry fee and fires the play event. The reveals share nextSlot
 * and opponentCount and fill the slots in the order they run; finished_ marks a closed screen and
 * turns late replies away.
 */
#include "menus/matchmaking/match_making_screen.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/net/picture_download.h"
#include "engine/platform/assets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/matchmaking/match_making_player_item.h"
#include "menus/profile/player_profile.h"
#include "race/names/username_generator.h"
#include "race/world/environment_manager.h"
#include "sdk/tourney/connector/communication_controller.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/platform/common_user_data.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/builtin_texts.h"
#include "shell/manager/game_manager.h"

using Tessil::Match;
using Tessil::OpponentData;
using Tessil::Tourney::Connector::CommunicationController;
using Tessil::Tourney::Connector::KorulSDKEvent;
using Tessil::Tourney::Connector::TournamnetData;
using Tessil::Tourney::Connector::UserDataContainer;

// The four are the player and three opponents, so the player's own reveal already counts as one.
std::string MatchMakingScreen::CountText(int count) {
  return "Finding Opponents ...\n(" + std::to_string(count) + "/4)";
}

void MatchMakingScreen::SetData(const TournamnetData& data) {
  duel = data;
  DebugLog::Log("DuelLevel : " + std::to_string(duel.TourneyLevel) + "  _tourneyID : " + duel.Tourneyid);
  const std::string level = duel.OriginalMetaData;
  DebugLog::Log("levelData : " + level);
  PlayerProfile* profile = PlayerProfile::Instance();
  // Started ahead of any opponent's reveal, so that the player gets the first slot; place 0 asks
  // for the first picture point.
  StartRoutine(SlotRoutine(profile->username, profile->GetPlayerAvatar(), 0, true));
  // The race asks the same question with the same two values, so both always agree.
  if (Configurations::Instance()->DuelBotLevels >= UserDataContainer::Instance()->CheckLevelForBotGame()) {
    StartRoutine(BotMatch(level));
    return;
  }
  engine::Ref<MatchMakingScreen> self(this);
  CommunicationController::Instance()->PlayDuel(
      duel.Tourneyid, kOpponents,
      [self](std::shared_ptr<Tessil::Tourney::Data::IAPIPlayDuel> reply) {
        // A reply after a cancel (or after the screen is gone) starts nothing and costs nothing.
        if (self && !self->finished_) self->OpponentFoundNew(std::move(reply));
      },
      [self](int, const std::string&) {
        if (self && !self->finished_) self->OnErrorRcvd();
      });
}

void MatchMakingScreen::OnDestroy() {
  // RecordedMatch requests its downloads with this screen as their owner, and they are given up
  // here. The lookup can come back empty, for instance when no picture was ever requested.
  if (auto* pictures = engine::FindExtensionOf<engine::net::PictureDownload>(world())) pictures->Release(this);
}

void MatchMakingScreen::OnCancelBtnClicked() {
  if (finished_) return;
  finished_ = true;
  // Ends pending reveals and a race start still in its pause, so a cancelled match takes no fee.
  StopAllRoutines();
  GameManager::Instance()->UpdateHomeScreen(true, true, true);
  engine::Destroy(gameObject());
}

void MatchMakingScreen::OnErrorRcvd() {
  GameManager* gm = GameManager::Instance();
  gm->UpdateLoadingDialogue(false);
  DebugLog::Log("OnErrorRcvd");
  gm->ShowFailedToLoadAd(kOpponentNotFound);
  // Closes the screen as a cancel does, so a routine that calls this must return straight
  // afterwards.
  OnCancelBtnClicked();
}

void MatchMakingScreen::OpponentFoundNew(std::shared_ptr<Tessil::Tourney::Data::IAPIPlayDuel> reply) {
  DebugLog::Log("OpponentFoundNew Hit : LBID : " + reply->LeaderBoardID);
  StartRoutine(RecordedMatch(std::move(reply), duel.OriginalMetaData));
}

std::string MatchMakingScreen::LevelFor(const std::string& level) const {
  DebugLog::Log("LevelData for Duel : " + level);
  // A duel without level text is played on the bundled sample level. If that cannot be read
  // either, the result is empty and the check in StartRace decides.
  if (!level.empty()) return level;
  return engine::Assets::ReadText(BuiltinTexts::kSampleLevel).value_or("");
}

// On null the error has been shown and the screen is closing, so the caller only has to end. The
// pointer leads into the shared list of cached duels; both callers copy what they need into the
// Match before their first wait, and should keep doing so.
const TournamnetData* MatchMakingScreen::CachedDuelOrFail() {
  const TournamnetData* cached = UserDataContainer::Instance()->MyDuels.Find(duel.Tourneyid);
  if (!cached) {
    // The match needs the duel's metadata and category: without them there is no race to start.
    DebugLog::LogError("Duel " + duel.Tourneyid + " is not among the cached duels");
    OnErrorRcvd();
  }
  return cached;
}

// Name and avatar are taken by value because the routine still uses them after its wait, when the
// caller's strings may be gone.
engine::Routine MatchMakingScreen::SlotRoutine(std::string name, std::string avatar, int place, bool isMine) {
  if (nextSlot < static_cast<int>(playerItems.size()))
    if (MatchMakingPlayerItem* item = playerItems[static_cast<std::size_t>(nextSlot)].get())
      item->SetUI(name, avatar, isMine);
  // Advanced before the wait, so an overlapping reveal takes the next slot, and also when the slot
  // is missing, so the count stays right.
  ++nextSlot;
  ++opponentCount;
  if (engine::ui::Text* label = opponentCountText.get()) label->text = CountText(opponentCount);
  co_await engine::Seconds{kPictureDelay};
  // Destroyed points go first, so that the index chosen below refers to a live one.
  std::erase_if(pictureSpawnPoints, [](const engine::Ref<engine::Transform>& t) { return !t; });
  if (pictureSpawnPoints.empty()) co_return;
  // Opponents pass -1 and get a random point: with three left, index 0, 1 or 2.
  if (place < 0 || place >= static_cast<int>(pictureSpawnPoints.size()))
    place = engine::RandomOf(world()).Range(0, static_cast<int>(pictureSpawnPoints.size()));
  engine::Transform* spot = pictureSpawnPoints[static_cast<std::size_t>(place)].get();
  // A used point leaves the list, so no two pictures share one. The spot is fetched first because
  // erasing shifts the indexes.
  pictureSpawnPoints.erase(pictureSpawnPoints.begin() + place);
  engine::GameObject* frame = engine::Instantiate(pictureFrame, spot);
  if (!frame) co_return;
  // The avatar image sits two levels down, on the first child of the frame's first child; if
  // either is absent, the frame stays without a picture.
  engine::Transform* holder = frame->transform()->childCount() > 0 ? frame->transform()->GetChild(0) : nullptr;
  engine::Transform* picture = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
  if (auto* image = picture ? picture->gameObject()->GetComponent<engine::ui::Image>() : nullptr)
    image->SetSprite(avatar, {Avatars::kPixels, Avatars::kPixels});
}

engine::Routine MatchMakingScreen::BotMatch(std::string description) {
  const std::string level = LevelFor(description);
  const TournamnetData* cached = CachedDuelOrFail();
  if (!cached) co_return;
  PlayerProfile* profile = PlayerProfile::Instance();
  std::vector<OpponentData> opponents;
  // Bots get the ids "0", "1" and "2", a random name and avatar, and no replay.
  for (int i = 0; i < kOpponents; ++i)
    opponents.emplace_back(std::to_string(i), "", UsernameGenerator::createRandomName(), nullptr,
                           profile->GetRandomAvatar());
  auto* user = Tessil::Common::CommonUserData::Instance();
  Match match(duel.Tourneyid, "", cached->metadata, cached->Category, {}, user->MyAvatarURL, user->userName,
              user->avatarSprite, opponents, level);
  // Starts at 1 because slot 0 belongs to the player.
  for (std::size_t k = 1; k < playerItems.size(); ++k)
    if (MatchMakingPlayerItem* item = playerItems[k].get()) item->StartSearch();
  for (const OpponentData& opponent : opponents) {
    co_await engine::Seconds{kRevealInterval};
    StartRoutine(SlotRoutine(opponent.OpponentName, opponent.OpponentAvatarSprite, -1, false));
  }
  StartRoutine(StartRace(std::move(match)));
}

engine::Routine MatchMakingScreen::RecordedMatch(std::shared_ptr<Tessil::Tourney::Data::IAPIPlayDuel> reply,
                                                 std::string description) {
  const std::string level = LevelFor(description);
  const TournamnetData* cached = CachedDuelOrFail();
  if (!cached) co_return;
  UserDataContainer* data = UserDataContainer::Instance();
  std::vector<OpponentData> opponents;
  for (const auto& found : reply->AllOpponenetData()) {
    // Without a recorded race there is nothing for the opponent's track to play.
    if (found.ReplayData().IntervalData().empty()) {
      DebugLog::LogWarning("OpponentFoundNew : opponent " + found.PlayerId + " has no replay; skipped");
      continue;
    }
    // The replay is shared with the reply, which it keeps alive.
    std::shared_ptr<Tessil::Tourney::Data::IAPIReplayData> replay(reply, &found.ReplayData());
    opponents.emplace_back(found.PlayerId, found.PlayerURL, found.PlayerName, std::move(replay),
                           data->tempDuelOpponentSprite);
  }
  auto* user = Tessil::Common::CommonUserData::Instance();
  // Duplicate player ids keep their first entry (the match drops the later ones); there are three
  // opponent slots.
  Match match(duel.Tourneyid, reply->LeaderBoardID, cached->metadata, cached->Category, {}, user->MyAvatarURL,
              user->userName, user->avatarSprite, opponents, level);
  // Cut only after the Match has dropped duplicates. Ids A, A, B, C leave A, B, C here, while
  // cutting the list to three beforehand would leave just A and B.
  if (match.OpponentsDetail.size() > static_cast<std::size_t>(kOpponents))
    match.OpponentsDetail.erase(match.OpponentsDetail.begin() + kOpponents, match.OpponentsDetail.end());
  if (match.OpponentsDetail.empty()) {
    DebugLog::LogError("OpponentFoundNew : no opponent with a replay");
    OnErrorRcvd();
    co_return;
  }
  for (std::size_t k = 1; k < playerItems.size(); ++k)
    if (MatchMakingPlayerItem* item = playerItems[k].get()) item->StartSearch();
  const std::string fallback = PlayerProfile::Instance()->GetAvatar(AvatarType::human, 1);
  for (const OpponentData& opponent : match.OpponentsDetail) {
    co_await engine::Seconds{kRevealInterval};
    DebugLog::Log("OpponentFoundNew Hit : opponent : " + opponent.OppPlayerID);
    // Shared with the download callback, which may outlive this routine; an empty optional means
    // that no answer has come yet.
    auto picture = std::make_shared<std::optional<std::string>>();
    if (opponent.OpponentImage.empty()) {
      DebugLog::LogWarning("url String is Empty In GetTextureRequest >>>>>>>>");
      *picture = fallback;
    } else {
      // A failed download arrives as an empty sprite and becomes the fallback, so any answer ends
      // the wait below.
      engine::ExtensionOf<engine::net::PictureDownload>(world()).Fetch(
          opponent.OpponentImage, kPictureTimeout,
          [picture, fallback](const std::string& sprite) { *picture = sprite.empty() ? fallback : sprite; }, this);
    }
    auto shown = [picture] { return picture->has_value(); };
    // The next opponent is not begun until this picture is settled, which keeps the reveals in
    // match order however long each download takes.
    co_await engine::Until{shown};
    StartRoutine(SlotRoutine(opponent.OpponentName, **picture, -1, false));
  }
  StartRoutine(StartRace(std::move(match)));
}

engine::Routine MatchMakingScreen::StartRace(Match match) {
  // A level the race cannot load would leave this screen up for good with the fee gone.
  LevelData level;
  std::string why;
  // The parsed level serves only as a check; the race receives the match with its level text.
  if (!GameManager::ReadPlayableLevel(match.originalMetaData, level, why)) {
    DebugLog::LogError("Duel " + duel.Tourneyid + " not started: " + why);
    GameManager::Instance()->ShowFailedToLoadAd(GameManager::kLevelNotLoadedMessage);
    OnCancelBtnClicked();
    co_return;
  }
  // Hidden before the pause, so the player cannot cancel between here and the fee.
  if (engine::ui::Button* cancel = cancelButton.get()) cancel->gameObject()->SetActive(false);
  PlayerProfile::Instance()->RacePlayed();
  co_await engine::Seconds{kPauseBeforeRace};
  // Checked again after the pause, because the screen may have closed meanwhile; feeTaken_ keeps a
  // second start from charging twice.
  if (finished_ || feeTaken_) co_return;
  feeTaken_ = true;
  CurrencyManager::Instance()->ReduceCoins(duel.EntryFee, true);
  KorulSDKEvent::Instance()->FireOnPlayClick(Tessil::Tourney::UI::Panels::DuelPanel, match);
  StartRoutine(WaitAndDestroy());
}

engine::Routine MatchMakingScreen::WaitAndDestroy() {
  for (;;) {
    // Looked up anew each frame, since the environment may not exist yet. Until it is active this
    // screen stays up and covers the loading.
    EnvironmentManager* environment = GameManager::Instance()->environmentManager.get();
    if (environment && environment->IsEnvironmentActive()) break;
    co_await engine::NextFrame{};
  }
  engine::Destroy(gameObject());
}
