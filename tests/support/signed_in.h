#pragma once
// The local player's session as a sign-in leaves it, for tests that need the player's own rows
// without reaching the service: its id is "me".
#include <cstdint>
#include <string>

#include "sdk/tourney/platform/api_records.h"

namespace testsupport {

class SignedIn : public Tessil::Common::IApiSession {
 public:
  bool Created() const override { return true; }
  const std::string& RefreshToken() const override { return none_; }
  const std::string& MyID() const override { return id_; }
  const std::string& MyAvatar() const override { return none_; }
  const std::string& AvatarType() const override { return none_; }
  std::int32_t AvatarIndex() const override { return 0; }
  const std::string& Token() const override { return none_; }
  void SetToken(std::string) override {}
  const std::string& Name() const override { return none_; }

 private:
  std::string id_ = "me", none_;
};

}  // namespace testsupport
