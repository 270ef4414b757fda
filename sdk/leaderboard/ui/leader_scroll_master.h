#pragma once
// LeaderScrollMaster: the leaderboard screen's list of rows, one row (from the row template) per
// entry of the board shown, in the list's order, and the download of their avatars: one picture
// at a time, in row order, for every entry still without one. Each picture downloaded is announced
// with its player's id (ImageDownloaded), which every row of that player and the screen's cached
// lists take.
//
// Only http(s) addresses are asked for, with a 15 s time-out and the picture download's size cap;
// a failed or refused download (or an empty address) keeps the row's default picture and the next
// one starts. Rows are made for the first kMaxRows entries only, however long the board.
//
// There is no clipping: a row shows only while it lies wholly inside the list's viewport, so no
// row is ever seen cut at the list's edges (it comes as it scrolls in).
//
// The pictures are held by this list until ReleasePictures (the screen closes), so switching
// boards does not fetch them again. Removing the rows ends the downloads of their entries; a
// download already under way still completes (and is announced) before the next list's start.
#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/leaderboard/controller/leaderboard_data_contain.h"

namespace engine::ui {
class ScrollRect;
}

namespace TSL::Leaderboard::UI {

class LeaderbordItemSingle;

class LeaderScrollMaster : public engine::Component {
 public:
  // ---- set in the template
  std::string NormalLBElement;  // the row template
  engine::Ref<engine::ui::ScrollRect> scrollRect;  // rows go under its content
  std::string defaultImage;  // a row's picture until its avatar comes
  // The player's own local avatar, for the own row when the signed-in player has no picture.
  std::string localAvatar;

  // ---- state
  std::vector<engine::Ref<LeaderbordItemSingle>> LBItemList;
  std::vector<Controller::LeaderBoardData> leaderboardListData;
  std::deque<Controller::LeaderBoardData> ImageDownloader;  // still without an avatar, in row order
  bool isDownloading = false;
  engine::RoutineHandle DownCo;  // the wait over an entry without an address
  // (player id, sprite of the downloaded picture)
  engine::Event<const std::string&, const std::string&> ImageDownloaded;

  static constexpr std::size_t kMaxRows = 200;
  static constexpr std::chrono::seconds kDownloadTimeout{15};

  void OnDestroy() override;
  // Shows the rows inside the viewport, hides the others.
  void LateUpdate() override;

  // Makes the rows of `leaderboardList` and starts the download of its missing avatars.
  void ShowLeaderBoard(const std::vector<Controller::LeaderBoardData>& leaderboardList, bool unused = false);
  // Removes the rows and the downloads still queued.
  void DestroyAll();
  // Starts the next queued download unless one runs.
  void DownloadImageAll();
  // Lets go of every picture this list was handed and drops its downloads under way.
  void ReleasePictures();

  // The rows shown (for the screen and tests).
  std::vector<LeaderbordItemSingle*> rows() const;

 private:
  engine::Routine SkipEntry(int generation);
  void Downloaded(int generation, const std::string& playerId, const std::string& sprite);
  int generation_ = 0;  // counts the lists shown, so a late answer never takes a newer entry off
};

}  // namespace TSL::Leaderboard::UI
