#pragma once
// CommonUserData: the signed-in player's display data for the SDK's screens, filled by the SDK
// controller after every sign-in.
#include <string>

#include "sdk/tourney/platform/avatar_type.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Common {

class CommonUserData : public Utility::MonoSingleton<CommonUserData> {
 public:
  std::string userName;
  std::string MyAvatarURL;
  ::AvatarType AvatarGroup = ::AvatarType::robot;
  int AvatarIndex = 1;
  std::string avatarSprite;  // the downloaded or chosen picture's sprite; empty for none
};

}  // namespace Tessil::Common
