#pragma once
// The platform service's reply records (sign-in session, user-info update, daily bonus), each
// read through an interface. Nested records and lists are never absent through the interfaces:
// a missing one reads as an empty one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tessil::Common {

class IApiReward {
 public:
  virtual ~IApiReward() = default;
  virtual const std::string& Key() const = 0;
  virtual std::int32_t Value() const = 0;
};

class IApiRewardDistribution {
 public:
  virtual ~IApiRewardDistribution() = default;
  virtual std::int32_t StartDay() const = 0;
  virtual std::int32_t EndDay() const = 0;
  virtual const IApiReward& VirtualRewards() const = 0;
  virtual const IApiReward& InGameRewards() const = 0;
};

class ApiReward : public IApiReward {
 public:
  const std::string& Key() const override { return key_; }
  std::int32_t Value() const override { return value_; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("key", self.key_);
    io.Field("value", self.value_);
  }

 private:
  std::string key_;
  std::int32_t value_ = 0;
};

class ApiRewardDistribution : public IApiRewardDistribution {
 public:
  std::int32_t StartDay() const override { return start_; }
  std::int32_t EndDay() const override { return end_; }
  const IApiReward& VirtualRewards() const override;
  const IApiReward& InGameRewards() const override;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("start", self.start_);
    io.Field("end", self.end_);
    io.Field("virtual", self.virtual_);
    io.Field("ingame", self.ingame_);
  }

 private:
  std::int32_t start_ = 0;
  std::int32_t end_ = 0;
  std::optional<ApiReward> virtual_;
  std::optional<ApiReward> ingame_;
};

class IAPIDailyReward {
 public:
  virtual ~IAPIDailyReward() = default;
  virtual const std::vector<ApiRewardDistribution>& BonusDistribution() const = 0;
};

class IAPIDailyBonus {
 public:
  virtual ~IAPIDailyBonus() = default;
  virtual std::int32_t GameID() const = 0;
  virtual const IAPIDailyReward& FullRewardData() const = 0;
  // The bonus earned today; an empty one when the reply has none (see HasBonusClaim).
  virtual const IApiRewardDistribution& BonusClaim() const = 0;
  virtual bool HasBonusClaim() const = 0;
};

class IDailyBonusDetail {
 public:
  virtual ~IDailyBonusDetail() = default;
  virtual const IAPIDailyBonus& DailyBonusData() const = 0;
};

class APIDailyReward : public IAPIDailyReward {
 public:
  const std::vector<ApiRewardDistribution>& BonusDistribution() const override;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("distribution", self.distribution_);
  }

 private:
  std::optional<std::vector<ApiRewardDistribution>> distribution_;
};

class APIDailyBonus : public IAPIDailyBonus {
 public:
  std::int32_t GameID() const override { return gameId_; }
  const IAPIDailyReward& FullRewardData() const override;
  const IApiRewardDistribution& BonusClaim() const override;
  bool HasBonusClaim() const override { return bonusEarned_.has_value(); }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("game_id", self.gameId_);
    io.Field("reward_info", self.rewardInfo_);
    io.Field("bonus_earned", self.bonusEarned_);
  }

 private:
  std::int32_t gameId_ = 0;
  std::optional<APIDailyReward> rewardInfo_;
  std::optional<ApiRewardDistribution> bonusEarned_;
};

class DailyBonusDet : public IDailyBonusDetail {
 public:
  const IAPIDailyBonus& DailyBonusData() const override;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("info", self.info_);
  }

 private:
  std::optional<APIDailyBonus> info_;
};

class IApiSession {
 public:
  virtual ~IApiSession() = default;
  virtual bool Created() const = 0;
  virtual const std::string& RefreshToken() const = 0;
  virtual const std::string& MyID() const = 0;
  virtual const std::string& MyAvatar() const = 0;
  // The avatar group's name.
  virtual const std::string& AvatarType() const = 0;
  virtual std::int32_t AvatarIndex() const = 0;
  virtual const std::string& Token() const = 0;
  virtual void SetToken(std::string token) = 0;
  virtual const std::string& Name() const = 0;
};

class ApiSession : public IApiSession {
 public:
  bool Created() const override { return created_; }
  const std::string& RefreshToken() const override { return refreshToken_; }
  const std::string& MyID() const override { return myId_; }
  const std::string& MyAvatar() const override { return myAvatar_; }
  const std::string& AvatarType() const override { return avatarType_; }
  std::int32_t AvatarIndex() const override { return avatarIndex_; }
  const std::string& Token() const override { return token_; }
  void SetToken(std::string token) override { token_ = std::move(token); }
  const std::string& Name() const override { return name_; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("created", self.created_);
    io.Field("refresh_token", self.refreshToken_);
    io.Field("player_id", self.myId_);
    io.Field("avatar_url", self.myAvatar_);
    io.Field("avatar_group_id", self.avatarType_);
    io.Field("avatar_index_id", self.avatarIndex_);
    io.Field("token", self.token_);
    io.Field("userName", self.name_);
  }

 private:
  bool created_ = false;
  std::string refreshToken_;
  std::string myId_;
  std::string myAvatar_;
  std::string avatarType_;
  std::int32_t avatarIndex_ = 0;
  std::string token_;
  std::string name_;
};

class IAPIUpdateUserData {
 public:
  virtual ~IAPIUpdateUserData() = default;
  virtual const std::string& Name() const = 0;
  virtual const std::string& Status() const = 0;
};

class APIUpdateUserData : public IAPIUpdateUserData {
 public:
  const std::string& Name() const override { return name_; }
  const std::string& Status() const override { return status_; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("name", self.name_);
    io.Field("status", self.status_);
  }

 private:
  std::string name_;
  std::string status_;
};

}  // namespace Tessil::Common
