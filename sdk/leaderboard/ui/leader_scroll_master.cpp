/*
 * Builds the rows of a board and fetches the avatars they lack through a queue with one request
 * out at a time. ShowLeaderBoard queues the entries without a picture and makes the rows;
 * DownloadImageAll takes the queue's front, and Downloaded pops it, starts the next and announces
 * the picture. generation_ ties an answer to the list that asked for it, while isDownloading spans
 * lists, so a new list waits for an earlier request to end. DestroyAll has to come before a new
 * ShowLeaderBoard, which overwrites LBItemList without destroying the rows in it.
 */
#include "sdk/leaderboard/ui/leader_scroll_master.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/net/picture_download.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "sdk/leaderboard/ui/leaderbord_item_single.h"
#include "shell/core/debug_log.h"

namespace TSL::Leaderboard::UI {

void LeaderScrollMaster::OnDestroy() { ReleasePictures(); }

void LeaderScrollMaster::ShowLeaderBoard(const std::vector<Controller::LeaderBoardData>& leaderboardList, bool) {
  // Raised before the queue is refilled: an answer to an earlier list then fails the comparison in
  // Downloaded and cannot pop an entry of this one.
  ++generation_;
  ImageDownloader.clear();
  leaderboardListData = leaderboardList;
  const std::size_t shown = std::min(leaderboardListData.size(), kMaxRows);
  // Filled with nulls first, so if a row cannot be made the places left stay null, which
  // LateUpdate, DestroyAll and rows() skip.
  LBItemList.assign(shown, nullptr);
  for (std::size_t k = 0; k < shown; ++k)
    if (leaderboardListData[k].avatarSprite.empty()) ImageDownloader.push_back(leaderboardListData[k]);
  DebugLog::Log("Image download Queue Count : " + std::to_string(ImageDownloader.size()));
  DownloadImageAll();

  engine::ui::ScrollRect* scroll = scrollRect.get();
  engine::Transform* content = scroll && scroll->content ? scroll->content.get() : nullptr;
  if (!content) {
    DebugLog::LogError("LeaderScrollMaster : no scroll content for the rows");
    return;
  }
  for (std::size_t k = 0; k < shown; ++k) {
    engine::GameObject* go = engine::Instantiate(NormalLBElement, content);
    auto* row = go ? go->GetComponent<LeaderbordItemSingle>() : nullptr;
    if (!row) {
      DebugLog::LogError("LeaderScrollMaster : the row template \"" + NormalLBElement + "\" makes no row");
      if (go) engine::Destroy(go);
      return;
    }
    // Hidden until the layout has placed it inside the viewport.
    auto* group = go->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = go->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    go->SetActive(true);
    row->UpdateElement(leaderboardListData[k], this);
    LBItemList[k] = row;
  }
  scroll->SetVerticalNormalizedPosition(1);  // the top of the board first
}

void LeaderScrollMaster::DestroyAll() {
  ++generation_;
  ImageDownloader.clear();
  // The wait over an empty address is this list's own; a picture on its way finishes first.
  if (DownCo) {
    StopRoutine(DownCo);
    DownCo = {};
    isDownloading = false;
  }
  for (const auto& item : LBItemList) {
    if (LeaderbordItemSingle* row = item.get()) {
      // Out of the layout at once; destroyed at the end of the frame.
      row->gameObject()->SetActive(false);
      engine::Destroy(row->gameObject());
    }
  }
  LBItemList.clear();
  leaderboardListData.clear();
}

void LeaderScrollMaster::LateUpdate() {
  const engine::ui::ScrollRect* scroll = scrollRect.get();
  const engine::ui::RectTransform* view =
      scroll && scroll->viewport ? scroll->viewport.get()
                                 : dynamic_cast<const engine::ui::RectTransform*>(scroll ? scroll->transform() : nullptr);
  if (!view) return;
  const auto bounds = view->GetWorldCorners();
  constexpr float kSlack = 0.5f;
  for (const auto& item : LBItemList) {
    LeaderbordItemSingle* row = item.get();
    if (!row) continue;
    auto* shown = row->GetComponent<engine::ui::CanvasGroup>();
    const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(row->transform());
    if (!shown || !rect) continue;
    const auto corners = rect->GetWorldCorners();
    // Corner 0 is tested as the lower bound and corner 2 as the upper one, on both axes. With a
    // viewport ending at 300, a row ending at 300.4 still shows and one ending at 300.6 is hidden.
    const bool inside = corners[0].x >= bounds[0].x - kSlack && corners[0].y >= bounds[0].y - kSlack &&
                        corners[2].x <= bounds[2].x + kSlack && corners[2].y <= bounds[2].y + kSlack;
    shown->SetAlpha(inside ? 1.f : 0.f);
  }
}

void LeaderScrollMaster::ReleasePictures() {
  DestroyAll();
  if (auto* pictures = world().FindExtension<engine::net::PictureDownload>()) pictures->Release(this);
  // Its answer will never come.
  isDownloading = false;
}

std::vector<LeaderbordItemSingle*> LeaderScrollMaster::rows() const {
  std::vector<LeaderbordItemSingle*> out;
  for (const auto& item : LBItemList)
    if (LeaderbordItemSingle* row = item.get()) out.push_back(row);
  return out;
}

void LeaderScrollMaster::DownloadImageAll() {
  // While an earlier request runs the queue just waits; Downloaded calls back here when it ends.
  if (ImageDownloader.empty() || isDownloading) return;
  if (!gameObject()->activeInHierarchy()) return;
  isDownloading = true;
  const Controller::LeaderBoardData& entry = ImageDownloader.front();
  const int generation = generation_;
  if (entry.AvatarUrl.empty()) {
    DownCo = StartRoutine(SkipEntry(generation));
    return;
  }
  engine::Ref<LeaderScrollMaster> self(this);
  // Copied, because entry refers into the queue, which may be cleared before the answer comes.
  const std::string playerId = entry.PlayerId;
  world().Extension<engine::net::PictureDownload>().Fetch(
      entry.AvatarUrl, kDownloadTimeout,
      [self, generation, playerId](const std::string& sprite) {
        if (self) self->Downloaded(generation, playerId, sprite);
      },
      this);
}

engine::Routine LeaderScrollMaster::SkipEntry(int generation) {
  // The wait keeps a run of entries without an address from recursing through Downloaded and
  // DownloadImageAll.
  co_await engine::EndOfFrame{};
  // Cleared before Downloaded, which may start the next SkipEntry and store its handle here;
  // clearing afterwards would lose it.
  DownCo = {};
  Downloaded(generation, "", "");
}

void LeaderScrollMaster::Downloaded(int generation, const std::string& playerId, const std::string& sprite) {
  // An outdated answer leaves the queue alone but still frees the slot, and the call below then
  // starts the front of the current queue.
  if (generation == generation_ && !ImageDownloader.empty()) ImageDownloader.pop_front();
  isDownloading = false;
  DownloadImageAll();
  if (sprite.empty()) {
    if (!playerId.empty()) DebugLog::LogWarning("LeaderScrollMaster : no avatar for " + playerId);
    return;
  }
  ImageDownloaded.Invoke(playerId, sprite);
}

}  // namespace TSL::Leaderboard::UI
