#pragma once
// PictureDownload: pictures fetched by URL (avatars of other players). Only http and https URLs
// are asked for (plain http only to a loopback host, as the HTTP client allows); each request has
// a time-out and a size cap. The PNG is decoded on a worker thread of its own and handed over on
// the main thread under a sprite name ("Downloaded/1", ...), which images show as any sprite.
//
//   world.Extension<net::PictureDownload>().Fetch(url, 10s, [](const std::string& sprite) {...}, this);
//   ...
//   world.Extension<net::PictureDownload>().Release(this);  // the screen closes
//
// `done` runs once, at a later frame, with the sprite name, or with an empty text when the URL is
// refused, the transfer fails or times out, the reply is not a 2xx, too large, or not a PNG the
// decoder takes (at most kMaxSide pixels a side). It is dropped when `receiver` dies first.
// A URL kept in the cache is not fetched again: its sprite is handed over at the next frame.
//
// The cache: decoded pictures take at most kCacheBytes together (the addresses come from the
// service, so nothing else bounds them); a new picture makes room by freeing the least recently
// used ones (handed over or fetched again), held or not. The receiver of a fetch holds the picture
// it is handed until it releases it: a screen calls Release(this) when it closes, which also drops
// its downloads still under way (their `done` never runs). A picture freed by its last holder's
// release, or made room for, is gone: its sprite name finds nothing and its URL is fetched anew.
// A fetch without a receiver holds nothing: its picture stays until room is made.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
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
  // Room for six pictures of the largest size: a screen's few avatars with room to spare.
  static constexpr std::size_t kCacheBytes = 24u << 20;
  static constexpr const char* kSpritePrefix = "Downloaded/";

  explicit PictureDownload(World& w);
  ~PictureDownload() override;

  void Fetch(const std::string& url, std::chrono::milliseconds timeout, Done done, const Object* receiver = nullptr);
  // Lets go of every picture `holder` was handed and drops its downloads under way.
  void Release(const Object* holder);
  // Lets go of one picture `holder` was handed.
  void Release(const Object* holder, const std::string& sprite);
  // The picture behind a sprite name given by Fetch; null for any other name or a freed picture.
  const DownloadedPicture* Find(const std::string& sprite) const;
  // The bytes the kept pictures take (their pixels and URLs).
  std::size_t bytesKept() const { return bytes_; }
  // Fetches whose answer has not run yet, nor been dropped (an address refused at once is not one).
  std::size_t pending() const { return pending_.size(); }
  // Whether the URL would be asked for: http or https, not too long, no blanks or control bytes.
  static bool Acceptable(const std::string& url);
  // A PNG in memory as RGBA; false (with the reason) when it cannot be read or is too large.
  static bool DecodePng(const std::string& bytes, DownloadedPicture& out, std::string& why);

 private:
  struct Worker;
  using Token = std::shared_ptr<detail::LifeToken>;
  struct Entry {
    std::string url;
    DownloadedPicture picture;
    std::size_t bytes = 0;
    std::vector<Token> holders;
    std::list<std::string>::iterator use;  // its place in uses_
  };
  // A fetch whose `done` has not run yet.
  struct Pending {
    Done done;
    Token receiver;  // null without one
    RequestId request = 0;  // the transfer, while it runs
  };

  void Download(int id, const std::string& url, std::chrono::milliseconds timeout);
  // Keeps the picture of a URL (the one kept already, when two downloads of it overlapped) and
  // returns its sprite name.
  std::string Keep(const std::string& url, DownloadedPicture picture);
  void Hold(Entry& entry, const Token& holder);
  // Drops `holder` from the entry; frees it when that was its last live holder.
  void LetGo(const std::string& sprite, const Token& holder);
  void Free(const std::string& sprite);
  void Deliver(int id, const std::string& sprite);

  World& world_;
  HttpClient http_;
  std::unique_ptr<Worker> worker_;
  std::map<std::string, Entry> pictures_;  // by sprite name
  std::map<std::string, std::string> spriteOfUrl_;
  std::list<std::string> uses_;  // sprite names, least recently used first
  std::size_t bytes_ = 0;
  std::map<int, Pending> pending_;  // by fetch
  int nextFetch_ = 0;
  int next_ = 0;
};

}  // namespace engine::net
