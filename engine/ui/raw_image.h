#pragma once
// Shows a texture (or a video's picture) in the UI. Headless: it only records what it shows.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class RawImage : public Component {
 public:
  std::string texture;
  Color color = Color::white();
  bool raycastTarget = true;
};

}  // namespace engine::ui
