#pragma once
// PictureDownload: pictures fetched by URL (avatars of other players). Only http and https URLs
// are asked for (plain http only to a loopback host, as the HTTP client allows); each request has
// a time-out and a size cap. The PNG is decoded on a worker thread of its own and handed over on
// the main thread under a sprite name ("Downloaded/1", ...), which images show as any sprite.
//
//   ExtensionOf<net::PictureDownload>(world).Fetch(url, 10s, [](const std::string& sprite) {...}, this);
//
// `done` runs once, at a later frame, with the sprite name, or with an empty text when the URL is
// refused, the transfer fails or times out, the reply is not a 2xx, too large, or not a PNG the
// decoder takes (at most kMaxSide pixels a side). It is dropped when `receiver` dies first.
// A URL fetched once is not fetched again: its sprite is handed over at the next frame.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world_extension.h"
#include "engine/net/http_client.h"

namespace engine::net {

struct DownloadedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

class PictureDownload : public WorldExtension {
 public:
  using Done = std::function<void(const std::string& sprite)>;

  static constexpr std::size_t kMaxBytes = 2u << 20;
  static constexpr int kMaxSide = 1024;
  static constexpr std::size_t kMaxUrlLength = 2048;
  static constexpr const char* kSpritePrefix = "Downloaded/";

  explicit PictureDownload(World& w);
  ~PictureDownload() override;

  void Fetch(const std::string& url, std::chrono::milliseconds timeout, Done done, const Object* receiver = nullptr);
  // The picture behind a sprite name given by Fetch; null for any other name.
  const DownloadedPicture* Find(const std::string& sprite) const;
  // Whether the URL would be asked for: http or https, not too long, no blanks or control bytes.
  static bool Acceptable(const std::string& url);
  // A PNG in memory as RGBA; false (with the reason) when it cannot be read or is too large.
  static bool DecodePng(const std::string& bytes, DownloadedPicture& out, std::string& why);

 private:
  struct Worker;
  World& world_;
  HttpClient http_;
  std::unique_ptr<Worker> worker_;
  std::map<std::string, DownloadedPicture> pictures_;
  std::map<std::string, std::string> spriteOfUrl_;
  int next_ = 0;
};

}  // namespace engine::net
