#pragma once
// The tournament service's reply records, seen through their read-only interfaces. Only the duel
// score reply exists so far, as an opaque interface: the game manager hands it to the race result
// screen unchanged. Its members come with the tournament records.
namespace Tessil::Tourney::Data {

class IApiSubmitDuelScore {
 public:
  virtual ~IApiSubmitDuelScore() = default;
};

}  // namespace Tessil::Tourney::Data
