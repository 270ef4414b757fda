#pragma once
// TessilController: the SDK's controller (session, network test, profile upload). Placeholder
// until the SDK controller is built: no session, the network as the device reports it, and a
// profile upload that nothing answers.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Common {

class IAPIUpdateUserData;

class TessilController : public Utility::MonoSingleton<TessilController> {
 public:
  using OnDone = std::function<void()>;
  using OnErrorCode = std::function<void(int code, const std::string& message)>;

  // Placeholder: signs in again; there is no session, so it does nothing.
  void RefreshSession(OnDone done = {}, std::function<void(std::exception_ptr)> failed = {});
  // Placeholder: the empty token (no session).
  std::string getAuthToken() const { return ""; }
  // The internet is reachable as far as the device knows.
  bool CheckForNetwork() const;
  // Placeholder: uploads name and avatar; nothing answers yet.
  void UpdateUserDetails(const std::string& name, int avatarId, const std::string& avatarGroup,
                         std::function<void(std::shared_ptr<IAPIUpdateUserData>)> OnReceived, OnErrorCode OnError);
};

}  // namespace Tessil::Common
