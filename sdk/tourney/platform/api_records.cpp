#include "sdk/tourney/platform/api_records.h"

namespace Tessil::Common {

namespace {
// What a missing nested record reads as.
template <class T>
const T& Empty() {
  static const T empty{};
  return empty;
}
}  // namespace

const IApiReward& ApiRewardDistribution::VirtualRewards() const { return virtual_ ? *virtual_ : Empty<ApiReward>(); }
const IApiReward& ApiRewardDistribution::InGameRewards() const { return ingame_ ? *ingame_ : Empty<ApiReward>(); }

const std::vector<ApiRewardDistribution>& APIDailyReward::BonusDistribution() const {
  return distribution_ ? *distribution_ : Empty<std::vector<ApiRewardDistribution>>();
}

const IAPIDailyReward& APIDailyBonus::FullRewardData() const { return rewardInfo_ ? *rewardInfo_ : Empty<APIDailyReward>(); }
const IApiRewardDistribution& APIDailyBonus::BonusClaim() const {
  return bonusEarned_ ? *bonusEarned_ : Empty<ApiRewardDistribution>();
}

const IAPIDailyBonus& DailyBonusDet::DailyBonusData() const { return info_ ? *info_ : Empty<APIDailyBonus>(); }

}  // namespace Tessil::Common
