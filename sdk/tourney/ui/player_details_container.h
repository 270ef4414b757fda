#pragma once
// PlayerDetailsContainer: a player's name, picture and score. A picture given by URL is downloaded
// (http or https only); until it arrives, and when it fails, the current picture stays. An empty
// URL only logs a warning. Only the latest player's picture is shown: a download asked for before
// a later SetPlayerDetails or SetPicture is dropped when it arrives. The widget holds only the
// downloaded picture it shows: the one it replaces, and one dropped, are released, and so is the
// last when the widget goes.
#include <string>

#include "engine/core/engine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Tessil::Tourney::UI {

class PlayerDetailsContainer : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> playerNameText;
  engine::Ref<engine::ui::Text> PlayerDisplayScore;
  engine::Ref<engine::ui::Image> profilePicture;
  engine::Ref<engine::ui::Image> duplicateImage;  // optional; mirrors the picture

  static constexpr int kDownloadSeconds = 15;

  void SetPlayerDetails(const std::string& name, const std::string& url);
  // `picture` is a sprite name; empty keeps the current picture.
  void SetPicture(const std::string& name, const std::string& picture);
  void SetScore(const std::string& score);
  engine::ui::Image* GetProfileImage() const;

  void OnDestroy() override;

 private:
  void ShowPicture(const std::string& sprite);
  int pictureRequest_ = 0;  // the latest player's; earlier downloads find it changed
  std::string shown_;       // the sprite shown, as given
};

}  // namespace Tessil::Tourney::UI
