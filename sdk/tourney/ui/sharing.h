#pragma once
// Sharing: the friendly-tournament invitation through the share sheet. The text is the message
// table's "InviteMessageAndroid" when it has one, else the built-in invitation, followed by the code.
#include <string>

#include "engine/core/engine.h"
#include "shell/core/mono_singleton.h"

class Sharing : public Tessil::Common::Utility::MonoSingleton<Sharing> {
 public:
  std::string subject = "Tessil Friendly Invite";
  std::string body;
  std::string link;

  void Awake() override;
  void ShareCode(const std::string& code);
};
