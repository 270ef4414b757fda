#include "sdk/tourney/platform/tessil_controller.h"

#include "engine/platform/device.h"

namespace Tessil::Common {

void TessilController::RefreshSession(OnDone, std::function<void(std::exception_ptr)>) {}

bool TessilController::CheckForNetwork() const {
  return world().Extension<engine::DeviceInfo>().internetReachability() != engine::NetworkReachability::NotReachable;
}

void TessilController::UpdateUserDetails(const std::string&, int, const std::string&,
                                         std::function<void(std::shared_ptr<IAPIUpdateUserData>)>, OnErrorCode) {}

}  // namespace Tessil::Common
