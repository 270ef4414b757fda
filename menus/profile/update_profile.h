#pragma once
// UpdateProfile: the profile editor (name and avatar), instantiated from its template by the game
// manager each time it is opened. Only its opening exists so far; the panel, the avatar grid and
// saving come with the profile editor.
#include "engine/core/engine.h"

class UpdateProfile : public engine::Component {
 public:
  bool fromTutorialScreen = false;
  bool onDemand = false;  // opened from the home screen; false for the first-run form

  // Placeholder: stores the two flags; the panel set-up and the delayed show are to follow.
  virtual void Initialize(bool _fromTutorialScreen, bool _onDemand);
};
