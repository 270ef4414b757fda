#pragma once
// ProgressStar: one threshold star on the daily-challenge board's progress bar, labelled with the
// number of words it needs; unlit until the board lights it.
#include <string>

#include "engine/core/engine.h"

namespace engine::ui {
class Text;
}

class ProgressStar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> starActive;
  engine::Ref<engine::GameObject> starInactive;
  engine::Ref<engine::ui::Text> starText;
  engine::Color inactiveTextColor = engine::Color::white();
  engine::Color activeTextColor = engine::Color::black();

  // The unlit look with this label.
  void SetStarText(const std::string& number);
  void SetStarActive();
  bool lit() const { return lit_; }

 private:
  bool lit_ = false;
};
