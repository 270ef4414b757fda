#pragma once
// Shows a texture (or a video's picture) in the UI. Headless: it only records what it shows.
#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  std::string texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
