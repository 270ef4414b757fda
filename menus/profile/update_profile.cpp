#include "menus/profile/update_profile.h"

void UpdateProfile::Initialize(bool _fromTutorialScreen, bool _onDemand) {
  fromTutorialScreen = _fromTutorialScreen;
  onDemand = _onDemand;
}
