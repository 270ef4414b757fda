#pragma once
// The tournament service's reply records, seen through their read-only interfaces. Only opaque
// placeholders exist so far: the game side hands them on unchanged. Their members come with the
// tournament records.
namespace Tessil::Tourney::Data {

// The reply to a submitted duel score; the game manager hands it to the race result screen.
class IApiSubmitDuelScore {
 public:
  virtual ~IApiSubmitDuelScore() = default;
};

// An opponent's recorded race.
class IAPIReplayData {
 public:
  virtual ~IAPIReplayData() = default;
};

// The reply to a play-duel request: the match id and the recorded opponents.
class IAPIPlayDuel {
 public:
  virtual ~IAPIPlayDuel() = default;
};

}  // namespace Tessil::Tourney::Data
