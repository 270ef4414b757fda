#pragma once
// MatchMakingScreen: the screen between the race button and the race, made from its template for
// each duel. It shows the player's slot and three opponent slots that search and then reveal an
// opponent a second apart, decides between bots and recorded players (the same test the race
// makes), takes the duel's entry fee once every opponent is shown, hands the match to the
// tournament hub and destroys itself once the race environment is active. Cancelling, or a failed
// request for opponents, returns to the home screen without a fee; an answer that arrives after
// that is dropped. A level the race cannot read ends there too, with a toast and no fee.
// Recorded opponents without a replay are left out (none left: the error path); their pictures
// are downloaded with a 10 s time-out, the first human avatar standing in; the screen releases
// them when it goes.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/connector/tournamnet_data.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class MatchMakingPlayerItem;

class MatchMakingScreen : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> cancelButton;  // hidden once every opponent is shown
  engine::Ref<engine::ui::Text> opponentCountText;
  int opponentCount = 0;  // filled slots
  std::vector<engine::Ref<MatchMakingPlayerItem>> playerItems;  // index 0 is the player's own
  int nextSlot = 0;
  std::string pictureFrame;  // template of a framed picture, one per player
  std::vector<engine::Ref<engine::Transform>> pictureSpawnPoints;  // free places; a used one is removed

  // The duel being matched.
  Tessil::Tourney::Connector::TournamnetData duel;

  static constexpr int kOpponents = 3;
  static constexpr float kRevealInterval = 1.f;
  static constexpr float kPictureDelay = 0.15f;
  static constexpr float kPauseBeforeRace = 2.f;
  static constexpr const char* kSampleLevel = "SampleLevel.json";
  static constexpr const char* kOpponentNotFound = "Opponent not found";
  static constexpr std::chrono::milliseconds kPictureTimeout{10000};

  void OnDestroy() override;

  virtual void SetData(const Tessil::Tourney::Connector::TournamnetData& data);
  void OnCancelBtnClicked();

  // The opponents were chosen and the entry fee taken (once per screen).
  bool feeTaken() const { return feeTaken_; }

  static std::string CountText(int count);

 private:
  engine::Routine SlotRoutine(std::string name, std::string avatar, int place, bool isMine);
  engine::Routine BotMatch(std::string level);
  engine::Routine StartRace(Tessil::Match match);
  engine::Routine WaitAndDestroy();
  engine::Routine RecordedMatch(std::shared_ptr<Tessil::Tourney::Data::IAPIPlayDuel> reply, std::string level);
  void OpponentFoundNew(std::shared_ptr<Tessil::Tourney::Data::IAPIPlayDuel> reply);
  void OnErrorRcvd();
  // The duel's level, or the sample level when the duel has none.
  std::string LevelFor(const std::string& level) const;
  // The cached duel this screen plays; without it (logged) the error path runs and nullptr comes back.
  const Tessil::Tourney::Connector::TournamnetData* CachedDuelOrFail();

  bool finished_ = false;  // cancelled or failed: nothing more happens on this screen
  bool feeTaken_ = false;
};
