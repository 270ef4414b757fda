/*
 * Shows a player's name, score and picture, and keeps slow downloads from overwriting a newer
 * player. SetPlayerDetails and SetPicture both advance a request number; a finished download
 * compares its own number with it and is shown or given back. ShowPicture is the one place that
 * swaps the sprite and releases the old one.
 */
#include "sdk/tourney/ui/player_details_container.h"

#include <chrono>

#include "engine/net/picture_download.h"
#include "engine/ui/graphic.h"
#include "shell/core/debug_log.h"

namespace Tessil::Tourney::UI {

void PlayerDetailsContainer::SetPlayerDetails(const std::string& name, const std::string& url) {
  DebugLog::Log(name);
  if (engine::ui::Text* label = playerNameText.get()) label->text = name;
  if (engine::ui::Image* image = profilePicture.get()) image->gameObject()->SetActive(true);
  const int request = ++pictureRequest_;
  DebugLog::LogInfo("GetTextureRequest HIt URL : " + url);
  if (url.empty()) {
    DebugLog::LogWarning("url String is Empty In GetTextureRequest >>>>>>>>");
    return;
  }
  // The download may outlive the widget, so the callback holds a Ref, tested before use, rather
  // than a bare pointer.
  engine::Ref<PlayerDetailsContainer> self(this);
  engine::ExtensionOf<engine::net::PictureDownload>(world()).Fetch(
      url, std::chrono::seconds(kDownloadSeconds),
      [self, request](const std::string& sprite) {
        if (!self || sprite.empty()) return;
        if (self->pictureRequest_ == request) {
          // If requests 1 and 2 overlap, the counter is 2, so the answer to 1 is not shown. It is
          // released unless it is the sprite on screen, which must stay held.
          self->ShowPicture(sprite);
        } else if (sprite != self->shown_) {
          engine::ExtensionOf<engine::net::PictureDownload>(self->world()).Release(self.get(), sprite);
        }
      },
      this);
}

void PlayerDetailsContainer::SetPicture(const std::string& name, const std::string& picture) {
  // Advancing the number makes a download still under way arrive as outdated, so it cannot cover
  // this picture.
  ++pictureRequest_;
  if (engine::ui::Text* label = playerNameText.get()) label->text = name;
  if (engine::ui::Image* image = profilePicture.get()) image->gameObject()->SetActive(true);
  if (!picture.empty()) ShowPicture(picture);
}

void PlayerDetailsContainer::SetScore(const std::string& score) {
  DebugLog::Log("SetScore of PlayerDetailsContainer Hit : Score : " + score);
  if (engine::ui::Text* label = PlayerDisplayScore.get()) label->text = score;
}

engine::ui::Image* PlayerDetailsContainer::GetProfileImage() const { return profilePicture.get(); }

void PlayerDetailsContainer::OnDestroy() {
  if (auto* pictures = engine::FindExtensionOf<engine::net::PictureDownload>(world())) pictures->Release(this);
}

void PlayerDetailsContainer::ShowPicture(const std::string& sprite) {
  // The same sprite shown again must not be released, since it stays in use.
  if (sprite != shown_ && !shown_.empty())
    if (auto* pictures = engine::FindExtensionOf<engine::net::PictureDownload>(world())) pictures->Release(this, shown_);
  shown_ = sprite;
  if (engine::ui::Image* image = profilePicture.get()) image->SetSprite(sprite);
  if (engine::ui::Image* mirror = duplicateImage.get()) mirror->SetSprite(sprite);
}

}  // namespace Tessil::Tourney::UI
